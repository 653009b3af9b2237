/*
 * RunDesk starts generation runs, each on its own thread, and allows only one to be running at a
 * time. Each run is a shared WebRun: the run's observer writes into it and the page's requests
 * read it, both under the WebRun's mutex. start refuses while the current run is still running.
 * Otherwise it joins the last run's thread, prunes old folders, and makes an id and a folder for
 * `work`. `work` opens the database, builds the inputs, executes the Run, writes the log and calls
 * finish. Every lookup goes through find, so only the user who started a run sees it. The PDF
 * report is printed once by a child process and reused.
 */
#include "web/RunDesk.h"

#include "common/JsonText.h"
#include "data/config/SuiteConfig.h"
#include "front/ErrorMessages.h"
#include "front/FileOptions.h"
#include "front/IniParameterStore.h"
#include "front/InstallationSettings.h"
#include "front/ReferenceRows.h"
#include "front/SuiteDatabase.h"
#include "front/SuiteFiles.h"
#include "manad/Encoding.h"
#include "manad/Observer.h"
#include "manad/Run.h"
#include "manad/SettingsFile.h"
#include "web/ChildProcess.h"

#include <fmt/core.h>
#include <malloc.h>
#include <sodium.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <thread>
#include <vector>

namespace manad::web {

namespace fs = std::filesystem;

namespace {

// Sixteen random bytes from libsodium, written as two lowercase hex digits each: 32 characters,
// the only shape the service's run routes accept.
std::string newId() {
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    std::string id;
    for (const unsigned char b : bytes) id += fmt::format("{:02x}", b);
    return id;
}

// Local time through strftime into a 32-byte buffer; the format used here, "%d/%m/%Y %H:%M:%S",
// gives 19 characters, such as "05/03/2024 14:07:09". localtime_r fills the caller's struct, so
// run threads do not share a static result.
std::string now(const char* format) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Names written into the status JSON's "resultado" and into the runs' log; a value outside the
// enum falls back to "falhou".
const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Success:
            return "sucesso";
        case Outcome::WithErrors:
            return "com_erros";
        case Outcome::NothingExported:
            return "nada_exportado";
        case Outcome::Cancelled:
            return "cancelada";
        case Outcome::Refused:
            return "recusada";
        case Outcome::Failed:
            return "falhou";
    }
    return "falhou";
}

// The page's field a refusal asks to correct (the output file is the service's own).
const char* fieldOf(Focus focus) {
    switch (focus) {
        case Focus::Reference:
            return "referencia";
        case Focus::IbgeCode:
            return "ibge";
        case Focus::Entity:
            return "empresa";
        case Focus::OutputFile:
        case Focus::None:
            return "";
    }
    return "";
}

// The page's "icone" names; None, like a value outside the enum, gives an empty string.
const char* iconName(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return "informacao";
        case MessageIcon::Warning:
            return "aviso";
        case MessageIcon::Error:
            return "erro";
        case MessageIcon::None:
            return "";
    }
    return "";
}

// Remembers the run's inputs as the window does, but keeps the output path the window
// remembers: the service's own folder means nothing at a workstation.
class KeepPathStore : public ParameterStore {
public:
    explicit KeepPathStore(const config::SuiteConfig& suite) : m_store(suite) {}
    // Copies the parameters and puts back the caminho already stored before saving. The form's
    // entity, name, reference and code are remembered, but the run's path under the service's
    // folder is not.
    void save(const RememberedParameters& parameters) override {
        RememberedParameters kept = parameters;
        kept.caminho = m_store.load().caminho;
        m_store.save(kept);
    }

private:
    // The installation's INI store; both the load of the kept path and the save go through this
    // one object.
    front::IniParameterStore m_store;
};

// The text when it is made of digits only, else `otherwise`: what reaches a file name never
// carries a separator or a dot.
std::string digitsOr(const std::string& text, const char* otherwise) {
    // Accepts 1 to 8 ASCII digits only. digitsOr("2013", "exercicio") gives "2013", while "",
    // "20/3" or "123456789" give the fallback.
    const bool digits = !text.empty() && text.size() <= 8 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? text : otherwise;
}

// A suite configuration rooted at the given folder, every other option as SuiteConfigOptions
// leaves it.
config::SuiteConfig suiteIn(const fs::path& folder) {
    config::SuiteConfigOptions options;
    options.programFolder = folder.string();
    return config::SuiteConfig(options);
}

}  // namespace

