/*
 * Makes each Firebird attachment on demand: both ReconnectingDatabase objects call connect, which
 * runs the suite's preparation, records the database path under the mutex and reports the
 * preparation to the listener.
 */
#include "app/SuiteConnection.h"

#include "data/connection/ConnectionProfile.h"
#include "front/SuiteDatabase.h"

namespace manad::app {

SuiteConnection::SuiteConnection(const config::SuiteConfig& config, std::string databaseOverride)
    : m_config(config),
      m_override(std::move(databaseOverride)),
      m_main(std::make_unique<dm::ReconnectingDatabase>([this] { return connect(); })),
      m_run(std::make_unique<dm::ReconnectingDatabase>([this] { return connect(); })) {}

std::string SuiteConnection::database() const {
    std::lock_guard lock(m_mutex);
    return m_database;
}

std::unique_ptr<fb::FirebirdDatabase> SuiteConnection::connect() {
    const connection::BeforeConnect before = front::prepareSuiteConnection(m_config, m_override);
    {
        // Locked because connect may run on the worker while database() is read elsewhere.
        std::lock_guard lock(m_mutex);
        m_database = before.profile.database;
    }
    if (m_listener) m_listener({before.year, before.databaseFound, before.databaseInUse});
    // Tried even when the test failed, so the database layer's own error says why.
    return std::make_unique<fb::FirebirdDatabase>(connection::connect(before.profile));
}

}  // namespace manad::app
