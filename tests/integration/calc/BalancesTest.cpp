// Account balances on a small journal whose amounts are worked out by hand below.
#include "CalcFixture.h"
#include "common/DayNumber.h"

#include "data/calc/CalcDate.h"
#include "data/calc/CalcError.h"
#include "data/firebird/Connection.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace manad::calc {
namespace {

// Entity 1 keeps most of the books, entity 2 one line. Lines after the period, of kind 35
// (never read) and of kind 34 (left out of the entries) must not count.
const char* const kChart = R"(
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('100000', 'ATIVO', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('110000', 'ATIVO CIRCULANTE', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('111101', 'CAIXA', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('112101', 'BANCOS', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('113101', 'APLICAÇÕES', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('200000', 'PASSIVO', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('210000', 'PASSIVO CIRCULANTE', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('211101', 'FORNECEDORES', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('212101', 'CONSIGNAÇÕES', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('220000', 'PASSIVO NÃO CIRCULANTE', 'C');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('300000', 'RECEITA', 'C');
INSERT INTO CONPLA_TALU (BALCO, EMPRESA, TITCO, D_C) VALUES ('100000', 1, 'ATIVO', 'D');
INSERT INTO CONPLA_TALU (BALCO, EMPRESA, TITCO, D_C) VALUES ('111101', 1, 'CAIXA', 'D');
INSERT INTO CONPLA_TALU (BALCO, EMPRESA, TITCO, D_C) VALUES ('111101', 2, 'CAIXA DA CÂMARA', 'D');
INSERT INTO CONPLA_TALU (BALCO, EMPRESA, TITCO, D_C) VALUES ('112101', 1, 'BANCOS', 'D');
INSERT INTO CONPLA_TALU (BALCO, EMPRESA, TITCO, D_C) VALUES ('113101', 1, 'APLICAÇÕES', 'D');
INSERT INTO CONPLA_TALU (BALCO, EMPRESA, TITCO, D_C) VALUES ('211101', 1, 'FORNECEDORES', 'C');
INSERT INTO CONPLA_TALU (BALCO, EMPRESA, TITCO, D_C) VALUES ('212101', 1, 'CONSIGNAÇÕES', 'C');
)";

const char* const kJournal = R"(
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (1, '111101', '2013-01-10', 10, 1000.00, 0, 2, 'SALDO', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (2, '111101', '2013-02-15', 10, 0, 300.00, 2, 'PAGAMENTO', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (3, '111101', '2013-03-05', 10, 200.50, 0, 2, 'RECEBIMENTO', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (4, '112101', '2013-03-10', 10, 50.25, 0, 2, 'DEPÓSITO', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (5, '100000', '2013-02-20', 10, 7.00, 0, 2, 'NA CONTA DE CLASSE', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (6, '211101', '2013-01-10', 10, 0, 500.00, 2, 'COMPRA', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (7, '211101', '2013-01-20', 10, 100.00, 0, 2, 'PAGAMENTO', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (8, '211101', '2013-03-10', 10, 800.00, 0, 2, 'PAGAMENTO', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (9, '212101', '2013-01-05', 10, 90.00, 0, 2, 'REPASSE', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (10, '212101', '2013-01-06', 10, 0, 40.00, 2, 'RETENÇÃO', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (11, '113101', '2013-03-10', 10, 0, 0, 2, 'SEM VALOR', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (12, '111101', '2013-03-20', 10, 11.00, 0, 34, 'ENCERRAMENTO GRAVADO', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (13, '111101', '2013-03-31', 10, 0, 5.00, 35, 'ENCERRAMENTO GRAVADO', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (14, '111101', '2013-04-10', 10, 999.00, 0, 2, 'DEPOIS DO PERÍODO', 1);
INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, HISTO, DEBIT, CREDI, IE, DISCRI, EMPRESA) VALUES (15, '111101', '2013-03-05', 10, 70.00, 0, 2, 'CÂMARA', 2);
)";

std::string scenario(const char* mexer) {
    return fmt::format(
        "INSERT INTO CADCLI (DB, EMPRESA, CLNT1, MEXER) VALUES (1, 1, 'PREFEITURA', '{}');\n{}{}", mexer,
        kChart, kJournal);
}

class Balances : public CalcFixture {};

TEST_F(Balances, EveryEntityOfTheInstallation) {
    test::TestDatabase db(scenario("2013"));
    TdmMensal calc(db.database(), folder());
    const SaldosResult result = calc.GeraSaldosMensais("", kMarch1, kMarch31, false);
    EXPECT_EQ(result.calculo, 1);

    // DEVANT CREANT DEVMOV CREMOV DEVSAL CRESAL
    const std::map<std::string, std::string> expected = {
        // 100000 sums only its own line (7.00 in February), for the chart row and entity 1's row.
        {"1/0", "7 0 0 0 7 0"},
        {"1/1", "7 0 0 0 7 0"},
        // 110000 sums every account beginning with 11, of both entities: before March
        // 1000.00 - 300.00; in March 200.50 + 50.25 + 0 + 70.00 (the kind-34 11.00 is out).
        {"11/0", "700 0 320.75 0 1020.75 0"},
        {"111101/1", "700 0 200.5 0 900.5 0"},
        // No line before the period.
        {"111101/2", "0 0 70 0 70 0"},
        {"112101/1", "0 0 50.25 0 50.25 0"},
        // 113101 (all zero) and 220000 (synthetic, all zero) are gone; 200000 and 300000 stay
        // because their prefix has one character.
        {"2/0", "0 0 0 0 0 0"},
        // 21: credits 540.00 against debits 190.00 before; 800.00 of debits in March.
        {"21/0", "0 350 800 0 450 0"},
        // Nature C, more credits before the period: CREANT; the March debits turn it over.
        {"211101/1", "0 400 800 0 400 0"},
        // Nature C, more debits before the period: DEVANT.
        {"212101/1", "50 0 0 0 50 0"},
        {"3/0", "0 0 0 0 0 0"},
    };
    EXPECT_EQ(balances(), expected);
    EXPECT_EQ(result.balanceRows, expected.size());
}

TEST_F(Balances, EntityFilter) {
    // DEVMOV of 11 tells which entities were read: 320.75 both, 250.75 entity 1, 70 entity 2.
    struct Case {
        const char* codEmp;
        const char* mexer;
        const char* devmov11;
    };
    const Case cases[] = {
        {"", "2013", "320.75"},  {"00", "2013", "320.75"}, {"1", "2006", "320.75"},
        {"1", "2007", "250.75"}, {"1", "2013", "250.75"},  {"2", "2013", "70"},
    };
    for (const Case& c : cases) {
        test::TestDatabase db(scenario(c.mexer));
        TdmMensal calc(db.database(), folder());
        calc.GeraSaldosMensais(c.codEmp, kMarch1, kMarch31, false);
        const auto rows = readDataPacket(folder() / kBalancesFileName).rows;
        const auto it =
            std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.at("BALCO") == "11"; });
        ASSERT_NE(it, rows.end()) << c.codEmp << " " << c.mexer;
        EXPECT_EQ(it->at("DEVMOV"), c.devmov11) << c.codEmp << " " << c.mexer;
    }
}

TEST_F(Balances, EntityCodeRefusedBeforeAnyFileIsTouched) {
    test::TestDatabase db(scenario("2013"));
    std::ofstream(folder() / kBalancesFileName) << "anterior";
    TdmMensal calc(db.database(), folder());
    EXPECT_THROW(calc.GeraSaldosMensais("1 OR 1=1", kMarch1, kMarch31, false), CalcError);
    EXPECT_TRUE(std::filesystem::exists(folder() / kBalancesFileName));
}

TEST_F(Balances, UnreadableExerciseYearLeavesTheEntriesMissing) {
    // Without an entity the filter needs no year, so the balances go on; CALCULO cannot
    // date its entries and fails. The balances then come from the plain journal, whose
    // kind-34 line (11.00 on 111101) now counts.
    test::TestDatabase db(scenario("XXXX"));
    TdmMensal calc(db.database(), folder());
    const SaldosResult result = calc.GeraSaldosMensais("", kMarch1, kMarch31, false);
    EXPECT_EQ(result.calculo, -1);
    EXPECT_FALSE(result.calculoError.empty());
    EXPECT_EQ(balances().at("111101/1"), "700 0 211.5 0 911.5 0");
}

TEST_F(Balances, MissingFolder) {
    test::TestDatabase db(scenario("2013"));
    TdmMensal calc(db.database(), folder() / "nao-existe");
    try {
        calc.GeraSaldosMensais("", kMarch1, kMarch31, false);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "A pasta \"" + (folder() / "nao-existe").string() +
                      "\", onde os arquivos dos saldos mensais são gravados, não existe.");
    }
}

TEST_F(Balances, FileThatCannotBeWrittenIsAnErrorAndTheWaitBoxCloses) {
    test::TestDatabase db(scenario("2013"));
    // A folder in the way of the balances file cannot be replaced by it.
    std::filesystem::create_directories(folder() / kBalancesFileName / "ocupado");
    std::vector<WaitBox> shown;
    TdmMensal calc(db.database(), folder(), [&](const WaitBox& box) { shown.push_back(box); });
    try {
        calc.GeraSaldosMensais("", kMarch1, kMarch31, false);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível gravar o arquivo \"" +
                                             (folder() / kBalancesFileName).string() +
                                             "\". Verifique se a pasta existe e se há permissão de escrita.");
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().closed);
}

TEST_F(Balances, WorkFileThatCannotBeWrittenFailsTheEntriesThenTheCall) {
    // The entries go to the work file as the journal is read; when it cannot be created
    // CALCULO has failed, and the plain journal cannot be saved there either.
    test::TestDatabase db(scenario("2013"));
    std::filesystem::create_directories(folder() / kWorkFileName / "ocupado");
    TdmMensal calc(db.database(), folder());
    try {
        calc.GeraSaldosMensais("", kMarch1, kMarch31, true);
        FAIL();
    } catch (const CalcError& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível gravar o arquivo \"" +
                                             (folder() / kWorkFileName).string() +
                                             "\". Verifique se a pasta existe e se há permissão de escrita.");
    }
    EXPECT_FALSE(std::filesystem::exists(folder() / kBalancesFileName));
}

TEST_F(Balances, WaitBoxTextAndProgress) {
    test::TestDatabase db(scenario("2013"));
    std::vector<WaitBox> shown;
    TdmMensal calc(db.database(), folder(), [&](const WaitBox& box) { shown.push_back(box); });
    calc.GeraSaldosMensais("", kMarch1, kMarch31, false);
    ASSERT_GE(shown.size(), 3u);
    for (const WaitBox& box : shown) EXPECT_EQ(box.caption, "Aguarde...\rCalculando Saldos Mensais");
    EXPECT_EQ(shown.front().maximum, 1u);  // gauge hidden until the accounts are counted
    EXPECT_FALSE(shown.front().closed);
    // 13 account rows: 7 from the journal, 6 from the chart's synthetic accounts.
    const WaitBox& last = shown[shown.size() - 2];
    EXPECT_EQ(last.position, 13u);
    EXPECT_EQ(last.maximum, 13u);
    EXPECT_TRUE(shown.back().closed);
}

}  // namespace
}  // namespace manad::calc
