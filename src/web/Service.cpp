/*
 * Service runs the web front over an httplib server, plain or TLS according to whether a
 * certificate is given. It holds the users, the sessions, a login limiter and a RunDesk, and
 * routes maps the page and API paths onto them. Every request first passes the pre-routing
 * handler, which checks a POST's Origin. For /api/ and /sair it also checks the session cookie,
 * and on non-GET requests the CSRF header, so the handlers below dereference the session
 * unchecked. Construct, bind, then serve, which blocks until stop. Uploads are validated in
 * memory, or handed to a child process of the program for a PDF.
 */
#include "web/Service.h"

#include "common/JsonText.h"
#include "manad/validator/ReportJson.h"
#include "manad/validator/Validator.h"
#include "web/ChildProcess.h"
#include "web/Entities.h"
#include "web/Page.h"

#include <fmt/core.h>
#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace manad::web {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCookie = "manad_sessao";
// The connection pool's size, installed in routes.
constexpr std::size_t kConnectionThreads = 64;

// Counts as this computer: the name localhost, ::1, and any address beginning with "127.". Any
// other address needs TLS and users through startRefusal.
bool loopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "localhost" ||
           address.rfind("127.", 0) == 0;
}

// Skips spaces and semicolons, then compares each pair's start with "manad_sessao=" and returns
// the value up to the next ';'. "a=1; manad_sessao=ab12" gives "ab12". No such cookie gives an
// empty string.
std::string cookieToken(const httplib::Request& req) {
    const std::string cookies = req.get_header_value("Cookie");
    const std::string name = std::string(kCookie) + "=";
    for (std::size_t at = 0; at < cookies.size();) {
        while (at < cookies.size() && (cookies[at] == ' ' || cookies[at] == ';')) ++at;
        const std::size_t end = std::min(cookies.find(';', at), cookies.size());
        if (cookies.compare(at, name.size(), name) == 0)
            return cookies.substr(at + name.size(), end - at - name.size());
        at = end;
    }
    return {};
}

// Compared with sodium_memcmp, so the time taken does not depend on where the texts differ. The
// sizes must match, and an empty header never matches.
bool sameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && !a.empty() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

void json(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body, "application/json; charset=utf-8");
}

// Every refusal has the body {"erro": "..."} with the given status.
void refuse(httplib::Response& res, int status, const char* message) {
    json(res, status, fmt::format("{{\"erro\": {}}}\n", common::jsonQuoted(message)));
}

// Sends a file of the service's own a piece at a time, as it is read: a whole-year file is
// never held. False when it cannot be opened.
bool sendFile(httplib::Response& res, const fs::path& path, const char* type) {
    // The stream is held by a shared_ptr that the provider lambda captures, so it stays open after
    // sendFile returns, for as long as the response is being sent.
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!*file || ec) return false;
    // The provider reads at most 256 KiB from the requested offset. Asked for 1 MiB, it writes 256
    // KiB and the server asks again for the rest. A read that yields nothing returns false and
    // ends the response.
    res.set_content_provider(
        size, type, [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            std::vector<char> piece(std::min<std::size_t>(length, 256u << 10));
            file->seekg(static_cast<std::streamoff>(offset));
            file->read(piece.data(), static_cast<std::streamsize>(piece.size()));
            return file->gcount() > 0 && sink.write(piece.data(), static_cast<std::size_t>(file->gcount()));
        });
    res.set_header("Content-Disposition",
                   fmt::format("attachment; filename=\"{}\"", path.filename().string()));
    return true;
}

// The uploaded file's name as the page sends it (percent-encoded), reduced to what a report
// may print: the last part of a path, no control characters, at most 100 characters. It is
// only ever printed, never used as a path.
std::string shownFileName(const std::string& sent) {
    // Decoded from percent-encoding, and then only the part after the last '/' or '\' is kept.
    std::string name = httplib::detail::decode_url(sent, false);
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    std::erase_if(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    // Counts UTF-8 characters, not bytes: each step passes a byte and any continuation bytes
    // (10xxxxxx) after it, so the cut never splits a character. A 150-character name keeps its
    // first 100.
    std::size_t cut = 0, characters = 0;
    while (cut < name.size() && characters < 100) {
        ++cut;
        while (cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80) ++cut;
        ++characters;
    }
    name.resize(cut);
    // A name that is empty after cleaning prints as "arquivo enviado".
    return name.empty() ? "arquivo enviado" : name;
}

}  // namespace

// Loopback addresses need nothing. Any other address needs both a certificate and a key, and then
// at least one registered user. The result is the message to show, or nullopt to start.
std::optional<std::string> startRefusal(const ServiceOptions& o, std::size_t users) {
    if (loopback(o.address)) return std::nullopt;
    if (o.certificate.empty() || o.key.empty()) {
        return fmt::format(
            "O serviço só atende fora deste computador ({}) com TLS: informe Certificado e Chave na seção "
            "[WEB] do "
            "MANAD.INI.",
            o.address);
    }
    if (users == 0) {
        return "O serviço só atende fora deste computador com usuários cadastrados: use \"manad usuario "
               "adicionar\".";
    }
    return std::nullopt;
}

