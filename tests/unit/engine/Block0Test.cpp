#include "unit/engine/RunFixture.h"

#include <gmock/gmock.h>

namespace manad::test {
namespace {

using Block0 = RunFixture;

std::vector<std::string> firstLines(const std::vector<std::string>& all, std::size_t n) {
    return {all.begin(), all.begin() + static_cast<long>(std::min(n, all.size()))};
}

TEST_F(Block0, WithoutEntityTheInstallationIdentifiesTheFile) {
    withInstallation();
    ASSERT_EQ(execute(inputs()).outcome, Outcome::Success);
    const std::vector<std::string> expected = {
        kLine0000, "0001|0", kLine0050, kLine0100, "0990|5",
    };
    EXPECT_EQ(firstLines(lines(), 5), expected);
    ASSERT_GE(db.queries().size(), 2u);
    EXPECT_EQ(db.queries()[0], kSql0000);
    EXPECT_EQ(db.queries()[1], kSql0050);
}

TEST_F(Block0, WithEntityTheEntityNameAndTheInstallationState) {
    // clang-format off
    const std::string sql0000 =
        "SELECT   T.NOME, T.CGC, (SELECT A.EST FROM CADCLI A) as EST "
        "FROM   TABEMPRESA T "
        "WHERE   T.EMPRESA = 7 ";
    const std::string sql0050 =
        "SELECT   T.NOME_CONT, T.CGC, T.CPF_CONT, T.CRC_CONT, T.ENDERECO, T.BAIRRO, T.CEP, C.EST, "
          "T.FONE, T.FAX "
        "FROM   TABEMPRESA T   "
          "LEFT JOIN CADCLI C ON C.EMPRESA = T.EMPRESA "
        "WHERE   T.EMPRESA = 7 ";
    // clang-format on
    db.on(sql0000, {{"NOME", "CGC", "EST"}, {{"C\xC2MARA MUNICIPAL", "98.765.432/0001-10", "SP"}}});
    auto row = accountantRow("JO\xC3O", "01234-567");
    row[7] = db::Value{};  // another entity than the installation's own: no state
    db.on(sql0050, accountantRows({row}));

    RunInputs in = inputs();
    in.empresa = " 7 ";
    in.option = 2;
    in.ibge = " 3550308 ";  // the blanks around the code are no part of it
    ASSERT_EQ(execute(in).outcome, Outcome::Success);

    const std::vector<std::string> expected = {
        "0000|C\xC2MARA MUNICIPAL|98765432000110||||SP||3550308|||1|01012023|31122023|004|61|2",
        "0001|0",
        // clang-format off
        "0050|JO\xC3O|12345678000195|12345678909|SP-123456/O|01012023|31122023|RUA DAS FLORES, 10|||CENTRO|"
        "01234567||||(11) 3333-4444||",
        // clang-format on
        kLine0100,
        "0990|5",
    };
    EXPECT_EQ(firstLines(lines(), 5), expected);
    ASSERT_GE(db.queries().size(), 3u);
    EXPECT_EQ(db.queries()[0], kSqlEntidadeCadastrada);
    EXPECT_EQ(db.queries()[1], sql0000);
    EXPECT_EQ(db.queries()[2], sql0050);
}

TEST_F(Block0, MissingAccountantNameAndPostalCodeAreLoggedAndTheLineStillWritten) {
    db.on(kSql0000, installationRow());
    db.on(kSql0050, accountantRows({accountantRow("   ", db::Value{})}));
    const RunEnd end = execute(inputs());

    EXPECT_EQ(end.outcome, Outcome::WithErrors);
    EXPECT_EQ(end.message, "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
    EXPECT_EQ(end.title, "Gerador de Arquivos - SRP");
    EXPECT_EQ(
        lines().at(2),
        "0050|   |12345678000195|12345678909|SP-123456/O|01012023|31122023|RUA DAS FLORES, 10|||CENTRO||SP|||"
        "(11) 3333-4444||");
    EXPECT_EQ(lines().at(4), "0990|5");

    const std::vector<std::string> log = {
        "====================== RELACAO DE ERROS E INCONCISTENCIAS =========",
        "",
        "====================== PROBLEMA ===================================",
        "Nome do Contabilista não informado",
        "SOLUCAO: ----------------------------------------------------------",
        "Corrija no Cadastro de Entidades Contábeis",
        "-------------------------------------------------------------------",
        "",
        "====================== PROBLEMA ===================================",
        "CEP da Entidade não informado",
        "SOLUCAO: ----------------------------------------------------------",
        "Corrija no Cadastro de Entidades Contábeis",
        "-------------------------------------------------------------------",
        "",
        "====================== FIM ========================================",
    };
    EXPECT_EQ(observer.log, log);
    for (const auto& l : log) {
        if (!l.empty() && (l[0] == '=' || l[0] == '-' || l[0] == 'S')) {
            EXPECT_EQ(l.size(), 67u) << l;
        }
    }

    const StatusRow& row = observer.rows.at(2);
    EXPECT_EQ(row.caption, "0050 - Tabela de Contabilistas");
    EXPECT_EQ(row.imageIndex, 3);
    EXPECT_EQ(row.lines, "1");
    EXPECT_EQ(row.date, "12/12/2026");
    EXPECT_EQ(row.errors, "1");
    EXPECT_EQ(row.status, "COM ERROS!");
}

TEST_F(Block0, TwoAccountantsGiveTwoLinesAndTheCloseCountsThem) {
    db.on(kSql0000, installationRow());
    db.on(kSql0050, accountantRows({accountantRow("MARIA CONTADORA", "01234-567"),
                                    accountantRow("MARIA CONTADORA", "01234-567")}));
    execute(inputs());
    const auto all = lines();
    EXPECT_EQ(all.at(2), kLine0050);
    EXPECT_EQ(all.at(3), kLine0050);
    EXPECT_EQ(all.at(5), "0990|6");
}

// A known entity whose rows the queries do not find (an installation record of none).
TEST_F(Block0, AnEntityWithoutRowsWritesNeither0000Nor0050) {
    RunInputs in = inputs();
    in.empresa = "99";
    const RunEnd end = execute(in);
    // A file without 0000 is one the authority rejects: the check of the written file says so.
    EXPECT_EQ(end.outcome, Outcome::WithErrors);
    EXPECT_EQ(end.message, "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
    EXPECT_THAT(observer.log,
                ::testing::Contains("Arquivo MANAD, linha 1, registro 0001: o arquivo não começa pelo "
                                    "registro 0000"));
    EXPECT_EQ(firstLines(lines(), 3), (std::vector<std::string>{"0001|0", kLine0100, "0990|3"}));
    for (int i : {0, 2}) {
        const StatusRow& row = observer.rows.at(static_cast<std::size_t>(i));
        EXPECT_EQ(row.imageIndex, 3);
        EXPECT_EQ(row.lines, "0");
        EXPECT_EQ(row.errors, "1");
        EXPECT_EQ(row.status, "COM ERROS!");
    }
    // 0001 opens the file: the findings of the file's first line are told against it.
    std::size_t foundIn0001 = 0;
    for (const auto& f : lastValidation.findings) {
        if (f.record == "0001" && f.severity() == validator::Severity::Error) ++foundIn0001;
    }
    const StatusRow& fixed = observer.rows.at(1);
    EXPECT_GE(foundIn0001, 1u);
    EXPECT_EQ(fixed.imageIndex, 3);
    EXPECT_EQ(fixed.lines, "1");
    EXPECT_EQ(fixed.errors, std::to_string(foundIn0001));
    EXPECT_EQ(fixed.status, "COM ERROS!");
}

TEST_F(Block0, AMonthlyReferenceDatesTheIdentification) {
    withInstallation();
    db.on("SELECT COUNT(*) AS MES FROM CONPLA_TCE_MES A WHERE A.MES = 01", {{"MES"}, {{std::int64_t{4}}}});
    RunInputs in = inputs();
    in.referencia = "01 - Janeiro";
    ASSERT_EQ(execute(in).outcome, Outcome::Success);
    // January starts on the 2nd; the accountant's dates keep the whole year.
    // clang-format off
    EXPECT_EQ(lines().at(0),
              "0000|PREFEITURA MUNICIPAL DE VILA NOVA|12345678000195||||SP||3550308|||1|02012023|31012023|003|61|2");
    // clang-format on
    EXPECT_EQ(lines().at(2), kLine0050);
}

}  // namespace
}  // namespace manad::test
