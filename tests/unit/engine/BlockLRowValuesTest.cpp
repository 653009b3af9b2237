// Per-row values of block L: indicators, kind letters, revenue renumbering and the
// change slots of the expense balance.
#include "manad/blockL/BalancesCofis.h"
#include "manad/blockL/BalancesSrp.h"
#include "manad/blockL/CommitmentsCofis.h"
#include "manad/blockL/Frame.h"
#include "manad/blockL/Tables.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace manad::test {
namespace {

// Builds an amount from a count of hundredths: cents(150000) is 1500.00 and cents(-1) is -0.01.
Amount cents(std::int64_t units) {
    return Amount(db::Decimal{units, 2});
}

// Any negative amount, down to one hundredth, gives C; zero and a NULL amount give D.
TEST(BlockLRowValues, DebitCreditIndicator) {
    EXPECT_EQ(indicadorDebitoCredito(cents(150000)), "D");
    EXPECT_EQ(indicadorDebitoCredito(cents(-20000)), "C");
    EXPECT_EQ(indicadorDebitoCredito(cents(-1)), "C");
    EXPECT_EQ(indicadorDebitoCredito(cents(0)), "D");
    EXPECT_EQ(indicadorDebitoCredito(Amount{}), "D");  // a NULL amount reads 0
}

// Upper-case G or E, alone or opening a word, gives that letter. Lower case, a leading blank,
// empty text or any other letter gives O.
TEST(BlockLRowValues, CommitmentKindLetter) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"O", "O"}, {"G", "G"}, {"E", "E"}, {"GLOBAL", "G"}, {"ESTIMATIVO", "E"}, {"ORDINARIO", "O"},
        {"g", "O"}, {"e", "O"}, {"X", "O"}, {"", "O"},       {" G", "O"},
    };
    for (const auto& [tpem, letter] : cases)
        EXPECT_EQ(letraTipoEmpenho(tpem), letter) << "TPEM '" << tpem << "'";
}

TEST(BlockLRowValues, DotsRemoved) {
    EXPECT_EQ(semPontos("3.3.90.30"), "339030");
    EXPECT_EQ(semPontos("1.2.3.4.5.00"), "1234500");
    EXPECT_EQ(semPontos(""), "");
    EXPECT_EQ(semPontos(" 3.3.90.30 "), " 339030 ");  // trimming is the caller's choice
}

// The dotted code's characters 11 and 12 decide: 00 gives 4, and anything else gives 5, as does a
// code too short to have them. In 1.2.3.4.5.01 they are 01, so the result is 5.
TEST(BlockLRowValues, RevenueIndicatorLooksAtCharacters11And12WithDots) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1.2.3.4.5.00", "4"},
        {"1.2.3.4.5.01", "5"},
        {"1.1.1.2.5.00.01.00", "4"},
        {"1.1.1.2.5.10.00.00", "5"},
        {"1.2.3.4.5.0", "5"},  // shorter than twelve characters
        {"", "5"},
    };
    for (const auto& [code, indicator] : cases) EXPECT_EQ(indicadorReceita(code), indicator) << code;
}

// A code equal to the one just before it has its last two characters replaced by a count padded to
// two digits; the count restarts with each new code.
TEST(BlockLRowValues, RevenueRenumberingOfConsecutiveEqualCodes) {
    RenumeracaoReceita r;
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"4171000000", "4171000000"}, {"4171000000", "4171000001"},
        {"4171000000", "4171000002"}, {"4172000000", "4172000000"},  // another code resets the count
        {"4172000000", "4172000001"},                                // and its own repeat starts again at 01
        {"4171000000", "4171000000"},  // an earlier code, not consecutive: not renumbered
    };
    for (const auto& [code, written] : rows) EXPECT_EQ(r.proximo(code), written) << code;
}

// The first call writes the code unchanged. The hundredth repeat gives a count of 100, which takes
// three digits and lengthens the code by one. A one-character code has no two characters to
// replace, so its repeat is the count alone.
TEST(BlockLRowValues, RevenueRenumberingPastNinetyNineAndShortCodes) {
    RenumeracaoReceita r;
    r.proximo("11220000");
    std::string last;
    for (int i = 1; i <= 100; ++i) last = r.proximo("11220000");
    EXPECT_EQ(last, "112200100");

    RenumeracaoReceita shortCodes;
    EXPECT_EQ(shortCodes.proximo("7"), "7");
    EXPECT_EQ(shortCodes.proximo("7"), "01");
}

// A positive change goes by kind, in any case: ES to slot 2, Ex to slot 3, SU or no kind to slot
// 1. A negative change goes to slot 4 whatever the kind. 15000 hundredths print as 150,00.
TEST(BlockLRowValues, ChangeSlotsBySignAndKind) {
    struct Case {
        std::int64_t altdo;
        std::string especial;
        std::array<std::string, 4> slots;
    };
    const std::vector<Case> cases = {
        {15000, "es", {"0,00", "150,00", "0,00", "0,00"}}, {15000, "ES", {"0,00", "150,00", "0,00", "0,00"}},
        {15000, "Ex", {"0,00", "0,00", "150,00", "0,00"}}, {15000, "SU", {"150,00", "0,00", "0,00", "0,00"}},
        {15000, "", {"150,00", "0,00", "0,00", "0,00"}},   {-8000, "ES", {"0,00", "0,00", "0,00", "-80,00"}},
        {-8000, "", {"0,00", "0,00", "0,00", "-80,00"}},   {0, "ES", {"0,00", "0,00", "0,00", "0,00"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slotsAlteracao(cents(c.altdo), c.especial, ','), c.slots) << c.altdo << " " << c.especial;
    }
}

// The kind is read first: 1 or 01 gives 01; 2, 0 and 11 give 02; and a text opening with P or A,
// in any case and after any blanks, gives 01 or 02.
TEST(BlockLRowValues, ProjectOrActivityFromAnyTextOfTheKind) {
    const struct {
        const char* tipo;
        const char* projativ;
        const char* expected;
    } cases[] = {
        {"1", "2001", "01"},
        {"01", "2001", "01"},
        {"2", "1001", "02"},
        {"0", "1001", "02"},
        {"11", "1001", "02"},
        {"P", "2001", "01"},
        {"pr", "2001", "01"},
        {" Projeto", "2001", "01"},
        {"A", "1001", "02"},
        {"atividade", "1001", "02"},
        // Nothing the kind tells: the code decides.
        {"", "1001", "01"},
        {"   ", "2001", "02"},
        {"X", "1001", "01"},
        {"-1", "2001", "02"},
        {"\xC9", " 1002", "01"},
        {"", "", "02"},
    };
    // When the kind tells nothing, the code decides: 1001 and " 1002" give 01, while 2001 and an
    // empty code give 02.
    for (const auto& c : cases) {
        EXPECT_EQ(tipoProjetoAtividade(c.tipo, c.projativ), c.expected) << c.tipo << " " << c.projativ;
    }
}

// With a point separator, a zero change still fills slot 4, as 0.00, which shows it is computed;
// with a comma this could not be told apart from the fixed zeros.
TEST(BlockLRowValues, OnAPointSeparatorOnlyTheComputedSlotTakesThePoint) {
    using Slots = std::array<std::string, 4>;
    EXPECT_EQ(slotsAlteracao(cents(15000), "ES", '.'), (Slots{"0,00", "150.00", "0,00", "0,00"}));
    // A change of zero is computed: slot 4 gets the computed zero.
    EXPECT_EQ(slotsAlteracao(cents(0), "ES", '.'), (Slots{"0,00", "0,00", "0,00", "0.00"}));
}

}  // namespace
}  // namespace manad::test
