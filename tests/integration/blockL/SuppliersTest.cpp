// Suppliers (L750) and construction works (L800) on the shared scenario.
#include "BlockLFile.h"
#include "Scenario.h"

#include <gmock/gmock.h>

namespace manad::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class Suppliers : public BlockLFile {};

// Supplier 10 serves two commitments and is written once; 15 serves only an
// extra-budgetary allocation and is not written. 12 has a 7-digit number, 13 blanks.
TEST_F(Suppliers, SrpLayoutWithKindDescriptions) {
    TestDatabase database(kTablesScenario);
    EXPECT_THAT(linesOf(generate(database, 0), "L750"),
                ElementsAreArray(cp({
                    "L750|2023|10|CONSTRUTORA ALFA LTDA|2|12345678000190|||RUA A, 1|VILA "
                    "NOVA|SP|12345678|PESSOA JURÍDICA",
                    "L750|2023|11|JOÃO DA SILVA|1||12345678901|12345678901|RUA B, 2|SÃO "
                    "PAULO|SP|01234567|PESSOA FÍSICA",
                    "L750|2023|12|FORNECEDOR DE INSCRIÇÃO CURTA|0||||||||",
                    "L750|2023|13|FORNECEDOR EM BRANCO|0||||||||",
                    "L750|2023|14|FORNECEDOR SEM TIPO|||||||||",
                    "L750|2023|16|FORNECEDOR DA CÂMARA|2|44555666000177|||||||PESSOA JURÍDICA",
                })));
}

TEST_F(Suppliers, CofisLayoutWithoutDescriptionsAndForTheChosenEntity) {
    TestDatabase database(kTablesScenario);
    EXPECT_THAT(linesOf(generate(database, 2, "1"), "L750"),
                ElementsAreArray(cp({
                    "L750|2023|10|CONSTRUTORA ALFA LTDA|2|12345678000190|||RUA A, 1|VILA NOVA|SP|12345678",
                    "L750|2023|11|JOÃO DA SILVA|1||12345678901|12345678901|RUA B, 2|SÃO PAULO|SP|01234567",
                    "L750|2023|12|FORNECEDOR DE INSCRIÇÃO CURTA|0|||||||",
                    "L750|2023|13|FORNECEDOR EM BRANCO|0|||||||",
                    "L750|2023|14|FORNECEDOR SEM TIPO||||||||",
                })));
    EXPECT_THAT(linesOf(generate(database, 2, "2"), "L750"),
                ElementsAreArray(cp({"L750|2023|16|FORNECEDOR DA CÂMARA|2|44555666000177||||||"})));
}

// Only commitment 3 is of element 51 and not of kind RD; its history is sanitised.
TEST_F(Suppliers, ConstructionWorks) {
    TestDatabase database(kTablesScenario);
    const auto expected = cp({"L800|2023|44905100|11|3|51|CONSTRUCAO DA CRECHE  1ª ETAPA"});
    EXPECT_THAT(linesOf(generate(database, 2), "L800"), ElementsAreArray(expected));
    EXPECT_THAT(linesOf(generate(database, 2, "1"), "L800"), ElementsAreArray(expected));

    // The chamber has commitments, none of them a construction work.
    EXPECT_THAT(linesOf(generate(database, 2, "2"), "L800"), IsEmpty());
    EXPECT_EQ(statusOf("L800").imageIndex, 3);
    EXPECT_EQ(statusOf("L800").lines, "0");

    EXPECT_THAT(linesOf(generate(database, 0), "L800"), IsEmpty());
}

}  // namespace
}  // namespace manad::test