// One run: what its observer heard, kept for the page to read while the run goes on.
class WebRun : public RunObserver {
public:
    // `started` is stamped here, under start's lock; the status JSON, the refusal of a second run
    // and the runs' log all show it.
    WebRun(std::string id, std::string user, RunRequest request, fs::path folder)
        : id(std::move(id)),
          user(std::move(user)),
          request(std::move(request)),
          folder(std::move(folder)),
          started(now("%d/%m/%Y %H:%M:%S")) {}

    const std::string id;
    const std::string user;
    const RunRequest request;
    const fs::path folder;
    const std::string started;
    std::string baseName;  // "MANAD-2013-00", once the exercise is known
    // Joined by start, removeOldRuns or the destructor, whichever reaches the ended run first;
    // destroying a joinable std::thread would end the program.
    std::thread thread;
    // The inconsistency report's letterhead (UTF-8), read from the installation record while
    // the run has the database: the child that prints it must not open the database, which an
    // embedded engine lets one process hold at a time.
    std::string nome, endereco, cnpj, exercicio;
    std::mutex reportMutex;  // one child at a time prints the run's report

    // Clearing the rows makes a status read show only this execution's registers.
    void runStarted() override {
        const std::lock_guard lock(m_mutex);
        m_rows.clear();
    }
    // Each register appends its row and resets the register gauge, so the page's "registro" bar
    // starts from zero for it.
    void registerStarted(const StatusRow& row) override {
        const std::lock_guard lock(m_mutex);
        m_rows.push_back(row);
        m_part = {0, 0};
    }
    // Replaces the last row, the one registerStarted appended. If none was appended, the row is
    // added instead, so an ended register always shows.
    void registerEnded(const StatusRow& row, const std::string&) override {
        const std::lock_guard lock(m_mutex);
        if (m_rows.empty())
            m_rows.push_back(row);
        else
            m_rows.back() = row;
    }
    // An index outside the rows is ignored rather than growing the list.
    void registerRevised(std::size_t index, const StatusRow& row) override {
        const std::lock_guard lock(m_mutex);
        if (index < m_rows.size()) m_rows[index] = row;
    }
    void registerProgress(std::size_t position, std::size_t maximum) override {
        const std::lock_guard lock(m_mutex);
        m_part = {position, maximum};
    }
    void runProgress(std::size_t position, std::size_t maximum) override {
        const std::lock_guard lock(m_mutex);
        m_total = {position, maximum};
    }
    void notice(const std::string& text) override {
        const std::lock_guard lock(m_mutex);
        m_notices.push_back(text);
    }
    // Keeps the closing message and zeroes both gauges; m_running stays true until finish, so no
    // file is offered yet.
    void runEnded(const RunEnd& end) override {
        const std::lock_guard lock(m_mutex);
        m_end = end;
        m_part = {0, 0};
        m_total = {0, 0};
    }

    // Ends a run that could not start (the database, the configuration).
    void fail(const std::string& title, const std::string& message) {
        const std::lock_guard lock(m_mutex);
        m_end = RunEnd{Outcome::Failed, message, title, MessageIcon::Error, Focus::None};
    }
    // Called last by work, after the files are written. Only from here does running() turn false
    // and has() answer, so a download is never offered for a file still being written.
    void finish(bool manad, bool log, std::size_t errors, std::size_t warnings) {
        const std::lock_guard lock(m_mutex);
        m_hasManad = manad;
        m_hasLog = log;
        m_validationErrors = errors;
        m_validationWarnings = warnings;
        m_running = false;
    }
    bool running() const {
        const std::lock_guard lock(m_mutex);
        return m_running;
    }
    // False while the run goes on, whatever the flags say.
    bool has(RunFile which) const {
        const std::lock_guard lock(m_mutex);
        return !m_running && (which == RunFile::Manad ? m_hasManad : m_hasLog);
    }
    std::optional<RunEnd> end() const {
        const std::lock_guard lock(m_mutex);
        return m_end;
    }

