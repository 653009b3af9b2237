#include "manad/PrefetchingDatabase.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace manad {

namespace {

using Row = std::vector<db::Value>;

// What a row holds, about: its values and their text. Only the bound on memory uses it.
std::size_t sizeOf(const Row& row) {
    std::size_t bytes = sizeof(Row) + row.size() * sizeof(db::Value);
    for (const db::Value& v : row)
        if (const auto* text = std::get_if<db::Text>(&v.storage())) bytes += text->bytes.capacity();
    return bytes;
}

class PrefetchedRows final : public db::ResultSet {
public:
    PrefetchedRows(std::unique_ptr<db::ResultSet> rows, PrefetchLimits limits)
        : m_rows(std::move(rows)), m_limits(limits) {
        if (m_limits.batchRows == 0) m_limits.batchRows = 1;
        if (m_limits.batchesAhead == 0) m_limits.batchesAhead = 1;
        m_thread = std::thread([this] { fetch(); });
    }

    ~PrefetchedRows() override {
        {
            std::lock_guard lock(m_mutex);
            m_stop.store(true);
        }
        m_room.notify_all();
        m_thread.join();
    }

    bool next() override {
        if (++m_at < m_batch.size()) return true;
        std::unique_lock lock(m_mutex);
        m_filled.wait(lock, [this] { return !m_ready.empty() || m_ended; });
        if (m_ready.empty()) {
            m_batch.clear();
            m_at = 0;
            if (m_error) std::rethrow_exception(m_error);
            return false;
        }
        // The batch just read is freed here, on this thread: the fetch only fetches.
        std::vector<Row> done = std::move(m_batch);
        m_batch = std::move(m_ready.front());
        m_ready.pop_front();
        lock.unlock();
        m_room.notify_one();
        m_at = 0;
        return true;
    }

    // The columns are the statement's, which the fetch does not change.
    std::size_t columnCount() const override { return m_rows->columnCount(); }
    const std::string& columnName(std::size_t index) const override { return m_rows->columnName(index); }
    std::size_t columnIndex(std::string_view name) const override { return m_rows->columnIndex(name); }

    const db::Value& value(std::size_t index) const override {
        if (m_at >= m_batch.size() || index >= m_batch[m_at].size())
            throw db::DatabaseError(db::DatabaseError::Kind::Usage, "Coluna fora do resultado.");
        return m_batch[m_at][index];
    }

private:
    void fetch() {
        bool last = false;
        while (!last && !m_stop.load()) {
            std::vector<Row> batch;
            batch.reserve(m_limits.batchRows);
            std::size_t bytes = 0;
            std::exception_ptr error;
            try {
                while (batch.size() < m_limits.batchRows && bytes < m_limits.batchBytes && !m_stop.load()) {
                    if (!m_rows->next()) {
                        last = true;
                        break;
                    }
                    Row& row = batch.emplace_back();
                    try {
                        m_rows->takeRow(row);
                    } catch (...) {
                        batch.pop_back();
                        throw;
                    }
                    bytes += sizeOf(row);
                }
            } catch (...) {
                // The rows fetched before the error go first, as a reader without the fetch
                // ahead would have read them.
                error = std::current_exception();
                last = true;
            }
            std::unique_lock lock(m_mutex);
            // The end and an error go out without waiting for room: the reader must see them.
            if (!last)
                m_room.wait(lock, [this] { return m_ready.size() < m_limits.batchesAhead || m_stop.load(); });
            if (m_stop.load()) return;
            if (!batch.empty()) m_ready.push_back(std::move(batch));
            if (last) {
                m_error = error;
                m_ended = true;
            }
            lock.unlock();
            m_filled.notify_one();
        }
    }

    std::unique_ptr<db::ResultSet> m_rows;
    PrefetchLimits m_limits;

    // The reader's side: the batch being read and the row in it. m_at starts past the empty
    // batch, so the first next() takes a batch.
    std::vector<Row> m_batch;
    std::size_t m_at = static_cast<std::size_t>(-1);

    std::mutex m_mutex;
    std::condition_variable m_filled;  // a batch, the end or an error is ready
    std::condition_variable m_room;    // a batch was taken, or the reader left
    std::deque<std::vector<Row>> m_ready;
    bool m_ended = false;
    std::atomic<bool> m_stop{false};  // the reader left: also read between rows, unlocked
    std::exception_ptr m_error;
    std::thread m_thread;
};

}  // namespace

std::unique_ptr<db::ResultSet> prefetched(std::unique_ptr<db::ResultSet> rows, PrefetchLimits limits) {
    return std::make_unique<PrefetchedRows>(std::move(rows), limits);
}

PrefetchingDatabase::PrefetchingDatabase(std::unique_ptr<db::Database> inner, PrefetchLimits limits)
    : m_inner(std::move(inner)), m_limits(limits) {}

std::unique_ptr<db::ResultSet> PrefetchingDatabase::query(std::string_view sql,
                                                          const std::vector<db::Value>& params) {
    return prefetched(m_inner->query(sql, params), m_limits);
}

std::unique_ptr<db::Database> PrefetchingDatabase::snapshot() {
    return std::make_unique<db::detail::DirectView>(*this);
}

}  // namespace manad
