// The web service at the HTTP level, as a browser or an attacker on the network meets it:
// sessions, CSRF, the login limit, upload limits, paths, and TLS off the loopback.
#include "ServiceFixture.h"
#include "support/Command.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <thread>

namespace manad::web {
namespace {

namespace fs = std::filesystem;

// Two CR LF-ended lines; the accepted validation in ChangesNeedTheSessionsCsrfToken expects the
// report to count "lines": 2.
const char* kSmallFile =
    "0000|PREFEITURA|12345678000195||||SP||3550308|||1|01012013|31122013|004|61|2\r\n"
    "0001|0\r\n";

// Every route but the login page answers 401 without a session, and the page itself must carry the
// security headers checked below.
TEST_F(ServiceTest, WithoutASessionNothingButTheLoginAnswers) {
    start();
    EXPECT_EQ(m_client->Get("/api/sessao")->status, 401);
    EXPECT_EQ(m_client->Post("/api/validar", kSmallFile, "application/octet-stream")->status, 401);
    EXPECT_EQ(m_client->Post("/api/validar/pdf", kSmallFile, "application/octet-stream")->status, 401);
    EXPECT_EQ(m_client->Post("/sair", "", "text/plain")->status, 401);
    // A cookie naming a session the server never issued counts the same as no cookie.
    EXPECT_EQ(m_client->Get("/api/sessao", {{"Cookie", "manad_sessao=00ff"}})->status, 401);
    auto page = m_client->Get("/");
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<form class=\"entrada\" method=\"post\" action=\"/entrar\">"),
              std::string::npos);
    // Compared as the whole header value, so any added or reordered directive fails the test.
    EXPECT_EQ(page->get_header_value("Content-Security-Policy"),
              "default-src 'self'; frame-ancestors 'none'; form-action 'self'");
    EXPECT_EQ(page->get_header_value("X-Content-Type-Options"), "nosniff");
    // The page's own posts carry its origin, which the origin check compares; other sites get none.
    EXPECT_EQ(page->get_header_value("Referrer-Policy"), "same-origin");
}

// A good login answers 303 with the session cookie, which must be HttpOnly and SameSite=Strict;
// over plain HTTP on the loopback it must not be Secure, the reverse of UnderTlsTheCookieIsSecure.
TEST_F(ServiceTest, ASessionCookieThatScriptsCannotReadAndThatOtherSitesDoNotSend) {
    start();
    auto res = m_client->Post("/entrar", "usuario=maria&senha=uma+senha+bem+longa",
                              "application/x-www-form-urlencoded");
    ASSERT_EQ(res->status, 303);
    const std::string cookie = res->get_header_value("Set-Cookie");
    EXPECT_NE(cookie.find("; HttpOnly"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("; SameSite=Strict"), std::string::npos) << cookie;
    // Searched without the "; " prefix, so the word anywhere in the header fails.
    EXPECT_EQ(cookie.find("Secure"), std::string::npos) << "plain HTTP on the loopback";
}

// Changing requests need the session cookie and its exact X-CSRF-Token: none, or the token with
// one extra character, gets 403, and a foreign Origin gets 403 even with the right token.
TEST_F(ServiceTest, ChangesNeedTheSessionsCsrfToken) {
    start();
    const auto [cookie, csrf] = login();
    EXPECT_EQ(
        m_client->Post("/api/validar", {{"Cookie", cookie}}, kSmallFile, "application/octet-stream")->status,
        403);
    EXPECT_EQ(m_client->Post("/api/validar/pdf", {{"Cookie", cookie}}, kSmallFile, "application/octet-stream")
                  ->status,
              403);
    EXPECT_EQ(m_client
                  ->Post("/api/validar", {{"Cookie", cookie}, {"X-CSRF-Token", csrf + "0"}}, kSmallFile,
                         "application/octet-stream")
                  ->status,
              403);
    // Only the cookie together with the unaltered token from login() gets through to the
    // validator.
    auto ok = m_client->Post("/api/validar", {{"Cookie", cookie}, {"X-CSRF-Token", csrf}}, kSmallFile,
                             "application/octet-stream");
    ASSERT_EQ(ok->status, 200);
    EXPECT_NE(ok->body.find("\"lines\": 2"), std::string::npos) << ok->body;
    // Another site's form, with the browser's cookie and even the token, is refused by its origin.
    EXPECT_EQ(m_client
                  ->Post("/api/validar",
                         {{"Cookie", cookie}, {"X-CSRF-Token", csrf}, {"Origin", "http://evil.example"}},
                         kSmallFile, "application/octet-stream")
                  ->status,
              403);
    // Logging out needs the token as well and answers 204; the same cookie then gets 401, so the
    // session is ended on the server, not only dropped by the client.
    EXPECT_EQ(m_client->Post("/sair", {{"Cookie", cookie}, {"X-CSRF-Token", csrf}}, "", "text/plain")->status,
              204);
    EXPECT_EQ(m_client->Get("/api/sessao", {{"Cookie", cookie}})->status, 401);
}

// kFailures wrong passwords each get 401 with the message; the next try is refused with 429 and a
// Retry-After.
TEST_F(ServiceTest, PasswordGuessingIsLimitedPerAddress) {
    start();
    for (std::size_t i = 0; i < LoginLimiter::kFailures; ++i) {
        auto res =
            m_client->Post("/entrar", "usuario=maria&senha=errada", "application/x-www-form-urlencoded");
        EXPECT_EQ(res->status, 401);
        EXPECT_NE(res->body.find("Usuário ou senha incorretos."), std::string::npos);
    }
    auto blocked = m_client->Post("/entrar", "usuario=maria&senha=uma+senha+bem+longa",
                                  "application/x-www-form-urlencoded");
    EXPECT_EQ(blocked->status, 429);
    EXPECT_FALSE(blocked->get_header_value("Retry-After").empty());
}

// maxUpload is 4096 and the body 8192 bytes, twice the limit; both upload routes must give an
// answer, and that answer must be 413.
TEST_F(ServiceTest, UploadsAreLimitedInSize) {
    ServiceOptions options;
    options.maxUpload = 4096;
    start(options);
    const auto [cookie, csrf] = login();
    const std::string big(8192, 'x');
    for (const char* path : {"/api/validar", "/api/validar/pdf"}) {
        auto res = m_client->Post(path, {{"Cookie", cookie}, {"X-CSRF-Token", csrf}}, big,
                                  "application/octet-stream");
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 413) << path;
    }
}