    // The run in progress hears "Cancelar" at its next register; one asked before it exists
    // stops it before it touches the file.
    void attach(Run* run) {
        const std::lock_guard lock(m_mutex);
        m_run = run;
        if (run && m_cancelAsked) run->requestCancel();
    }
    void cancel() {
        const std::lock_guard lock(m_mutex);
        m_cancelAsked = true;
        if (m_run) m_run->requestCancel();
    }
    // The destructor's path: it marks the cancel as asked, as cancel does, but calls
    // Run::interrupt instead of requestCancel.
    void interrupt() {
        const std::lock_guard lock(m_mutex);
        m_cancelAsked = true;
        if (m_run) m_run->interrupt();
    }

    // Builds the JSON by hand. Every free text goes through jsonQuoted; the enum names come from
    // the fixed tables above and are placed between plain quotes. "fim" appears once an end is
    // known, and "validacao" with "arquivos" only after finish.
    std::string json() const {
        const std::lock_guard lock(m_mutex);
        using common::jsonQuoted;
        std::string out = fmt::format(
            "{{\"id\": {}, \"usuario\": {}, \"inicio\": {}, \"andamento\": {}, "
            "\"total\": {{\"posicao\": {}, \"maximo\": {}}}, \"registro\": {{\"posicao\": {}, \"maximo\": "
            "{}}}, "
            "\"linhas\": [",
            jsonQuoted(id), jsonQuoted(user), jsonQuoted(started), m_running ? "true" : "false",
            m_total.first, m_total.second, m_part.first, m_part.second);
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            const StatusRow& r = m_rows[i];
            out += fmt::format(
                "{}{{\"descricao\": {}, \"imagem\": {}, \"terminado\": {}, \"linhas\": {}, \"data\": {}, "
                "\"erros\": {}, "
                "\"situacao\": {}}}",
                i ? ", " : "", jsonQuoted(r.caption), r.imageIndex, r.finished ? "true" : "false",
                jsonQuoted(r.lines), jsonQuoted(r.date), jsonQuoted(r.errors), jsonQuoted(r.status));
        }
        out += "], \"avisos\": [";
        for (std::size_t i = 0; i < m_notices.size(); ++i) out += (i ? ", " : "") + jsonQuoted(m_notices[i]);
        out += "]";
        if (m_end) {
            out += fmt::format(
                ", \"fim\": {{\"resultado\": \"{}\", \"titulo\": {}, \"mensagem\": {}, \"icone\": \"{}\", "
                "\"campo\": "
                "\"{}\"}}",
                outcomeName(m_end->outcome), jsonQuoted(m_end->title), jsonQuoted(m_end->message),
                iconName(m_end->icon), fieldOf(m_end->focus));
        }
        if (!m_running) {
            out += fmt::format(", \"validacao\": {{\"erros\": {}, \"avisos\": {}}}, \"arquivos\": [",
                               m_validationErrors, m_validationWarnings);
            if (m_hasManad) out += "\"manad\"";
            // "erros" and "relatorio" both come from the one log file, from which report prints
            // the PDF on request. A run with a log and no MANAD file lists "erros", "relatorio".
            if (m_hasLog) out += m_hasManad ? ", \"erros\", \"relatorio\"" : "\"erros\", \"relatorio\"";
            out += "]";
        }
        return out + "}\n";
    }

private:
    // Guards every private member below; mutable so the const readers can lock it.
    mutable std::mutex m_mutex;
    bool m_running = true;
    std::vector<StatusRow> m_rows;
    std::pair<std::size_t, std::size_t> m_total{0, 0}, m_part{0, 0};
    std::vector<std::string> m_notices;
    std::optional<RunEnd> m_end;
    bool m_hasManad = false, m_hasLog = false;
    std::size_t m_validationErrors = 0, m_validationWarnings = 0;
    // Points at the Run on work's stack, and only between the two attach calls.
    Run* m_run = nullptr;
    bool m_cancelAsked = false;
};

