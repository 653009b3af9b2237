#pragma once
// The signals that end the window from outside (SIGTERM of a shutdown or `kill`, SIGINT of a
// terminal, SIGHUP of a closed terminal-server session), turned into a Qt signal on the GUI
// thread so the window can end as its user would.

#include <QObject>

class QSocketNotifier;

namespace manad::app {

class EndSignals : public QObject {
    Q_OBJECT

public:
    // Watches SIGTERM, SIGINT and SIGHUP from now on; one object per process. Throws
    // std::system_error when the notification pipe cannot be made.
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

    // Takes the three signals back: the database client library installs its own handlers
    // (which close every connection and leave the window running) when it is first loaded.
    // Never throws.
    static void install();

signals:
    // One of the signals arrived (its number); emitted on the GUI thread.
    void endRequested(int signal);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace manad::app
