#pragma once
// The service's generation runs: one at a time per installation, each in a folder of the
// service's own, seen and downloaded only by the user who started it.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace manad::web {

// What the page sends, as typed (UTF-8).
struct RunRequest {
    int option = 0;
    std::string referencia;  // "00" to "12"
    std::string ibge;
    std::string empresa;
    std::string nome;  // the entity's name beside its code, only remembered
};

// A run's files the page offers for download.
enum class RunFile { Manad, Log };

// The answer to a request for a run's inconsistency report in PDF: the file, or the status
// and the reason (Portuguese) why there is none.
struct ReportAnswer {
    std::filesystem::path path;
    int status = 200;
    std::string error;
};

class WebRun;

class RunDesk {
public:
    struct Options {
        std::filesystem::path configFolder;  // TALU.INI and MANAD.INI
        std::filesystem::path runsFolder;    // one folder per run, and the runs' log
        std::chrono::hours keep{24};         // a run's folder is removed after this
        std::filesystem::path program;       // the `manad` that prints the PDF reports
        std::chrono::milliseconds reportLimit{std::chrono::minutes(2)};  // a report's printing time
    };

    explicit RunDesk(Options options);
    // Asks a run in progress to stop now and waits for it.
    ~RunDesk();
    RunDesk(const RunDesk&) = delete;
    RunDesk& operator=(const RunDesk&) = delete;

    struct Started {
        std::string id;       // the new run's, when it started
        std::string refusal;  // why not (Portuguese), when another run is in progress
    };
    Started start(const std::string& user, const RunRequest& request);

    // The run as JSON (rows, gauges, closing message, files): nullopt when there is no such
    // run or it is another user's, which the service answers as not found.
    std::optional<std::string> statusJson(const std::string& user, const std::string& id) const;
    // Asks the user's run to stop at the next register, as the window's "Cancelar" does.
    bool cancel(const std::string& user, const std::string& id);
    // The path of a finished run's file, when it exists and the run is the user's.
    std::optional<std::filesystem::path> file(const std::string& user, const std::string& id,
                                              RunFile which) const;

    // The user's finished run's inconsistency report in PDF, printed by a child process on the
    // first request and kept in the run's folder for the next ones.
    ReportAnswer report(const std::string& user, const std::string& id) const;

    // A new empty folder of the service's own (mode 0700 through the runs' folder) for a
    // request's passing files; the caller removes it.
    std::filesystem::path scratchFolder() const;

    // The remembered parameters of the installation (SRPPARAM.ini) as JSON, for the form.
    std::string rememberedJson() const;

private:
    std::shared_ptr<WebRun> find(const std::string& user, const std::string& id) const;
    void removeOldRuns();

    Options m_options;
    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<WebRun>> m_runs;  // by id
    std::shared_ptr<WebRun> m_current;
};

}  // namespace manad::web
