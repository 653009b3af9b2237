#pragma once
// The run's rows fetched ahead on a thread of their own. A register's time is the database's
// fetch plus the program's work on each row (formatting, writing, counting, validating); with
// the fetch on one core and the rest on the other, the two overlap and a run takes about as
// long as its fetch alone. Nothing else changes: the same rows reach the writers in the same
// order, an error at the same row, so the file's bytes and its cut-back on a failed query stay
// as they were.

#include "data/api/Database.h"

#include <cstddef>
#include <memory>

namespace manad {

// How far the fetch may run ahead of the rows read: batches of at most `batchRows` rows or
// `batchBytes` bytes of values (whichever comes first), at most `batchesAhead` of them waiting.
// The defaults hold a few MiB at most, whatever the register.
struct PrefetchLimits {
    std::size_t batchRows = 256;
    std::size_t batchBytes = 256 * 1024;
    std::size_t batchesAhead = 8;
};

// Rows of one query, fetched from `rows` by a thread of their own while the caller reads the
// ones before. next() rethrows what the fetch threw, after the rows fetched before it. The
// destructor stops the fetch and waits for it (at most the fetch call in progress, which an
// interrupt of the database ends).
std::unique_ptr<db::ResultSet> prefetched(std::unique_ptr<db::ResultSet> rows, PrefetchLimits limits = {});

// A database whose queries' rows are prefetched. The query itself (prepare and open, with
// their errors) runs on the caller's thread, as before; only the rows come ahead.
class PrefetchingDatabase final : public db::Database {
public:
    explicit PrefetchingDatabase(std::unique_ptr<db::Database> inner, PrefetchLimits limits = {});

    std::unique_ptr<db::ResultSet> query(std::string_view sql,
                                         const std::vector<db::Value>& params = {}) override;
    // The inner database is one moment already (the run's snapshot) or has no transactions.
    std::unique_ptr<db::Database> snapshot() override;
    void interrupt() noexcept override { m_inner->interrupt(); }
    std::uint64_t replacedCharacters() const override { return m_inner->replacedCharacters(); }

private:
    std::unique_ptr<db::Database> m_inner;
    PrefetchLimits m_limits;
};

}  // namespace manad
