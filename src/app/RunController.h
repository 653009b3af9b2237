#pragma once
// A generation run on a worker thread. The engine's observer calls arrive on that thread and
// are handed to the GUI thread as queued signals, so the window never waits for the run.

#include "data/api/Database.h"
#include "manad/Observer.h"
#include "manad/Parameters.h"
#include "manad/Run.h"
#include "manad/Settings.h"

#include <QObject>
#include <QStringList>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

Q_DECLARE_METATYPE(manad::StatusRow)
Q_DECLARE_METATYPE(manad::RunEnd)
Q_DECLARE_METATYPE(std::exception_ptr)

namespace manad::app {

// What the validator found in the file a run wrote.
struct ValidationTotals {
    std::size_t errors = 0;
    std::size_t warnings = 0;
};

class RunController : public QObject {
    Q_OBJECT

public:
    // Work on the worker thread once the engine has ended a run and before the window hears of
    // the end (the payroll's merge into the written file): it may change the end and the
    // totals (none when no whole file was validated). It must not touch the window.
    using AfterRun = std::function<void(RunEnd& end, std::optional<ValidationTotals>& totals)>;

    // database and parameters must outlive the controller; the worker is the only user of
    // database while a run goes on.
    RunController(db::Database& database, ParameterStore& parameters, QObject* parent = nullptr);
    // Waits for a run still going (asked to stop first).
    ~RunController() override;

    // Starts a run with these inputs on the worker thread. Refused (returns false) while a
    // run goes on. Never throws but bad_alloc and std::system_error (no thread).
    bool start(const RunInputs& inputs, EngineSettings settings, AfterRun afterRun = {});
    // Asks the run to stop at the next register; nothing when idle. Never throws.
    void cancel();
    // One more observer, called on the worker thread before the window hears of anything
    // (tests and benchmarks act at an exact point of a run through it); must outlive the
    // runs it sees; null for none. Set it while idle.
    void setWorkerObserver(RunObserver* observer) { m_workerObserver = observer; }
    // Whether a run was started and has not finished yet.
    bool running() const { return m_running; }

signals:
    void runStarted();
    void registerStarted(const manad::StatusRow& row);
    void registerEnded(const manad::StatusRow& row, const QString& counterEntry);
    void logLinesAdded(const QStringList& lines);
    void registerProgress(qulonglong position, qulonglong maximum);
    void runProgress(qulonglong position, qulonglong maximum);
    // A finished row told again after the file's validation (index from 0, in start order).
    void registerRevised(qulonglong index, const manad::StatusRow& row);
    void notice(const QString& text);
    // What the validator found in the file the run wrote, just before runEnded; not sent when
    // no whole file was validated (refused, cancelled, failed).
    void validated(qulonglong errors, qulonglong warnings);
    // Every way out, Failed included (then the error follows in runFailed).
    void runEnded(const manad::RunEnd& end);
    // The error that ended a run (Outcome::Failed).
    void runFailed(const std::exception_ptr& error);
    // The worker is done: a new run may start.
    void finished();

private:
    class Relay;
    void join();

    db::Database& m_database;
    ParameterStore& m_parameters;
    std::unique_ptr<Relay> m_relay;
    RunObserver* m_workerObserver = nullptr;
    std::unique_ptr<Run> m_run;
    AfterRun m_afterRun;  // of the run in progress; read on the worker only
    std::thread m_worker;
    bool m_running = false;
};

}  // namespace manad::app
