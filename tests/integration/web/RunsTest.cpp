// Runs through the web service on a demo installation made by manad-gendb: the file a browser
// downloads is the command's, byte for byte; a user reaches only his own runs; one run at a time.
#include "ServiceFixture.h"
#include "data/config/SuiteConfig.h"
#include "front/IniParameterStore.h"
#include "support/Command.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace manad::web {
namespace {

namespace fs = std::filesystem;
using test::CommandResult;
using test::runCommand;
using test::shellQuoted;

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The text of a PDF as pdftotext lays it out; "" when it is no PDF.
std::string pdfText(const std::string& pdf, const fs::path& work) {
    const fs::path file = work / "relatorio.pdf";
    std::ofstream(file, std::ios::binary) << pdf;
    const CommandResult r = runCommand("pdftotext -layout -enc UTF-8 " + shellQuoted(file.string()) + " -");
    return r.exitCode == 0 ? r.output : "";
}

std::string field(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\": \"";
    const std::size_t at = json.find(key);
    if (at == std::string::npos) return {};
    const std::size_t from = at + key.size();
    return json.substr(from, json.find('"', from) - from);
}

class WebRuns : public ServiceTest {
protected:
    static void SetUpTestSuite() {
        // ctest runs each test in a process of its own, side by side: one folder per process.
        s_folder =
            fs::path(MANAD_BINARY_DIR) / "test-work" / ("web-installation-" + std::to_string(::getpid()));
        fs::remove_all(s_folder);
        fs::create_directories(s_folder);
        const fs::path gendb = fs::path(MANAD_BINARY_DIR) / "tools" / "gendb" / "manad-gendb";
        const CommandResult r =
            runCommand(shellQuoted(gendb.string()) + " --year 2023 --scale demo --replace --folder " +
                       shellQuoted(s_folder.string()));
        s_ready = r.exitCode == 0;
        if (!s_ready) s_setUpError = "manad-gendb failed: " + r.output;
    }
    static void TearDownTestSuite() { fs::remove_all(s_folder); }

    // The installation's folder, with two users.
    void SetUp() override {
        ASSERT_TRUE(s_ready) << s_setUpError;
        m_dir = s_folder;
        fs::remove(UserStore::fileIn(m_dir));
        UserStore users(UserStore::fileIn(m_dir));
        users.add("maria", kPassword);
        users.add("joao", kPassword);
    }

    httplib::Headers as(const std::pair<std::string, std::string>& session) const {
        return {{"Cookie", session.first}, {"X-CSRF-Token", session.second}};
    }

    // Starts a run; its id, or "" with the answer's status in `status`.
    std::string generate(const std::pair<std::string, std::string>& session, const std::string& form,
                         int* status = nullptr) {
        auto res = m_client->Post("/api/gerar", as(session), form, "application/x-www-form-urlencoded");
        EXPECT_TRUE(res);
        if (status) *status = res->status;
        return res->status == 201 ? field(res->body, "id") : "";
    }

