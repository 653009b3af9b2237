// Block L as a whole: its opening and closing lines, the registers of each layout, an
// exercise without budget data, and a cancel in the middle of the block.
#include "integration/blockL/BlockLRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace manad::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* const kInstallationOnly = R"(
INSERT INTO CADCLI (DB, EMPRESA, CLNT1, CGC, EST, MEXER)
  VALUES (1, 1, 'PREFEITURA MUNICIPAL DE VILA NOVA', '12.345.678/0001-90', 'SP', '2023');
)";

// One commitment with its settlement and payment: every register of L050 to L250 has a row.
const char* const kOneCommitment = R"(
INSERT INTO CADCLI (DB, EMPRESA, CLNT1, CGC, EST, MEXER)
  VALUES (1, 1, 'PREFEITURA MUNICIPAL DE VILA NOVA', '12.345.678/0001-90', 'SP', '2023');
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DESDOBRO, CATEC, EXTRA, DOTAC)
  VALUES (1, 1, '02', '05', '10', '301', '0010', '2001', '0000', '3.3.90.30', 'N', 1000);
INSERT INTO DESFOR (CODIF, NOME) VALUES (100, 'PAPELARIA CENTRAL');
INSERT INTO DESCON (CONTA, NOME, BALCO_TCE) VALUES (1, 'BANCO', '1.1.1.1.1.19.01');
INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEC, DATAE, VADEM, CODIF, TPEM) VALUES (1, 1, 1, '3.3.90.30', '2023-04-01', 400.00, 100, 'O');
INSERT INTO DESLIQ (PKLIQ, PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, 1, '2023-04-10', 300.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CONTA) VALUES (1, 1, 1, 1, '2023-04-20', 100.00, 1);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, VINGRUPO, VINCODIGO, EXTRA, ORCADA) VALUES (31, 1, '1.1.1.2.5.00.00.00', '01', '100', 'N', 10);
INSERT INTO RECLAN (ID, FICHA, DATAE, VALOR) VALUES (1, 31, '2023-01-15', 250.00);
)";

// The register codes of block L in the order the status list shows them.
std::vector<std::string> blockLCodes(const std::vector<StatusRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) {
        if (r.caption.rfind("L", 0) == 0) out.push_back(r.caption.substr(0, 4));
    }
    return out;
}

class BlockLFrame : public BlockLRun {};

TEST_F(BlockLFrame, EachLayoutHasItsOwnRegistersInFileOrder) {
    TestDatabase database(kInstallationOnly);
    generate(database, 0);
    EXPECT_THAT(blockLCodes(observer.rows),
                ElementsAre("L001", "L050", "L100", "L150", "L200", "L250", "L350", "L400", "L450", "L500",
                            "L550", "L600", "L650", "L700", "L750", "L990"));
    generate(database, 2);
    EXPECT_THAT(blockLCodes(observer.rows),
                ElementsAre("L001", "L050", "L100", "L150", "L180", "L200", "L250", "L350", "L400", "L450",
                            "L500", "L550", "L650", "L700", "L750", "L800", "L990"));
}

TEST_F(BlockLFrame, CofisBlockWithoutBudgetData) {
    TestDatabase database(kInstallationOnly);
    const auto all = generate(database, 2);
    EXPECT_THAT(linesOf(all, "L"), ElementsAre("L001|0", "L990|2"));
    // Every register between the opening and the closing found no rows.
    for (const auto& code : blockLCodes(observer.rows)) {
        const StatusRow* row = statusOf(code);
        ASSERT_NE(row, nullptr);
        const bool frame = code == "L001" || code == "L990";
        EXPECT_EQ(row->imageIndex, frame ? 1 : 3) << code;
        EXPECT_EQ(row->lines, frame ? "1" : "0") << code;
    }
    EXPECT_THAT(all, ::testing::Contains("9900|L990|1"));
}

TEST_F(BlockLFrame, ClosingCountsTheWholeBlock) {
    TestDatabase database(kOneCommitment);
    for (int option : {0, 2}) {
        const auto block = linesOf(generate(database, option), "L");
        ASSERT_FALSE(block.empty());
        EXPECT_EQ(block.front(), "L001|0");
        EXPECT_EQ(block.back(), "L990|" + std::to_string(block.size())) << "option " << option;
        // Written; the check of this small file may tell errors against it (image 3 then).
        bool checked = false;
        for (const auto& f : validation.findings) {
            checked = checked || (f.record == "L050" && f.severity() == validator::Severity::Error);
        }
        EXPECT_EQ(statusOf("L050")->imageIndex, checked ? 3 : 1);
    }
}

TEST_F(BlockLFrame, CancelLetsTheCurrentRegisterFinish) {
    TestDatabase database(kOneCommitment);
    onRegisterStarted = [](manad::Run& run, const StatusRow& row) {
        if (row.caption.rfind("L100", 0) == 0) run.requestCancel();
    };
    const auto all = generate(database, 2);
    EXPECT_EQ(end.outcome, Outcome::Cancelled);
    EXPECT_THAT(linesOf(all, "L100"), ElementsAre("L100|1|1|10042023|300,00|D|"));
    EXPECT_THAT(linesOf(all, "L150"), IsEmpty());
    EXPECT_THAT(linesOf(all, "L990"), IsEmpty());
    EXPECT_THAT(linesOf(all, "9"), IsEmpty());
    EXPECT_EQ(blockLCodes(observer.rows).back(), "L100");
}

}  // namespace
}  // namespace manad::test
