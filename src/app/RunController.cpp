/*
 * Runs one engine Run at a time on a std::thread and turns the engine's observer calls into queued
 * Qt signals of the controller. The Relay is the observer each Run is given: it first calls the
 * optional worker observer on the worker thread, then posts a lambda that emits the matching
 * signal on the controller's thread. start builds a fresh Run, sets m_running and spawns the
 * worker. The worker's last post clears m_running and emits finished, so another start is refused
 * until that lambda has run. The destructor cancels and then joins.
 */
#include "app/RunController.h"

#include <QMetaObject>

namespace manad::app {
namespace {

// Builds a QStringList the posted lambda owns, rather than a reference to the caller's vector.
QStringList toQt(const std::vector<std::string>& lines) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(lines.size()));
    for (const auto& line : lines) list.append(QString::fromStdString(line));
    return list;
}

}  // namespace

// The observer on the worker thread: every call goes to the worker observer first, then
// becomes a queued signal of the controller.
class RunController::Relay final : public RunObserver {
public:
    explicit Relay(RunController& owner) : m_owner(owner) {}

    void runStarted() override {
        if (auto* o = m_owner.m_workerObserver) o->runStarted();
        post([this] { emit m_owner.runStarted(); });
    }
    void registerStarted(const StatusRow& row) override {
        if (auto* o = m_owner.m_workerObserver) o->registerStarted(row);
        // row is captured by value, so the queued lambda does not depend on the caller's object
        // after this call returns.
        post([this, row] { emit m_owner.registerStarted(row); });
    }
    void registerEnded(const StatusRow& row, const std::string& entry) override {
        if (auto* o = m_owner.m_workerObserver) o->registerEnded(row, entry);
        post([this, row, e = QString::fromStdString(entry)] { emit m_owner.registerEnded(row, e); });
    }
    void logLinesAdded(const std::vector<std::string>& lines) override {
        if (auto* o = m_owner.m_workerObserver) o->logLinesAdded(lines);
        post([this, l = toQt(lines)] { emit m_owner.logLinesAdded(l); });
    }
    void registerProgress(std::size_t position, std::size_t maximum) override {
        if (auto* o = m_owner.m_workerObserver) o->registerProgress(position, maximum);
        post([this, position, maximum] { emit m_owner.registerProgress(position, maximum); });
    }
    void runProgress(std::size_t position, std::size_t maximum) override {
        if (auto* o = m_owner.m_workerObserver) o->runProgress(position, maximum);
        post([this, position, maximum] { emit m_owner.runProgress(position, maximum); });
    }
    void registerRevised(std::size_t index, const StatusRow& row) override {
        if (auto* o = m_owner.m_workerObserver) o->registerRevised(index, row);
        post([this, index, row] { emit m_owner.registerRevised(index, row); });
    }
    void notice(const std::string& text) override {
        if (auto* o = m_owner.m_workerObserver) o->notice(text);
        post([this, t = QString::fromStdString(text)] { emit m_owner.notice(t); });
    }
    void runEnded(const RunEnd& end) override {
        if (auto* o = m_owner.m_workerObserver) o->runEnded(end);
        // The run is still on this thread: its report is read before another run can start.
        const validator::Report& report = m_owner.m_run->validation();
        std::optional<ValidationTotals> totals;
        // A report with no lines means no whole file was validated: totals stay empty, AfterRun
        // sees nullopt and validated is not emitted.
        if (report.lines > 0) totals = ValidationTotals{report.errors(), report.warnings()};
        // A copy, because AfterRun may change the end while the one received is const.
        RunEnd told = end;
        // Here, not on the GUI thread: merging a payroll into a large file takes seconds.
        if (m_owner.m_afterRun) m_owner.m_afterRun(told, totals);
        // Read after AfterRun, so a merge's totals replace the run's; validated is posted before
        // runEnded, so the window holds the totals when the end arrives.
        if (totals) {
            post([this, errors = totals->errors, warnings = totals->warnings] {
                emit m_owner.validated(errors, warnings);
            });
        }
        post([this, told] { emit m_owner.runEnded(told); });
    }

    // Queued onto the controller's thread, in the order the run reported.
    template <typename F>
    void post(F&& f) {
        // Queued even when called on the controller's thread, so every signal keeps the order of
        // its post.
        QMetaObject::invokeMethod(&m_owner, std::forward<F>(f), Qt::QueuedConnection);
    }

private:
    RunController& m_owner;
};

RunController::RunController(db::Database& database, ParameterStore& parameters, QObject* parent)
    : QObject(parent),
      m_database(database),
      m_parameters(parameters),
      m_relay(std::make_unique<Relay>(*this)) {
    // Registered so these types can travel through queued signal connections.
    qRegisterMetaType<manad::StatusRow>();
    qRegisterMetaType<manad::RunEnd>();
    qRegisterMetaType<std::exception_ptr>();
}

RunController::~RunController() {
    // Cancelled first so that join does not wait for the whole run.
    if (m_run) m_run->requestCancel();
    join();
}

void RunController::join() {
    if (m_worker.joinable()) m_worker.join();
}

bool RunController::start(const RunInputs& inputs, EngineSettings settings, AfterRun afterRun) {
    // m_running is cleared only by the worker's final queued lambda, so a start before the
    // controller's thread has run that lambda is refused.
    if (m_running) return false;
    join();  // the previous worker has reported its end; only its return is left
    m_afterRun = std::move(afterRun);
    // The previous Run is destroyed here, after its worker was joined above.
    m_run = std::make_unique<Run>(m_database, *m_relay, m_parameters, std::move(settings));
    m_running = true;
    // inputs is copied into the thread, since the caller's object may be gone before the worker
    // reads it.
    m_worker = std::thread([this, inputs] {
        try {
            m_run->execute(inputs);
        } catch (...) {
            m_relay->post([this, error = std::current_exception()] { emit runFailed(error); });
        }
        m_relay->post([this] {
            // Set and cleared on the controller's thread, the thread that reads it in start,
            // cancel and running.
            m_running = false;
            emit finished();
        });
    });
    return true;
}

void RunController::cancel() {
    // m_run stays set after a run, so m_running keeps cancel from reaching a finished Run.
    if (m_running && m_run) m_run->requestCancel();
}

}  // namespace manad::app
