// The codes a user types: the run, the command and the window share these rules.
#include "manad/InputRules.h"

#include <gtest/gtest.h>

namespace manad::test {
namespace {

TEST(InputRules, AnIbgeCodeIsTheMunicipalitysSevenDigits) {
    const struct {
        std::string typed;
        std::optional<std::string> refusal;  // nullopt: accepted
    } cases[] = {
        {"3550308", std::nullopt},
        {" 3550308 ", std::nullopt},
        {"", "Informe o Código do IBGE, Antes de Gerar os Arquivos!"},
        {"   ", "Informe o Código do IBGE, Antes de Gerar os Arquivos!"},
        {"ABC", "Informe o Código do IBGE do município com os seus 7 dígitos!"},
        {"355030", "Informe o Código do IBGE do município com os seus 7 dígitos!"},
        {"35503080", "Informe o Código do IBGE do município com os seus 7 dígitos!"},
        {"35.503-08", "Informe o Código do IBGE do município com os seus 7 dígitos!"},
        {std::string(100000, '1'), "Informe o Código do IBGE do município com os seus 7 dígitos!"},
        // A full-width digit (UTF-8) is no ASCII digit.
        {"355030\xEF\xBC\x98", "Informe o Código do IBGE do município com os seus 7 dígitos!"},
    };
    for (const auto& c : cases) {
        const auto refused = ibgeCodeRefusal(c.typed);
        EXPECT_EQ(refused.has_value(), c.refusal.has_value()) << c.typed.substr(0, 20);
        if (!refused || !c.refusal) continue;
        EXPECT_EQ(refused->message, *c.refusal);
        EXPECT_EQ(refused->outcome, Outcome::Refused);
        EXPECT_EQ(refused->title, "Atenção");
        EXPECT_EQ(refused->focus, Focus::IbgeCode);
    }
    EXPECT_EQ(ibgeCode(" 3550308 "), "3550308");
}

TEST(InputRules, AnEntityCodeIsAWholeNumberInTheEntityColumnsRange) {
    const std::string notDigits = "Informe um Código de Entidade válido (somente números)!";
    const std::string outOfRange = "Informe um Código de Entidade válido: de 0 a 2147483647!";
    const struct {
        std::string typed;
        std::optional<std::int64_t> value;
        std::optional<std::string> refusal;
    } cases[] = {
        {"", std::nullopt, std::nullopt},  // blank: the installation itself
        {"7", 7, std::nullopt},
        {" 7 ", 7, std::nullopt},
        {"0", 0, std::nullopt},
        {"2147483647", 2147483647, std::nullopt},
        {"0002147483647", 2147483647, std::nullopt},
        {"2147483648", std::nullopt, outOfRange},
        {"999999999999999999", std::nullopt, outOfRange},
        {std::string(40, '9'), std::nullopt, outOfRange},
        {"-1", std::nullopt, notDigits},
        {"1 OR 1=1", std::nullopt, notDigits},
        {"1.5", std::nullopt, notDigits},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(entityCodeValue(c.typed), c.value) << c.typed;
        const auto refused = entityCodeRefusal(c.typed);
        ASSERT_EQ(refused.has_value(), c.refusal.has_value()) << c.typed;
        if (!refused) continue;
        EXPECT_EQ(refused->message, *c.refusal) << c.typed;
        EXPECT_EQ(refused->focus, Focus::Entity) << c.typed;
    }
}

}  // namespace
}  // namespace manad::test