namespace {

fs::path pathOf(const WebRun& run, RunFile which) {
    return run.folder / (run.baseName + (which == RunFile::Manad ? ".txt" : ".erros.txt"));
}

// The run itself, on its own thread: the same steps as `manad gerar -c`, the output in the
// run's folder.
void work(WebRun& w, const RunDesk::Options& options) {
    // These stay false and zero when anything throws before the run, so finish then offers no
    // files.
    bool manad = false, log = false;
    std::size_t errors = 0, warnings = 0;
    try {
        const config::SuiteConfig suite = suiteIn(options.configFolder);
        std::vector<std::string> settingsWarnings;
        const connection::NetworkTimeouts timeouts = front::readNetworkTimeouts(suite, &settingsWarnings);
        std::string databasePath;
        // databasePath is filled here and later passed as the run's protected files, together with
        // the suite's own.
        const auto database = front::openSuiteDatabase(suite, "", timeouts, &databasePath);
        const front::Installation installation = front::readInstallation(*database);
        // Kept in UTF-8 for the report child, which receives it as "--exercicio=".
        w.exercicio = fromCp1252(installation.mexer);
        // Read now, while this thread holds the database. A letterhead that cannot be read leaves
        // the four texts empty and the run goes on.
        try {
            const front::Letterhead letterhead = front::readLetterhead(*database);
            w.nome = fromCp1252(letterhead.name);
            w.endereco = fromCp1252(letterhead.address);
            w.cnpj = fromCp1252(letterhead.cnpj);
        } catch (...) {
            // The window prints empty labels when the record cannot give them.
        }

        RunInputs inputs;
        inputs.option = w.request.option;
        inputs.referencia = front::referenceRow(w.request.referencia);
        inputs.ibge = w.request.ibge;
        inputs.empresa = w.request.empresa;
        inputs.nome = w.request.nome;
        inputs.mexer = fromCp1252(installation.mexer);
        // The mexer "2013" and the reference "00" give "MANAD-2013-00"; a reference such as "../x"
        // gives "MANAD-2013-referencia".
        w.baseName = fmt::format("MANAD-{}-{}", digitsOr(inputs.mexer, "exercicio"),
                                 digitsOr(w.request.referencia, "referencia"));
        inputs.caminho = pathOf(w, RunFile::Manad).string();
        inputs.protectedFiles = front::suiteFiles(suite, databasePath);

        const EngineSettings settings = front::installationSettings(suite, &settingsWarnings);
        // Warnings from both settings reads reach the page as notices prefixed with the settings
        // file's name.
        for (const auto& text : settingsWarnings) w.notice(fmt::format("{}: {}", kSettingsFileName, text));

        // Saves the run's inputs through KeepPathStore, so the installation's stored output path
        // is left as it was.
        KeepPathStore parameters(suite);
        Run run(*database, w, parameters, settings);
        w.attach(&run);
        // A failing execute is swallowed here, so the validation counts and the files below are
        // still read and finish is still reached.
        try {
            run.execute(inputs);
        } catch (...) {
            // The observer has the translated message (runEnded(Failed)).
        }
        // Detached before `run` leaves scope, so cancel and interrupt never reach it afterwards.
        w.attach(nullptr);
        errors = run.validation().errors();
        warnings = run.validation().warnings();
        // Decided by the file's presence: a cancelled or failed run that wrote nothing offers no
        // MANAD file.
        manad = fs::exists(pathOf(w, RunFile::Manad));
        // The log is written only when the counters saw an error or validation found warnings.
        // `log` is true only if the flush succeeded, and has(Log) and report depend on it.
        if (run.counters().houveErro || warnings) {
            std::ofstream out(pathOf(w, RunFile::Log), std::ios::binary | std::ios::trunc);
            for (const auto& line : run.log()) out << line << '\n';
            log = static_cast<bool>(out.flush());
        }
    } catch (const front::DatabaseNotFound& e) {
        w.fail("Erro na Base de Dados", e.what());
    } catch (...) {
        const ErrorMessage message = front::suiteErrorMessage(std::current_exception());
        w.fail(message.title, message.text);
    }
    // Reached on every path, failures included, so every run stops counting as running.
    w.finish(manad, log, errors, warnings);
}

// One line per run in the runs' log: when, who, what was asked and how it ended.
void logRun(const fs::path& runsFolder, const WebRun& w) {
    const auto end = w.end();
    // Appends one tab-separated line to execucoes.log in the runs' folder: start, end, user, the
    // request's fields, the outcome and the id. A run with no end recorded logs "falhou".
    std::ofstream out(runsFolder / "execucoes.log", std::ios::binary | std::ios::app);
    out << fmt::format("{}\t{}\t{}\topcao={} referencia={} ibge={} empresa={}\t{}\t{}\n", w.started,
                       now("%d/%m/%Y %H:%M:%S"), w.user, w.request.option, w.request.referencia,
                       w.request.ibge, w.request.empresa, end ? outcomeName(end->outcome) : "falhou", w.id);
}

}  // namespace

