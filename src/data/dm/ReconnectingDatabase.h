#pragma once
// A connection that recovers from a lost server: after a network failure it lets the
// broken attachment go, and the next statement attaches afresh.

#include "data/api/Database.h"
#include "data/firebird/FirebirdDatabase.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace manad::dm {

class ReconnectingDatabase final : public db::Database {
public:
    // Makes a new attachment; runs at every connect (it is the place for before-connect
    // steps). Throws db::DatabaseError or whatever its steps throw.
    using Connector = std::function<std::unique_ptr<fb::FirebirdDatabase>()>;

    // Not connected yet: the first statement, or open(), connects.
    explicit ReconnectingDatabase(Connector connector);
    // Takes an attachment already made; connector is used when it has to be remade.
    ReconnectingDatabase(Connector connector, std::unique_ptr<fb::FirebirdDatabase> attached);
    ReconnectingDatabase(const ReconnectingDatabase&) = delete;
    ReconnectingDatabase& operator=(const ReconnectingDatabase&) = delete;
    // Detaches quietly.
    ~ReconnectingDatabase() override;

    // Connects when not connected. Throws what the connector throws; stays closed then.
    void open();
    // Detaches; never throws (a failed detach still lets the attachment go).
    void close() noexcept;
    bool connected() const { return m_shared->current() != nullptr; }

    // Runs a SELECT in a read-only transaction of its own, connecting first when closed.
    // Throws db::DatabaseError; on a network failure (also while fetching rows) the
    // attachment is dropped first, so the next statement reconnects.
    std::unique_ptr<db::ResultSet> query(std::string_view sql,
                                         const std::vector<db::Value>& params = {}) override;

    // One moment of the database (fb::FirebirdDatabase::snapshot), connecting first when
    // closed. A network failure inside it drops the attachment as query() does, but is not
    // mended inside it: the snapshot's later queries fail, and the next snapshot or statement
    // reconnects. Throws db::DatabaseError.
    std::unique_ptr<db::Database> snapshot() override;

    // From any thread: interrupts the statement waiting on the server, if connected, also
    // while another thread reconnects or closes. Never throws.
    void interrupt() noexcept override;

    // Characters read as '?' on the current attachment (see db::Database).
    std::uint64_t replacedCharacters() const override;

    // Runs one statement in a read-write transaction committed at once, connecting first
    // when closed; returns its output row. Throws as query().
    std::vector<db::Value> execute(std::string_view sql, const std::vector<db::Value>& params = {});

private:
    // Shared with the result sets handed out, so a failure while fetching can still drop
    // the attachment after the statement call returned. interrupt() comes from another
    // thread (Ctrl-C) while the statements' thread may drop or remake the attachment: the
    // pointer is only read under the lock, and a copy keeps the attachment alive while it
    // is being interrupted.
    struct Shared {
        std::shared_ptr<fb::FirebirdDatabase> current() const;
        void replace(std::shared_ptr<fb::FirebirdDatabase> attachment);
        std::shared_ptr<fb::FirebirdDatabase> take();
        void dropAfter(const db::DatabaseError& error) noexcept;

        mutable std::mutex mutex;  // guards attachment
        std::shared_ptr<fb::FirebirdDatabase> attachment;
        // Held while an attachment is interrupted, so a detach never runs beside it.
        std::mutex interrupting;
    };
    class Rows;
    class Moment;

    std::shared_ptr<fb::FirebirdDatabase> attachment();

    Connector m_connector;
    std::shared_ptr<Shared> m_shared;
};

}  // namespace manad::dm
