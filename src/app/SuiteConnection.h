#pragma once
// The window's connections to the exercise's database: each connect runs the suite's
// before-connect steps (TALU.INI read afresh, the database tested, the path set) and tells
// the window the exercise year and whether the database was found.

#include "data/config/SuiteConfig.h"
#include "data/dm/ReconnectingDatabase.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace manad::app {

// What one connect's preparation found: "ano" of TALU.INI and whether the database opened.
struct ConnectionPrepared {
    std::string year;  // as read from TALU.INI
    bool databaseFound = false;
    bool databaseInUse = false;  // not found because another process holds it
};

class SuiteConnection {
public:
    // Called at every connect, on the thread that connects.
    using PreparedListener = std::function<void(const ConnectionPrepared&)>;

    // config must outlive the connection. databaseOverride, when not empty, replaces the path
    // that TALU.INI gives. Nothing is connected yet.
    SuiteConnection(const config::SuiteConfig& config, std::string databaseOverride);

    // The main connection: start-up, the entity lookup and the dialogs, on the GUI thread.
    dm::ReconnectingDatabase& Conexao() { return *m_main; }
    // The run's own attachment, used only by the worker thread while a run goes on; like the
    // main one it recovers after a network failure.
    dm::ReconnectingDatabase& runConnection() { return *m_run; }

    // The database path of the last connect ("" before any). Thread-safe, never throws.
    std::string database() const;

    // Where each connect's preparation is reported; set before the first connect.
    void setPreparedListener(PreparedListener listener) { m_listener = std::move(listener); }

private:
    std::unique_ptr<fb::FirebirdDatabase> connect();

    const config::SuiteConfig& m_config;
    std::string m_override;
    PreparedListener m_listener;
    mutable std::mutex m_mutex;
    std::string m_database;
    std::unique_ptr<dm::ReconnectingDatabase> m_main;
    std::unique_ptr<dm::ReconnectingDatabase> m_run;
};

}  // namespace manad::app