// The runs' folder gets owner-only permissions, replacing any mode it had. Run and scratch folders
// beneath it are reachable only through it.
RunDesk::RunDesk(Options options) : m_options(std::move(options)) {
    fs::create_directories(m_options.runsFolder);
    fs::permissions(m_options.runsFolder, fs::perms::owner_all, fs::perm_options::replace);
}

// Takes the whole map under the lock, then interrupts and joins each run with the lock released.
// Requests reaching the desk meanwhile then find nothing, instead of waiting behind the joins.
RunDesk::~RunDesk() {
    std::map<std::string, std::shared_ptr<WebRun>> runs;
    {
        const std::lock_guard lock(m_mutex);
        runs.swap(m_runs);
    }
    for (auto& [id, run] : runs) {
        run->interrupt();
        if (run->thread.joinable()) run->thread.join();
    }
}

RunDesk::Started RunDesk::start(const std::string& user, const RunRequest& request) {
    const std::lock_guard lock(m_mutex);
    // Only m_current is checked: one running run per desk, whoever started it.
    if (m_current && m_current->running()) {
        return {"", fmt::format(
                        "Há uma geração em andamento nesta instalação, iniciada por {} em {}. Aguarde o fim.",
                        m_current->user, m_current->started)};
    }
    // The ended run's thread is joined here, before m_current moves on and before removeOldRuns
    // may drop it from the map.
    if (m_current && m_current->thread.joinable()) m_current->thread.join();
    // Pruning happens under the lock and before the new folder exists, so the new run is never
    // pruned.
    removeOldRuns();

    const std::string id = newId();
    const fs::path folder = m_options.runsFolder / id;
    fs::create_directory(folder);
    auto run = std::make_shared<WebRun>(id, user, request, folder);
    m_runs[id] = run;
    m_current = run;
    // The lambda holds a shared_ptr, so the WebRun outlives its removal from the map while the
    // thread runs. It also captures `this`, which the destructor covers by joining.
    run->thread = std::thread([run, this] {
        work(*run, m_options);
        logRun(m_options.runsFolder, *run);
        // Each run is a thread of its own, and the allocator keeps what a thread freed for the
        // next: the load benchmark saw the service's resident memory climb run after run
        // (124 to 171 MiB over six runs). Handing it back after each run bounds the service's
        // memory by one run's.
        malloc_trim(0);
    });
    return {id, ""};
}

// A run of another user answers exactly as a missing one, so ids reveal nothing across users.
std::shared_ptr<WebRun> RunDesk::find(const std::string& user, const std::string& id) const {
    const std::lock_guard lock(m_mutex);
    const auto it = m_runs.find(id);
    if (it == m_runs.end() || it->second->user != user) return nullptr;
    return it->second;
}

std::optional<std::string> RunDesk::statusJson(const std::string& user, const std::string& id) const {
    const auto run = find(user, id);
    if (!run) return std::nullopt;
    return run->json();
}

bool RunDesk::cancel(const std::string& user, const std::string& id) {
    const auto run = find(user, id);
    if (!run) return false;
    run->cancel();
    return true;
}

// nullopt too while the run is still going, through has().
std::optional<fs::path> RunDesk::file(const std::string& user, const std::string& id, RunFile which) const {
    const auto run = find(user, id);
    if (!run || !run->has(which)) return std::nullopt;
    return pathOf(*run, which);
}

