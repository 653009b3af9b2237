/*
 * Drives manad::Run through RunFixture's fake database, recording observer and parameter store,
 * checking what a run does before, during and after writing the file. Every refusal must come
 * before any query, file write, saved parameter or status row. The other cases cover cancellation
 * at two moments, database and file errors, replacing an old file, reusing one Run, and the status
 * rows of a finished run. Each test goes through execute() on a fresh Run, unless it needs the
 * same Run across calls or a hook set before it starts.
 */
#include "unit/engine/RunFixture.h"

#include <thread>

namespace manad::test {
namespace {

using RunTest = RunFixture;

// The balance check sent for the reference "03 - Março"; with an entity, the run adds " AND A.UG =
// <code> " to it, as the entity test below expects.
const std::string kMonthlyMarch = "SELECT COUNT(*) AS MES FROM CONPLA_TCE_MES A WHERE A.MES = 03";

// One refused input: `change` spoils an otherwise valid inputs(), and the run must answer with
// `message` and point the window at `focus`; `name` labels the failing case.
struct RefusalCase {
    std::string name;
    std::function<void(RunInputs&)> change;
    std::string message;
    Focus focus;
};

// The entity cases include text shaped like SQL ("1 OR 1=1", a second statement) to show it is
// refused as not digits-only before any query is built from it.
TEST_F(RunTest, RefusedInputsLeaveThePreviousFileAndTheDatabaseAlone) {
    const RefusalCase cases[] = {
        {"separator row", [](RunInputs& in) { in.referencia = std::string(36, '-'); },
         "Escolha uma Referência Válida antes de continuar!", Focus::Reference},
        {"no reference", [](RunInputs& in) { in.referencia = ""; }, "Escolha uma Referência !",
         Focus::Reference},
        {"blank IBGE", [](RunInputs& in) { in.ibge = "   "; },
         "Informe o Código do IBGE, Antes de Gerar os Arquivos!", Focus::IbgeCode},
        {"blank path", [](RunInputs& in) { in.caminho = ""; },
         "Escolha uma pasta para salvar o arquivo TXT antes de continuar!", Focus::OutputFile},
        {"letters", [](RunInputs& in) { in.empresa = "abc"; },
         "Informe um Código de Entidade válido (somente números)!", Focus::Entity},
        {"injected condition", [](RunInputs& in) { in.empresa = "1 OR 1=1"; },
         "Informe um Código de Entidade válido (somente números)!", Focus::Entity},
        {"injected statement", [](RunInputs& in) { in.empresa = "1; DROP TABLE CADCLI"; },
         "Informe um Código de Entidade válido (somente números)!", Focus::Entity},
        {"negative", [](RunInputs& in) { in.empresa = "-1"; },
         "Informe um Código de Entidade válido (somente números)!", Focus::Entity},
        {"fraction", [](RunInputs& in) { in.empresa = "1.5"; },
         "Informe um Código de Entidade válido (somente números)!", Focus::Entity},
    };
    for (const auto& c : cases) {
        // The fixture's query log, saved parameters and old file persist across execute() calls in
        // one test, so each case resets them to judge only its own run.
        writeOldFile("ARQUIVO ANTERIOR\r\n");
        db.clearQueries();
        params.saved.clear();
        RunInputs in = inputs();
        c.change(in);
        const RunEnd end = execute(in);
        EXPECT_EQ(end.outcome, Outcome::Refused) << c.name;
        EXPECT_EQ(end.message, c.message) << c.name;
        EXPECT_EQ(end.title, "Atenção") << c.name;
        EXPECT_EQ(end.focus, c.focus) << c.name;
        EXPECT_EQ(fileBytes(), "ARQUIVO ANTERIOR\r\n") << c.name;
        EXPECT_TRUE(db.queries().empty()) << c.name;
        EXPECT_TRUE(params.saved.empty()) << c.name;
        EXPECT_TRUE(observer.rows.empty()) << c.name;
    }
}

TEST_F(RunTest, AnExerciseYearThatIsNotFourDigitsIsRefused) {
    // "2O23" has a letter O, and the last one carries a quoted condition; each must be refused
    // before the database sees a query.
    for (const char* year : {"", "11", "2O23", "2023' OR '1'='1"}) {
        RunInputs in = inputs();
        in.mexer = year;
        EXPECT_EQ(execute(in).outcome, Outcome::Refused) << year;
        EXPECT_TRUE(db.queries().empty()) << year;
    }
}

TEST_F(RunTest, OnlyTheEntityNumberReachesSql) {
    RunInputs in = inputs();
    // Surrounding blanks are dropped but leading zeros are kept, so "  0012 " reaches each query
    // as 0012.
    in.empresa = "  0012 ";
    in.referencia = "03 - Março";
    db.on(kMonthlyMarch + " AND A.UG = 0012 ", {{"MES"}, {{std::int64_t{1}}}});
    execute(in);
    ASSERT_GE(db.queries().size(), 3u);
    EXPECT_EQ(db.queries()[0], kSqlEntidadeCadastrada);  // the code bound, not spliced
    EXPECT_EQ(db.queries()[1], kMonthlyMarch + " AND A.UG = 0012 ");
    // The third query, the one that opens block 0, filters TABEMPRESA by the same entity number.
    EXPECT_NE(db.queries()[2].find("WHERE   T.EMPRESA = 0012 "), std::string::npos) << db.queries()[2];
}

TEST_F(RunTest, AMonthWithoutBalancesStopsBeforeTheFileAndTheParameters) {
    writeOldFile("ARQUIVO ANTERIOR\r\n");
    // A count of 0 for March means no balances were calculated for that month.
    db.on(kMonthlyMarch, {{"MES"}, {{std::int64_t{0}}}});
    RunInputs in = inputs();
    in.referencia = "03 - Março";
    const RunEnd end = execute(in);
    EXPECT_EQ(end.outcome, Outcome::Refused);
    EXPECT_EQ(end.title, "Geração Com Problemas!!!");
    EXPECT_EQ(end.icon, MessageIcon::Error);
    EXPECT_EQ(
        end.message,
        "Não foram encontrados Lançamentos do Balancete de Verificação!\n"
        "Calcule ou Recalcule os Balancetes dos Meses de Referência ao Bimestre no Módulo Diário/Razão!");
    // Only the balance check was sent, so the run stopped before the entity check and before the
    // file was opened.
    EXPECT_EQ(db.queries(), std::vector<std::string>{kMonthlyMarch});
    EXPECT_EQ(fileBytes(), "ARQUIVO ANTERIOR\r\n");
    EXPECT_TRUE(params.saved.empty());
}

// The reference "00 - ANUAL" from inputs() must skip the monthly balance query entirely.
TEST_F(RunTest, AnAnnualReferenceNeverChecksTheMonthlyBalances) {
    execute(inputs());
    for (const auto& q : db.queries()) EXPECT_EQ(q.find("CONPLA_TCE_MES"), std::string::npos) << q;
}

TEST_F(RunTest, RemembersTheParametersAsTyped) {
    RunInputs in = inputs();
    // The leading blank is kept in the saved parameters, unlike the trimmed number the SQL
    // receives.
    in.empresa = " 7";
    in.nome = "CÂMARA";
    execute(in);
    ASSERT_EQ(params.saved.size(), 1u);
    const RememberedParameters& p = params.saved[0];
    EXPECT_EQ(p.empresa, " 7");
    EXPECT_EQ(p.nome, "CÂMARA");
    EXPECT_EQ(p.referencia, "00 - ANUAL");
    EXPECT_EQ(p.caminho, path().string());
    EXPECT_EQ(p.ibge, "3550308");
}

TEST_F(RunTest, CancelLetsTheCurrentRegisterFinishAndSkipsTheRest) {
    withInstallation();
    // Held in an optional so the observer's lambda can capture `run` by reference and call
    // requestCancel through it once it is built.
    std::optional<manad::Run> run;
    run.emplace(db, observer, params, m_settings);
    observer.onRegisterStarted = [&](const StatusRow& row) {
        // As if "Cancelar" were pressed from the window's thread while 0050 starts.
        if (row.caption.rfind("0050", 0) == 0) std::thread([&] { run->requestCancel(); }).join();
    };
    const RunEnd end = run->execute(inputs());
    EXPECT_EQ(end.outcome, Outcome::Cancelled);
    EXPECT_EQ(end.message, "Operação Cancelada!!");
    const auto all = lines();
    // 0000, 0001 and 0050: the register that was running when the cancel came is still written,
    // and nothing after it is.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].substr(0, 5), "0050|");
    EXPECT_EQ(observer.rows.size(), 3u);
    EXPECT_EQ(observer.counters, (std::vector<std::string>{"00001", "00011", "00501"}));
    // No closing line in the log.
    EXPECT_EQ(observer.log, (std::vector<std::string>{
                                "====================== RELACAO DE ERROS E INCONCISTENCIAS =========", ""}));

    // The next run is not cancelled by the last one's request.
    observer.onRegisterStarted = nullptr;
    // The cancel request does not outlive its execute(), so the same Run succeeds on the next
    // call.
    EXPECT_EQ(run->execute(inputs()).outcome, Outcome::Success);
}

TEST_F(RunTest, ACancelBeforeTheFileIsTouchedLeavesThePreviousFileAndParameters) {
    withInstallation();
    writeOldFile("ARQUIVO ANTERIOR\r\n");
    manad::Run run(db, observer, params, m_settings);
    // A request made before execute() still cancels that run, before any status row or file
    // change.
    run.requestCancel();  // Ctrl-C while the command is still connecting
    const RunEnd end = run.execute(inputs());
    EXPECT_EQ(end.outcome, Outcome::Cancelled);
    EXPECT_EQ(end.message, "Operação Cancelada!!");
    EXPECT_TRUE(observer.rows.empty());
    EXPECT_EQ(fileBytes(), "ARQUIVO ANTERIOR\r\n");
    EXPECT_TRUE(params.saved.empty());
    // The request was for that run only.
    EXPECT_EQ(run.execute(inputs()).outcome, Outcome::Success);
}

TEST_F(RunTest, AnEntityMissingFromTheEntityTableIsRefusedBeforeTheFile) {
    withInstallation();
    // Makes the entity check come back empty for any code.
    db.unknownEntities();
    writeOldFile("ARQUIVO ANTERIOR\r\n");
    RunInputs in = inputs();
    in.empresa = " 42 ";
    const RunEnd end = execute(in);
    EXPECT_EQ(end.outcome, Outcome::Refused);
    // The message shows the code trimmed, 42, not " 42 ".
    EXPECT_EQ(end.message,
              "A Entidade 42 não está cadastrada na Tabela de Entidades (TABEMPRESA)! Informe um Código de "
              "Entidade válido.");
    EXPECT_EQ(end.title, "Atenção");
    EXPECT_EQ(end.focus, Focus::Entity);
    // The entity check is the only query, so a missing entity stops the run before block 0 is
    // read.
    EXPECT_EQ(db.queries(), std::vector<std::string>{std::string(kSqlEntidadeCadastrada)});
    EXPECT_EQ(fileBytes(), "ARQUIVO ANTERIOR\r\n");
    EXPECT_TRUE(params.saved.empty());
    EXPECT_TRUE(observer.rows.empty());
}

TEST_F(RunTest, AnExistingFileIsReplaced) {
    // An old file of 10000 bytes, longer than the new one, so leftover bytes would show if it were
    // not replaced.
    writeOldFile(std::string(10000, 'x'));
    withInstallation();
    RunInputs in = inputs();
    in.option = 1;
    execute(in);
    // Option 1 writes blocks 0, K and 9, which for withInstallation() come to 21 lines.
    EXPECT_EQ(lines().size(), 21u);
    EXPECT_EQ(fileBytes().substr(0, 5), "0000|");
}

// One Run executed twice must give byte-identical output and log, so nothing carries over from the
// first execute.
TEST_F(RunTest, ASecondRunStartsClean) {
    withInstallation();
    manad::Run run(db, observer, params, m_settings);
    RunInputs in = inputs();
    in.option = 1;
    run.execute(in);
    const std::string first = fileBytes();
    const auto firstLog = observer.log;
    const RunEnd end = run.execute(in);
    EXPECT_EQ(end.outcome, Outcome::Success);
    EXPECT_EQ(fileBytes(), first);
    EXPECT_EQ(observer.log, firstLog);
    // Eleven rows after two runs means the rows are rebuilt for each run, not appended to.
    EXPECT_EQ(observer.rows.size(), 11u);
    EXPECT_EQ(run.counters().qtdTotal, 21);
    EXPECT_EQ(observer.starts, 2);
}

TEST_F(RunTest, ADatabaseErrorEndsTheRunKeepingTheLinesAlreadyWritten) {
    db.on(kSql0000, installationRow());
    db.failOn(kSql0050);
    // A database failure leaves execute() as an exception, but the observer still hears the run
    // end once as Failed.
    EXPECT_THROW(execute(inputs()), db::DatabaseError);
    EXPECT_EQ(observer.end.outcome, Outcome::Failed);
    EXPECT_EQ(observer.ends, 1);
    const auto all = lines();
    // Lines written before the failing 0050 query (0000 and 0001) stay in the file.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], "0001|0");
}

// A sum past NUMERIC(18,2) ("Integer overflow", SQLSTATE 22003) is the register's
// inconsistency; the file goes on to block 9.
TEST_F(RunTest, ASumOutOfRangeIsTheRegistersInconsistencyNotTheRunsEnd) {
    db.on(kSql0000, installationRow());
    // The same failure as above, but with SQLSTATE 22003, which the run handles as the register's
    // own problem rather than ending the run.
    db.failOn(kSql0050, "22003");
    const RunEnd end = execute(inputs());
    EXPECT_EQ(end.outcome, Outcome::WithErrors);
    const auto all = lines();
    ASSERT_FALSE(all.empty());
    // The file still reaches 9999, the last line.
    EXPECT_EQ(all.back().substr(0, 5), "9999|");
    for (const auto& line : all) EXPECT_NE(line.substr(0, 4), "0050");
    EXPECT_NE(std::find(observer.log.begin(), observer.log.end(),
                        "Registro 0050: o banco de dados tem um número ou uma soma fora do intervalo que a "
                        "consulta comporta; as linhas do registro não foram gravadas"),
              observer.log.end());
}

TEST_F(RunTest, AFileThatCannotBeCreatedEndsTheRunWithAPortugueseReason) {
    RunInputs in = inputs();
    // The folder does not exist, so the file cannot be created.
    in.caminho = (m_dir / "no-such-folder" / "manad.txt").string();
    EXPECT_THROW(execute(in), IoError);
    EXPECT_EQ(observer.end.outcome, Outcome::Failed);
    // The reason names the path in quotes, gives a Portuguese explanation, and puts the system's
    // own text in parentheses.
    EXPECT_EQ(observer.end.message, "Não foi possível criar o arquivo \"" + in.caminho +
                                        "\": o arquivo ou a pasta não existe (No such file or directory)");
}

TEST_F(RunTest, AnErrorEndsTheRunWithTheTranslatedMessage) {
    db.on(kSql0000, installationRow());
    db.failOn(kSql0050);
    // A translateError hook replaces the title, text and icon the observer receives; "falha
    // simulada" is the untranslated text of the fake database's failure.
    m_settings.translateError = [](const std::exception_ptr& error) {
        ErrorMessage shown = untranslatedError(error);
        return ErrorMessage{"Título traduzido", "traduzido: " + shown.text, MessageIcon::Warning};
    };
    EXPECT_THROW(execute(inputs()), db::DatabaseError);
    EXPECT_EQ(observer.end.outcome, Outcome::Failed);
    EXPECT_EQ(observer.end.title, "Título traduzido");
    EXPECT_EQ(observer.end.message, "traduzido: falha simulada");
    EXPECT_EQ(observer.end.icon, MessageIcon::Warning);
}

TEST_F(RunTest, AFolderAtTheOutputPathIsNeverDeleted) {
    RunInputs in = inputs();
    // The output path names an existing folder; the run must fail with IoError rather than delete
    // it to make room for the file.
    in.caminho = (m_dir / "pasta").string();
    std::filesystem::create_directories(in.caminho);
    EXPECT_THROW(execute(in), IoError);
    EXPECT_TRUE(std::filesystem::is_directory(in.caminho));
}

TEST_F(RunTest, StatusRowsOfAFinishedRun) {
    withInstallation();
    RunInputs in = inputs();
    in.option = 1;
    const RunEnd end = execute(in);
    EXPECT_EQ(end.outcome, Outcome::Success);
    EXPECT_EQ(end.message, "Arquivos Gerados Com Sucesso!");
    // The eleven registers of blocks 0, K and 9, in the order their rows must appear.
    const std::vector<std::string> captions = {
        "0000 - Tabela de Identificação da Entidade",
        "0001 - Abertura do Bloco Zero",
        "0050 - Tabela de Contabilistas",
        "0100 - Dados Técnicos da Empresa/Responsavel pela Geração do Arquivo",
        "0990 - Encerramento do Bloco Zero",
        "K001 - Abertura do Bloco K",
        "K990 - Encerramento do Bloco K",
        "9001 - Abertura do Bloco 9",
        "9900 - Registro dos Blocos",
        "9990 - Encerramento do Bloco 9",
        "9999 - Encerramento do Arquivo Digital"};
    ASSERT_EQ(observer.rows.size(), captions.size());
    for (std::size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(observer.rows[i].caption, captions[i]);
        EXPECT_EQ(observer.rows[i].imageIndex, 1) << captions[i];
        // The date comes from m_settings.today, fixed to 12/12/2026 in SetUp.
        EXPECT_EQ(observer.rows[i].date, "12/12/2026");
        EXPECT_EQ(observer.rows[i].errors, "0");
    }
    // 9999 is written exactly once.
    EXPECT_EQ(observer.rows.back().lines, "1");
    EXPECT_EQ(observer.runPosition, 11u);
}

}  // namespace
}  // namespace manad::test