// Relative, percent-encoded, doubled-slash and bare file-name paths, with a valid session, must
// end in 404, 400 or 401.
TEST_F(ServiceTest, NoRequestReachesAFileOfTheServer) {
    start();
    const auto [cookie, csrf] = login();
    for (const char* path :
         {"/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd", "/MANAD.USUARIOS", "/api/../MANAD.USUARIOS",
          "/estilo.css/../../MANAD.USUARIOS", "/TALU.INI", "//etc/passwd"}) {
        auto res = m_client->Get(path, {{"Cookie", cookie}});
        ASSERT_TRUE(res) << path;
        EXPECT_TRUE(res->status == 404 || res->status == 400 || res->status == 401)
            << path << " " << res->status;
        // Checking the body as well keeps the test failing if some status were right but a file's
        // contents came back.
        EXPECT_EQ(res->body.find("$argon2id$"), std::string::npos) << path;
        EXPECT_EQ(res->body.find("root:"), std::string::npos) << path;
    }
}

// An installation whose database cannot be opened: the page is told so, without the server's paths.
TEST_F(ServiceTest, AnEntitySearchWithoutTheDatabaseSaysSoAndNamesNoPath) {
    // Both the list and a single entity answer 503 with the fixed message.
    start();
    const auto [cookie, csrf] = login();
    for (const char* path : {"/api/empresas", "/api/empresas/3"}) {
        auto res = m_client->Get(path, {{"Cookie", cookie}});
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 503) << path;
        EXPECT_NE(res->body.find("Não foi possível ler as entidades da base de dados do sistema."),
                  std::string::npos)
            << res->body;
        // m_dir is the test's working folder; the message must not reveal it.
        EXPECT_EQ(res->body.find(m_dir.string()), std::string::npos) << res->body;
    }
}

TEST(ServiceStart, OffTheLoopbackOnlyWithTlsAndUsers) {
    ServiceOptions plain;
    // Default options need neither TLS nor users, even with 0 given.
    EXPECT_EQ(startRefusal(plain, 0), std::nullopt) << "the loopback needs neither";
    ServiceOptions open = plain;
    open.address = "0.0.0.0";
    EXPECT_EQ(
        startRefusal(open, 1),
        "O serviço só atende fora deste computador (0.0.0.0) com TLS: informe Certificado e Chave na seção "
        "[WEB] do MANAD.INI.");
    open.certificate = "c.pem";
    open.key = "k.pem";
    EXPECT_EQ(startRefusal(open, 0),
              "O serviço só atende fora deste computador com usuários cadastrados: use \"manad usuario "
              "adicionar\".");
    EXPECT_EQ(startRefusal(open, 1), std::nullopt);
}

// Makes a one-day self-signed certificate with openssl, with shell-quoted paths, and starts the
// service with it; the login cookie must then carry "; Secure".
TEST_F(ServiceTest, UnderTlsTheCookieIsSecure) {
    const fs::path cert = m_dir / "c.pem", key = m_dir / "k.pem";
    const auto made =
        test::runCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -keyout " +
                         test::shellQuoted(key.string()) + " -out " + test::shellQuoted(cert.string()));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    ServiceOptions options;
    options.certificate = cert;
    options.key = key;
    start(options);
    auto res = m_client->Post("/entrar", "usuario=maria&senha=uma+senha+bem+longa",
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 303);
    EXPECT_NE(res->get_header_value("Set-Cookie").find("; Secure"), std::string::npos);
    // The plain protocol on the TLS port gets nothing.
    httplib::Client plain("127.0.0.1", m_port);
    auto nothing = plain.Get("/");
    EXPECT_TRUE(!nothing || nothing->status != 200);
}

}  // namespace
}  // namespace manad::web