ReportAnswer RunDesk::report(const std::string& user, const std::string& id) const {
    const auto run = find(user, id);
    // Checked in order: unknown run 404, running 409, no log 404; only then is a child started.
    if (!run) return {{}, 404, "execução não encontrada"};
    if (run->running()) {
        return {
            {},
            409,
            "A geração ainda está em andamento: o relatório de inconsistências estará disponível quando ela "
            "terminar."};
    }
    if (!run->has(RunFile::Log)) return {{}, 404, "Esta geração não registrou inconsistências."};

    // A second request for the same run waits here for the first child, then finds the finished
    // PDF below.
    const std::lock_guard lock(run->reportMutex);
    const fs::path pdf = run->folder / (run->baseName + ".inconsistencias.pdf");
    if (fs::exists(pdf)) return {pdf, 200, {}};
    // Printed under another name and renamed when whole: a child killed half-way leaves no
    // report that a later request would serve.
    const fs::path partial = run->folder / "relatorio.pdf.parcial";
    // The letterhead goes as arguments because the child must not open the database. It gets no
    // standard input and is limited to reportLimit.
    const ChildResult child = runChild(
        m_options.program,
        {"relatorio", pathOf(*run, RunFile::Log).string(), "--pdf", partial.string(), "--nome=" + run->nome,
         "--endereco=" + run->endereco, "--cnpj=" + run->cnpj, "--exercicio=" + run->exercicio},
        {}, m_options.reportLimit);
    std::error_code ec;
    // Only a zero exit that left the partial file counts. A failed rename falls through to
    // removing the partial file and answering 500.
    if (child.exitCode == 0 && fs::exists(partial, ec)) {
        fs::rename(partial, pdf, ec);
        if (!ec) return {pdf, 200, {}};
    }
    fs::remove(partial, ec);
    // A timeout is logged with the limit in whole seconds and answered 503, so the page asks to
    // try later.
    if (child.timedOut) {
        fmt::print(stderr, "manad servir: o relatório da execução {} passou de {} s e foi interrompido\n", id,
                   std::chrono::duration_cast<std::chrono::seconds>(m_options.reportLimit).count());
        return {{}, 503, "O relatório PDF demorou demais para ser gerado. Tente de novo mais tarde."};
    }
    // Shows "saída N" when the child ran and exited with N, else the reason it could not start.
    fmt::print(stderr, "manad servir: o relatório da execução {} não foi gravado ({}{})\n", id,
               child.startError.empty() ? "saída " : "",
               child.startError.empty() ? std::to_string(child.exitCode) : child.startError);
    return {{}, 500, "Não foi possível gerar o relatório PDF."};
}

fs::path RunDesk::scratchFolder() const {
    // The "validacao-" prefix never matches a run id. removeOldRuns removes any leftover like any
    // other directory older than keep.
    const fs::path folder = m_options.runsFolder / ("validacao-" + newId());
    fs::create_directory(folder);
    return folder;
}

std::string RunDesk::rememberedJson() const {
    RememberedParameters p;
    // A missing file or an unusable folder leaves every field empty, while the reference rows and
    // file options are always sent.
    try {
        const config::SuiteConfig suite = suiteIn(m_options.configFolder);
        p = front::IniParameterStore(suite).load();
    } catch (...) {
        // Nothing remembered yet, or a working folder that cannot be made: an empty form.
    }
    using common::jsonQuoted;
    std::string rows;
    for (const auto& row : front::referenceRows()) rows += (rows.empty() ? "" : ", ") + jsonQuoted(row);
    std::string options;
    for (const auto label : front::kFileOptionLabels)
        options += (options.empty() ? "" : ", ") + jsonQuoted(label);
    return fmt::format(
        "{{\"empresa\": {}, \"nome\": {}, \"referencia\": {}, \"ibge\": {}, \"referencias\": [{}], "
        "\"opcoes\": [{}]}}\n",
        jsonQuoted(p.empresa), jsonQuoted(p.nome), jsonQuoted(p.referencia), jsonQuoted(p.ibge), rows,
        options);
}

// Folders of runs older than the time to keep them, the one in progress apart. Called with the
// mutex held.
void RunDesk::removeOldRuns() {
    // With keep at 24 hours, a folder last written 30 hours ago is removed and one written 2 hours
    // ago stays.
    const auto limit = fs::file_time_type::clock::now() - m_options.keep;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(m_options.runsFolder, ec)) {
        if (!entry.is_directory(ec) || entry.last_write_time(ec) > limit) continue;
        const std::string id = entry.path().filename().string();
        const auto it = m_runs.find(id);
        // A running run is skipped. A finished one is joined and dropped from the map before its
        // folder goes. Folders the map does not know, such as scratch ones, are removed directly.
        if (it != m_runs.end()) {
            if (it->second->running()) continue;
            if (it->second->thread.joinable()) it->second->thread.join();
            m_runs.erase(it);
        }
        fs::remove_all(entry.path(), ec);
    }
}

}  // namespace manad::web
