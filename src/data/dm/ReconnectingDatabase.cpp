#include "data/dm/ReconnectingDatabase.h"

#include "data/dm/NetworkFailure.h"

namespace manad::dm {

std::shared_ptr<fb::FirebirdDatabase> ReconnectingDatabase::Shared::current() const {
    std::lock_guard lock(mutex);
    return attachment;
}

void ReconnectingDatabase::Shared::replace(std::shared_ptr<fb::FirebirdDatabase> made) {
    std::lock_guard lock(mutex);
    attachment = std::move(made);
}

std::shared_ptr<fb::FirebirdDatabase> ReconnectingDatabase::Shared::take() {
    std::lock_guard lock(mutex);
    return std::move(attachment);
}

void ReconnectingDatabase::Shared::dropAfter(const db::DatabaseError& error) noexcept {
    if (!isNetworkFailure(error)) return;
    // The attachment's handles are shared with any rows still alive; those fail on
    // their own, and nothing waits on a dead server to detach.
    take();
}

// Rows that report a network failure while fetching to the connection they came from.
class ReconnectingDatabase::Rows final : public db::ResultSet {
public:
    Rows(std::unique_ptr<db::ResultSet> rows, std::weak_ptr<Shared> shared)
        : m_rows(std::move(rows)), m_shared(std::move(shared)) {}

    bool next() override {
        try {
            return m_rows->next();
        } catch (const db::DatabaseError& e) {
            if (auto shared = m_shared.lock()) shared->dropAfter(e);
            throw;
        }
    }
    std::size_t columnCount() const override { return m_rows->columnCount(); }
    const std::string& columnName(std::size_t index) const override { return m_rows->columnName(index); }
    std::size_t columnIndex(std::string_view name) const override { return m_rows->columnIndex(name); }
    const db::Value& value(std::size_t index) const override { return m_rows->value(index); }
    void takeRow(std::vector<db::Value>& row) override { m_rows->takeRow(row); }

private:
    std::unique_ptr<db::ResultSet> m_rows;
    std::weak_ptr<Shared> m_shared;
};

// A snapshot whose network failures drop the attachment it was made on. The attachment
// itself stays alive through the snapshot's handles until the snapshot goes.
class ReconnectingDatabase::Moment final : public db::Database {
public:
    Moment(std::unique_ptr<db::Database> snapshot, std::weak_ptr<Shared> shared)
        : m_snapshot(std::move(snapshot)), m_shared(std::move(shared)) {}

    std::unique_ptr<db::ResultSet> query(std::string_view sql,
                                         const std::vector<db::Value>& params) override {
        try {
            return std::make_unique<Rows>(m_snapshot->query(sql, params), m_shared);
        } catch (const db::DatabaseError& e) {
            if (auto shared = m_shared.lock()) shared->dropAfter(e);
            throw;
        }
    }
    void interrupt() noexcept override { m_snapshot->interrupt(); }
    std::uint64_t replacedCharacters() const override { return m_snapshot->replacedCharacters(); }

private:
    std::unique_ptr<db::Database> m_snapshot;
    std::weak_ptr<Shared> m_shared;
};

ReconnectingDatabase::ReconnectingDatabase(Connector connector)
    : m_connector(std::move(connector)), m_shared(std::make_shared<Shared>()) {}

ReconnectingDatabase::ReconnectingDatabase(Connector connector,
                                           std::unique_ptr<fb::FirebirdDatabase> attached)
    : ReconnectingDatabase(std::move(connector)) {
    m_shared->replace(std::move(attached));
}

ReconnectingDatabase::~ReconnectingDatabase() {
    close();
}

void ReconnectingDatabase::open() {
    if (m_shared->current()) return;
    m_shared->replace(m_connector());
}

void ReconnectingDatabase::close() noexcept {
    auto attachment = m_shared->take();
    if (!attachment) return;
    // An interrupt that found this attachment before it was taken ends first.
    { std::lock_guard wait(m_shared->interrupting); }
    try {
        attachment->connection().close();
    } catch (...) {
        // The server may be gone already; the handle is released all the same.
    }
}

std::shared_ptr<fb::FirebirdDatabase> ReconnectingDatabase::attachment() {
    if (auto attached = m_shared->current()) return attached;
    auto made = std::shared_ptr<fb::FirebirdDatabase>(m_connector());
    m_shared->replace(made);
    return made;
}

std::unique_ptr<db::ResultSet> ReconnectingDatabase::query(std::string_view sql,
                                                           const std::vector<db::Value>& params) {
    try {
        return std::make_unique<Rows>(attachment()->query(sql, params), m_shared);
    } catch (const db::DatabaseError& e) {
        m_shared->dropAfter(e);
        throw;
    }
}

std::unique_ptr<db::Database> ReconnectingDatabase::snapshot() {
    try {
        return std::make_unique<Moment>(attachment()->snapshot(), m_shared);
    } catch (const db::DatabaseError& e) {
        m_shared->dropAfter(e);
        throw;
    }
}

void ReconnectingDatabase::interrupt() noexcept {
    std::lock_guard interrupting(m_shared->interrupting);
    if (auto attached = m_shared->current()) attached->interrupt();
}

std::uint64_t ReconnectingDatabase::replacedCharacters() const {
    const auto attached = m_shared->current();
    return attached ? attached->replacedCharacters() : 0;
}

std::vector<db::Value> ReconnectingDatabase::execute(std::string_view sql,
                                                     const std::vector<db::Value>& params) {
    try {
        return attachment()->execute(sql, params);
    } catch (const db::DatabaseError& e) {
        m_shared->dropAfter(e);
        throw;
    }
}

}  // namespace manad::dm