// The users come from the configuration folder. The runs folder defaults to
// configFolder/MANAD-WEB, and the report program to ownProgram(). The routes are registered last,
// once m_runs exists.
Service::Service(ServiceOptions options)
    : m_options(std::move(options)), m_users(UserStore::fileIn(m_options.configFolder)) {
    if (!m_options.certificate.empty()) {
        auto tls = std::make_unique<httplib::SSLServer>(m_options.certificate.c_str(), m_options.key.c_str());
        // A certificate or key that cannot be loaded stops construction with an exception naming
        // both files.
        if (!tls->is_valid()) {
            throw std::runtime_error(
                fmt::format("não foi possível carregar o certificado \"{}\" e a chave \"{}\"",
                            m_options.certificate.string(), m_options.key.string()));
        }
        m_server = std::move(tls);
    } else {
        m_server = std::make_unique<httplib::Server>();
    }
    RunDesk::Options runs;
    runs.configFolder = m_options.configFolder;
    runs.runsFolder =
        m_options.runsFolder.empty() ? m_options.configFolder / "MANAD-WEB" : m_options.runsFolder;
    runs.keep = m_options.keepRuns;
    if (m_options.program.empty()) m_options.program = ownProgram();
    runs.program = m_options.program;
    runs.reportLimit = m_options.reportLimit;
    m_runs = std::make_unique<RunDesk>(runs);
    routes();
}

// The server stops before the runs it may be answering about.
Service::~Service() {
    m_server.reset();
    m_runs.reset();
}

int Service::bind() {
    // Port 0 lets the system choose and returns the port chosen. A fixed port returns itself, or
    // -1 when it cannot be bound.
    if (m_options.port == 0) return m_server->bind_to_any_port(m_options.address);
    return m_server->bind_to_port(m_options.address, m_options.port) ? m_options.port : -1;
}

// Blocks, answering requests until stop is called.
bool Service::serve() {
    return m_server->listen_after_bind();
}

void Service::stop() {
    m_server->stop();
}