    // Polls the run as the page does until it ends; its last status.
    std::string waitFor(const std::pair<std::string, std::string>& session, const std::string& id) {
        for (int i = 0; i < 1200; ++i) {
            auto res = m_client->Get("/api/execucoes/" + id, as(session));
            EXPECT_EQ(res->status, 200);
            if (res->body.find("\"andamento\": false") != std::string::npos) return res->body;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ADD_FAILURE() << "the run did not end";
        return {};
    }

    static config::SuiteConfig suite() {
        config::SuiteConfigOptions options;
        options.programFolder = s_folder.string();
        return config::SuiteConfig(options);
    }

    static inline fs::path s_folder;
    static inline bool s_ready = false;
    static inline std::string s_setUpError;
};

TEST_F(WebRuns, TheDownloadedFileIsTheCommandsByteForByte) {
    start();
    const auto maria = login();
    const std::string id = generate(maria, "opcao=0&referencia=03&ibge=3550308&empresa=");
    ASSERT_EQ(id.size(), 32u);
    const std::string status = waitFor(maria, id);
    EXPECT_NE(status.find("\"resultado\": \"sucesso\""), std::string::npos) << status;
    EXPECT_NE(
        status.find("{\"descricao\": \"L050 - Empenho de Despesas\", \"imagem\": 1, \"terminado\": true"),
        std::string::npos);
    // The demo's March has payments of commitments from earlier months: warnings, in the log.
    EXPECT_NE(status.find("\"arquivos\": [\"manad\", \"erros\", \"relatorio\"]"), std::string::npos)
        << status;

    auto download = m_client->Get("/api/execucoes/" + id + "/manad", as(maria));
    ASSERT_EQ(download->status, 200);
    EXPECT_EQ(download->get_header_value("Content-Disposition"),
              "attachment; filename=\"MANAD-2023-03.txt\"");

    // The service's folder is not the path the window remembers.
    EXPECT_EQ(readFile(front::IniParameterStore(suite()).filePath()).find("MANAD-WEB"), std::string::npos);

    const fs::path byCommand = s_folder / "pelo-comando.txt";
    const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
    const CommandResult r =
        runCommand(shellQuoted(exe.string()) + " gerar -c " + shellQuoted(s_folder.string()) +
                   " -o 0 -r 03 -i 3550308 -s " + shellQuoted(byCommand.string()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(download->body, readFile(byCommand));
    auto log = m_client->Get("/api/execucoes/" + id + "/erros", as(maria));
    ASSERT_EQ(log->status, 200);
    EXPECT_EQ(log->body, readFile(s_folder / "pelo-comando.erros.txt"));

    // The run is in the service's log with its user and outcome.
    const std::string runs = readFile(s_folder / "MANAD-WEB" / "execucoes.log");
    EXPECT_NE(runs.find("\tmaria\topcao=0 referencia=03 ibge=3550308 empresa=\tsucesso\t" + id),
              std::string::npos)
        << runs;
}

// The report the window's "Relatório de Inconsistência" prints, as `manad relatorio` writes it
// for the same run; another user's run has none, a run in progress none yet.
TEST_F(WebRuns, TheInconsistencyReportDownloadsAsPdf) {
    start();
    const auto maria = login("maria");
    const auto joao = login("joao");
    const std::string year = generate(maria, "opcao=0&referencia=00&ibge=3550308");
    ASSERT_FALSE(year.empty());
    // The demo's whole year takes far longer than one request on the loopback.
    auto early = m_client->Get("/api/execucoes/" + year + "/relatorio", as(maria));
    EXPECT_EQ(early->status, 409);
    EXPECT_NE(early->body.find("A geração ainda está em andamento: o relatório de inconsistências estará "
                               "disponível quando ela terminar."),
              std::string::npos)
        << early->body;
    waitFor(maria, year);

    const std::string id = generate(maria, "opcao=0&referencia=03&ibge=3550308");
    ASSERT_FALSE(id.empty());
    waitFor(maria, id);
    EXPECT_EQ(m_client->Get("/api/execucoes/" + id + "/relatorio", as(joao))->status, 404);
    auto pdf = m_client->Get("/api/execucoes/" + id + "/relatorio", as(maria));
    ASSERT_EQ(pdf->status, 200) << pdf->body;
    EXPECT_EQ(pdf->get_header_value("Content-Type"), "application/pdf");
    EXPECT_EQ(pdf->get_header_value("Content-Disposition"),
              "attachment; filename=\"MANAD-2023-03.inconsistencias.pdf\"");
    ASSERT_EQ(pdf->body.rfind("%PDF", 0), 0u);
    const std::string text = pdfText(pdf->body, s_folder);
    EXPECT_NE(text.find("RELATORIO DE ERROS EXPORTAÇÃO ROVADE"), std::string::npos) << text;
    EXPECT_NE(text.find("Página 1 de"), std::string::npos) << text;
    EXPECT_NE(text.find("Exercício: 2023"), std::string::npos) << text;
    // The log's accents (a run writes it in UTF-8) print as such.
    EXPECT_NE(text.find("não está no L050"), std::string::npos) << text;
    // Printed once, kept for the next request.
    EXPECT_EQ(m_client->Get("/api/execucoes/" + id + "/relatorio", as(maria))->body, pdf->body);

    // The command's report of the command's run of the same inputs reads the same.
    const fs::path exe = fs::path(MANAD_BINARY_DIR) / "src" / "manad";
    const fs::path byCommand = s_folder / "relatorio-comando.txt";
    CommandResult r = runCommand(shellQuoted(exe.string()) + " gerar -c " + shellQuoted(s_folder.string()) +
                                 " -o 0 -r 03 -i 3550308 -s " + shellQuoted(byCommand.string()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const fs::path commandPdf = s_folder / "relatorio-comando.pdf";
    r = runCommand(shellQuoted(exe.string()) + " relatorio -c " + shellQuoted(s_folder.string()) + " " +
                   shellQuoted((s_folder / "relatorio-comando.erros.txt").string()) + " --pdf " +
                   shellQuoted(commandPdf.string()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(text, pdfText(readFile(commandPdf), s_folder));
}

// The validator's reports of an uploaded file in PDF, under the file's name as the browser
// gave it, without a path; nothing of the upload stays on the server.
TEST_F(WebRuns, TheValidationReportOfAnUploadDownloadsAsPdf) {
    start();
    const auto maria = login();
    const std::string id = generate(maria, "opcao=2&referencia=01&ibge=3550308");
    ASSERT_FALSE(id.empty());
    waitFor(maria, id);
    const std::string manad = m_client->Get("/api/execucoes/" + id + "/manad", as(maria))->body;
    ASSERT_FALSE(manad.empty());
    httplib::Headers headers = as(maria);
    headers.emplace("X-Nome-Arquivo", "C%3A%5Cdados%5Cjaneiro%20de%20S%C3%A3o%20Jo%C3%A3o.txt");
    auto pdf = m_client->Post("/api/validar/pdf", headers, manad, "application/octet-stream");
    ASSERT_EQ(pdf->status, 200) << pdf->body;
    EXPECT_EQ(pdf->get_header_value("Content-Type"), "application/pdf");
    ASSERT_EQ(pdf->body.rfind("%PDF", 0), 0u);
    const std::string text = pdfText(pdf->body, s_folder);
    EXPECT_NE(text.find("RELATÓRIO DE VALIDAÇÃO DO ARQUIVO MANAD"), std::string::npos) << text;
    EXPECT_NE(text.find("Arquivo: janeiro de São João.txt"), std::string::npos) << text;
    EXPECT_NE(text.find("Página 1 de"), std::string::npos) << text;
    EXPECT_NE(text.find("RESUMO DA VALIDAÇÃO"), std::string::npos) << text;
    for (const auto& entry : fs::directory_iterator(s_folder / "MANAD-WEB"))
        EXPECT_EQ(entry.path().filename().string().find("validacao"), std::string::npos) << entry.path();
}

TEST_F(WebRuns, AUserReachesOnlyHisOwnRuns) {
    start();
    const auto maria = login("maria");
    const auto joao = login("joao");
    const std::string id = generate(maria, "opcao=2&referencia=01&ibge=3550308");
    ASSERT_FALSE(id.empty());
    waitFor(maria, id);
    for (const std::string& path : {"/api/execucoes/" + id, "/api/execucoes/" + id + "/manad"}) {
        EXPECT_EQ(m_client->Get(path, as(joao))->status, 404) << path;
        EXPECT_EQ(m_client->Get(path, as(maria))->status, 200) << path;
    }
    EXPECT_EQ(m_client->Post("/api/execucoes/" + id + "/cancelar", as(joao), "", "text/plain")->status, 404);
    // A run's id is the only name a request gives: anything else is no run.
    for (const std::string& path :
         {std::string("/api/execucoes/../../TALU.INI"), "/api/execucoes/" + id + "/../../TALU.INI",
          "/api/execucoes/" + id + "/TALU.INI", std::string("/api/execucoes/%2e%2e%2fTALU.INI")}) {
        EXPECT_EQ(m_client->Get(path, as(maria))->status, 404) << path;
    }
}

TEST_F(WebRuns, OneRunAtATimeAndTheSecondIsToldByWhom) {
    start();
    const auto maria = login("maria");
    const auto joao = login("joao");
    const std::string id = generate(maria, "opcao=0&referencia=00&ibge=3550308");
    ASSERT_FALSE(id.empty());
    int status = 0;
    auto second = m_client->Post("/api/gerar", as(joao), "opcao=0&referencia=00&ibge=3550308",
                                 "application/x-www-form-urlencoded");
    status = second->status;
    // The demo's whole year takes far longer than one request on the loopback.
    EXPECT_EQ(status, 409);
    EXPECT_NE(second->body.find("iniciada por maria"), std::string::npos) << second->body;
    waitFor(maria, id);
    EXPECT_FALSE(generate(joao, "opcao=0&referencia=00&ibge=3550308", &status).empty()) << status;
}

TEST_F(WebRuns, InputsAreTheRunsToRefuseAndNeverReachAPath) {
    start();
    const auto maria = login();
    struct Case {
        const char* form;
        int status;
        const char* outcome;
        const char* field;
    };
    const Case cases[] = {
        {"opcao=3&referencia=00&ibge=3550308", 400, "", ""},
        {"opcao=../x&referencia=00&ibge=3550308", 400, "", ""},
        {"opcao=0&referencia=../../../../tmp/x&ibge=3550308", 201, "recusada", "referencia"},
        {"opcao=0&referencia=00&ibge=ABC", 201, "recusada", "ibge"},
        {"opcao=0&referencia=00&ibge=3550308&empresa=99999", 201, "recusada", "empresa"},
    };
    for (const Case& c : cases) {
        int status = 0;
        const std::string id = generate(maria, c.form, &status);
        EXPECT_EQ(status, c.status) << c.form;
        if (id.empty()) continue;
        const std::string end = waitFor(maria, id);
        EXPECT_EQ(field(end, "resultado"), c.outcome) << c.form << "\n" << end;
        EXPECT_EQ(field(end, "campo"), c.field) << c.form;
        EXPECT_NE(end.find("\"arquivos\": []"), std::string::npos) << end;
        EXPECT_EQ(m_client->Get("/api/execucoes/" + id + "/relatorio", as(maria))->status, 404) << c.form;
    }
    // Nothing but the runs' folders, named by their ids, and the log.
    for (const auto& entry : fs::directory_iterator(s_folder / "MANAD-WEB")) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(entry.is_directory() ? name.size() == 32 : name == "execucoes.log") << entry.path();
    }
    EXPECT_FALSE(fs::exists("/tmp/x"));
}

// The page's entity search: the window's statements on the installation's database, the typed
// code bound as a parameter and never more than digits.
TEST_F(WebRuns, TheEntitySearchListsTheEntitiesByNameAndFindsATypedCode) {
    start();
    const auto maria = login();
    auto list = m_client->Get("/api/empresas", as(maria));
    ASSERT_EQ(list->status, 200);
    const std::string& body = list->body;
    const std::size_t camara =
        body.find(R"({"empresa": "2", "nome": "CÂMARA MUNICIPAL DE SÃO JOÃO DO ITAPEMA"})");
    const std::size_t fundo = body.find(R"({"empresa": "3", "nome": "FUNDO MUNICIPAL DE SAÚDE"})");
    ASSERT_NE(camara, std::string::npos) << body;
    ASSERT_NE(fundo, std::string::npos) << body;
    EXPECT_LT(camara, fundo);

    struct Case {
        const char* path;
        int status;
        const char* body;
    };
    const Case cases[] = {
        {"/api/empresas/3", 200, R"({"empresa": "3", "nome": "FUNDO MUNICIPAL DE SAÚDE"})"},
        {"/api/empresas/0003", 200, R"({"empresa": "3", "nome": "FUNDO MUNICIPAL DE SAÚDE"})"},
        {"/api/empresas/99999", 404, "Entidade não encontrada."},
        {"/api/empresas/99999999999999999", 404, "Entidade não encontrada."},  // beyond the column
        {"/api/empresas/3%20or%201=1", 404, ""},
        {"/api/empresas/3'", 404, ""},
        {"/api/empresas/..%2FTALU.INI", 404, ""},
    };
    for (const Case& c : cases) {
        auto res = m_client->Get(c.path, as(maria));
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        EXPECT_NE(res->body.find(c.body), std::string::npos) << c.path << "\n" << res->body;
    }
    EXPECT_EQ(m_client->Get("/api/empresas")->status, 401);
    EXPECT_EQ(m_client->Get("/api/empresas/3")->status, 401);
}

TEST_F(WebRuns, CancelStopsTheRunAsTheWindowsCancelDoes) {
    start();
    const auto maria = login();
    const std::string id = generate(maria, "opcao=0&referencia=00&ibge=3550308");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(m_client->Post("/api/execucoes/" + id + "/cancelar", as(maria), "", "text/plain")->status, 204);
    const std::string end = waitFor(maria, id);
    EXPECT_EQ(field(end, "resultado"), "cancelada") << end;
}

}  // namespace
}  // namespace manad::web