void Service::routes() {
    httplib::Server& s = *m_server;
    const bool tls = !m_options.certificate.empty();
    // A browser keeps its connection open between the page's polls, and an open connection
    // holds one of the pool's threads: a pool sized for the cores (8 here) kept the twenty
    // clients of the load benchmark waiting up to 10 s for an answer. Sized for an office;
    // the threads wait on sockets and cost no CPU.
    s.new_task_queue = [] { return new httplib::ThreadPool(kConnectionThreads); };
    // Bodies larger than maxUpload are refused by httplib before any handler, which bounds the
    // in-memory uploads below.
    s.set_payload_max_length(m_options.maxUpload);
    // Added to every response, the refusals included.
    s.set_default_headers({
        {"Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'; form-action 'self'"},
        {"X-Content-Type-Options", "nosniff"},
        {"X-Frame-Options", "DENY"},
        // Not "no-referrer": under it a browser sends "Origin: null" with the page's own form
        // posts, which the origin check must refuse, and nobody could log in.
        {"Referrer-Policy", "same-origin"},
        {"Cache-Control", "no-store"},
    });

    // Every request passes here first: a request from another site, one without a session where
    // one is needed, one that changes something without the session's CSRF token stop here.
    s.set_pre_routing_handler([this, tls](const httplib::Request& req, httplib::Response& res) {
        using Result = httplib::Server::HandlerResponse;
        if (req.method == "POST" && req.has_header("Origin")) {
            const std::string expected = (tls ? "https://" : "http://") + req.get_header_value("Host");
            if (req.get_header_value("Origin") != expected) {
                refuse(res, 403, "origem não permitida");
                return Result::Handled;
            }
        }
        // Only /api/ paths and /sair need a session; the page, its script, its style and /entrar
        // pass without one.
        const bool needsSession = req.path.rfind("/api/", 0) == 0 || req.path == "/sair";
        if (!needsSession) return Result::Unhandled;
        const auto session = m_sessions.find(cookieToken(req));
        if (!session) {
            refuse(res, 401, "sessão inexistente ou expirada: entre de novo");
            return Result::Handled;
        }
        // GETs skip the token. Any other method must carry X-CSRF-Token equal to the session's
        // csrf, which the page gets from /api/sessao.
        if (req.method != "GET" && !sameSecret(req.get_header_value("X-CSRF-Token"), session->csrf)) {
            refuse(res, 403, "pedido sem o código de segurança da sessão");
            return Result::Handled;
        }
        return Result::Unhandled;
    });

    s.Get("/", [this](const httplib::Request& req, httplib::Response& res) {
        // The same path gives the application page or the login page, according to whether the
        // cookie names a session.
        res.set_content(m_sessions.find(cookieToken(req)) ? kAppPage : kLoginPage,
                        "text/html; charset=utf-8");
    });
    s.Get("/pagina.js", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kScript, "text/javascript; charset=utf-8");
    });
    s.Get("/estilo.css", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kStyle, "text/css; charset=utf-8");
    });

    s.Post("/entrar", [this, tls](const httplib::Request& req, httplib::Response& res) {
        // The limiter counts by remote address. A nonzero wait answers 429 with Retry-After,
        // without checking the password.
        if (const int wait = m_limiter.retryAfter(req.remote_addr)) {
            res.set_header("Retry-After", std::to_string(wait));
            refuse(res, 429, "tentativas demais: aguarde um minuto");
            return;
        }
        const std::string user = req.get_param_value("usuario");
        // A failed login counts against the address and returns the login page with status 401 and
        // an alert paragraph inserted right after its heading.
        if (!m_users.verify(user, req.get_param_value("senha"))) {
            m_limiter.failed(req.remote_addr);
            res.status = 401;
            std::string page = kLoginPage;
            const std::string heading = "<h2>Entrar</h2>";
            page.insert(page.find(heading) + heading.size(),
                        "\n<p class=\"erro\" role=\"alert\">Usuário ou senha incorretos.</p>");
            res.set_content(page, "text/html; charset=utf-8");
            return;
        }
        m_limiter.succeeded(req.remote_addr);
        // The token goes only into the cookie, HttpOnly and SameSite=Strict, and Secure under TLS.
        // The 303 makes the browser GET "/", which now serves the application page.
        const std::string token = m_sessions.open(user);
        res.set_header("Set-Cookie", fmt::format("{}={}; Path=/; HttpOnly; SameSite=Strict{}", kCookie, token,
                                                 tls ? "; Secure" : ""));
        res.set_redirect("/", 303);
    });

    s.Post("/sair", [this, tls](const httplib::Request& req, httplib::Response& res) {
        // Closes the session and expires the cookie with Max-Age=0, answering 204 with no body.
        m_sessions.close(cookieToken(req));
        res.set_header("Set-Cookie", fmt::format("{}=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict{}",
                                                 kCookie, tls ? "; Secure" : ""));
        res.status = 204;
    });

    s.Get("/api/sessao", [this](const httplib::Request& req, httplib::Response& res) {
        // The session is dereferenced directly because the pre-routing handler has already refused
        // requests without one.
        const auto session = m_sessions.find(cookieToken(req));
        json(res, 200,
             fmt::format("{{\"usuario\": {}, \"csrf\": {}}}\n", common::jsonQuoted(session->user),
                         common::jsonQuoted(session->csrf)));
    });

    s.Get("/api/parametros", [this](const httplib::Request&, httplib::Response& res) {
        json(res, 200, m_runs->rememberedJson());
    });

    // The entity search: the window's statements, the typed code bound as a parameter.
    s.Get("/api/empresas", [this](const httplib::Request&, httplib::Response& res) {
        try {
            json(res, 200, entitiesJson(m_options.configFolder));
        } catch (const EntityLookupError& e) {
            refuse(res, 503, e.what());
        }
    });

    // Only codes of 1 to 18 digits reach entityJson. No entity gives 404 and a failed lookup gives
    // 503.
    s.Get(R"(/api/empresas/([0-9]{1,18}))", [this](const httplib::Request& req, httplib::Response& res) {
        try {
            if (const auto entity = entityJson(m_options.configFolder, req.matches[1].str()))
                json(res, 200, *entity);
            else
                refuse(res, 404, "Entidade não encontrada.");
        } catch (const EntityLookupError& e) {
            refuse(res, 503, e.what());
        }
    });

    // A run's id is the only name the page gives; its files are the service's own.
    s.Post("/api/gerar", [this](const httplib::Request& req, httplib::Response& res) {
        const auto session = m_sessions.find(cookieToken(req));
        RunRequest request;
        const std::string option = req.get_param_value("opcao");
        // Only "0", "1" or "2" pass, so option[0] - '0' is always 0 to 2.
        if (option != "0" && option != "1" && option != "2") {
            refuse(res, 400, "Escolha o arquivo a gerar (opção 0, 1 ou 2).");
            return;
        }
        request.option = option[0] - '0';
        request.referencia = req.get_param_value("referencia");
        request.ibge = req.get_param_value("ibge");
        request.empresa = req.get_param_value("empresa");
        request.nome = req.get_param_value("nome");
        // A run in progress yields an empty id and the refusal text, answered 409. A new run
        // answers 201 with its id.
        const RunDesk::Started started = m_runs->start(session->user, request);
        if (started.id.empty()) {
            refuse(res, 409, started.refusal.c_str());
            return;
        }
        json(res, 201, fmt::format("{{\"id\": {}}}\n", common::jsonQuoted(started.id)));
    });

    // Only 32 lowercase hex digits match, the shape newId makes; any other path never reaches the
    // desk.
    s.Get(R"(/api/execucoes/([0-9a-f]{32}))", [this](const httplib::Request& req, httplib::Response& res) {
        const auto session = m_sessions.find(cookieToken(req));
        if (const auto status = m_runs->statusJson(session->user, req.matches[1]))
            json(res, 200, *status);
        else
            refuse(res, 404, "execução não encontrada");
    });

    s.Post(R"(/api/execucoes/([0-9a-f]{32})/cancelar)",
           [this](const httplib::Request& req, httplib::Response& res) {
               const auto session = m_sessions.find(cookieToken(req));
               if (m_runs->cancel(session->user, req.matches[1]))
                   res.status = 204;
               else
                   refuse(res, 404, "execução não encontrada");
           });

    s.Get(R"(/api/execucoes/([0-9a-f]{32})/(manad|erros))",
          [this](const httplib::Request& req, httplib::Response& res) {
              const auto session = m_sessions.find(cookieToken(req));
              // The route's second group chooses between the MANAD file and the log.
              const RunFile which = req.matches[2] == "manad" ? RunFile::Manad : RunFile::Log;
              const auto path = m_runs->file(session->user, req.matches[1], which);
              // The MANAD file is in Windows-1252; the log, as the command writes it, in UTF-8.
              if (!path || !sendFile(res, *path,
                                     which == RunFile::Manad ? "text/plain; charset=windows-1252"
                                                             : "text/plain; charset=utf-8"))
                  refuse(res, 404, "arquivo não encontrado");
          });

    // The inconsistency report as the window prints it, printed on the first request.
    s.Get(R"(/api/execucoes/([0-9a-f]{32})/relatorio)",
          [this](const httplib::Request& req, httplib::Response& res) {
              const auto session = m_sessions.find(cookieToken(req));
              // An empty path means the desk refused, and its own status and reason are sent back.
              const ReportAnswer report = m_runs->report(session->user, req.matches[1]);
              if (report.path.empty())
                  refuse(res, report.status, report.error.c_str());
              else if (!sendFile(res, report.path, "application/pdf"))
                  refuse(res, 404, "arquivo não encontrado");
          });

    // The upload is read by the validator only: it is never stored or named on the server.
    s.Post("/api/validar", [](const httplib::Request& req, httplib::Response& res) {
        // The whole body is fed at once from memory, its size bounded by maxUpload.
        validator::Validator v;
        v.feed(req.body);
        json(res, 200, validator::validationJson(v.finish()) + "\n");
    });

    // The validator's reports of an uploaded file in PDF: the child validates the upload from
    // its standard input and prints into a folder of the service's own, removed once read.
    s.Post("/api/validar/pdf", [this](const httplib::Request& req, httplib::Response& res) {
        const fs::path folder = m_runs->scratchFolder();
        const fs::path pdf = folder / "validacao.pdf";
        // "-" makes the child read the upload from its standard input. The cleaned name is passed
        // only to be printed in the report.
        const ChildResult child =
            runChild(m_options.program,
                     {"validar", "-", "--pdf", pdf.string(),
                      "--nome=" + shownFileName(req.get_header_value("X-Nome-Arquivo"))},
                     req.body, m_options.reportLimit);
        std::string body;
        // The PDF is read only when the child exited with 0, 1 or 2 and the file opens.
        if (std::ifstream in{pdf, std::ios::binary}; in && child.exitCode >= 0 && child.exitCode <= 2)
            body.assign(std::istreambuf_iterator<char>(in), {});
        std::error_code ec;
        // The folder is removed whether or not a PDF was read; the body already holds its
        // contents.
        fs::remove_all(folder, ec);
        // No PDF answers 503 after a timeout and 500 otherwise, with the cause logged to stderr.
        if (body.empty()) {
            fmt::print(stderr, "manad servir: o relatório de validação não foi gravado ({})\n",
                       child.timedOut             ? "tempo esgotado"
                       : child.startError.empty() ? "saída " + std::to_string(child.exitCode)
                                                  : child.startError);
            refuse(res, child.timedOut ? 503 : 500,
                   child.timedOut
                       ? "O relatório PDF demorou demais para ser gerado. Tente de novo mais tarde."
                       : "Não foi possível gerar o relatório PDF.");
            return;
        }
        res.set_content(body, "application/pdf");
        res.set_header("Content-Disposition", "attachment; filename=\"validacao.pdf\"");
    });
}

}  // namespace manad::web
