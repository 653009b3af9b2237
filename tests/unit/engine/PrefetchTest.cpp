// Rows fetched ahead on a thread of their own: the reader sees the same rows in the same order,
// an error after the rows before it, and the fetch never runs more than its limits ahead.
#include "manad/PrefetchingDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace manad {
namespace {

// Rows (i, "linha i") for i < count; next() throws at row failAt (when not negative) and counts
// its calls, so a test sees how far the fetch ran.
class CountingRows final : public db::ResultSet {
public:
    CountingRows(long count, long failAt, std::atomic<long>& calls, std::size_t textBytes = 0)
        : m_count(count), m_failAt(failAt), m_calls(calls), m_padding(textBytes, 'x') {}

    bool next() override {
        ++m_calls;
        if (m_row + 1 == m_failAt)
            throw db::DatabaseError(db::DatabaseError::Kind::Server, "falha na linha", 335544721);
        if (++m_row >= m_count) return false;
        m_values = {db::Value(static_cast<std::int64_t>(m_row)),
                    db::Value("linha " + std::to_string(m_row) + m_padding)};
        return true;
    }
    std::size_t columnCount() const override { return 2; }
    const std::string& columnName(std::size_t i) const override { return m_names.at(i); }
    std::size_t columnIndex(std::string_view name) const override { return name == "N" ? 0 : 1; }
    const db::Value& value(std::size_t i) const override { return m_values.at(i); }

private:
    long m_count;
    long m_failAt;
    std::atomic<long>& m_calls;
    std::string m_padding;
    long m_row = -1;
    std::vector<db::Value> m_values;
    std::vector<std::string> m_names{"N", "TEXTO"};
};

std::int64_t number(const db::ResultSet& rows) {
    return std::get<std::int64_t>(rows.value(0).storage());
}

TEST(Prefetch, TheReaderSeesEveryRowInOrderAcrossBatches) {
    for (const long count : {0L, 1L, 3L, 4L, 5L, 8L, 1000L}) {
        std::atomic<long> calls{0};
        auto rows = prefetched(std::make_unique<CountingRows>(count, -1, calls), {4, 1 << 20, 2});
        EXPECT_EQ(rows->columnIndex("TEXTO"), 1u);
        long seen = 0;
        while (rows->next()) {
            ASSERT_EQ(number(*rows), seen) << count;
            ASSERT_EQ(std::get<db::Text>(rows->value(1).storage()).bytes, "linha " + std::to_string(seen));
            ++seen;
        }
        EXPECT_EQ(seen, count);
        EXPECT_FALSE(rows->next()) << "past the end stays past the end";
    }
}

TEST(Prefetch, AnErrorComesAfterTheRowsFetchedBeforeIt) {
    for (const long failAt : {0L, 1L, 3L, 4L, 5L, 9L}) {
        std::atomic<long> calls{0};
        auto rows = prefetched(std::make_unique<CountingRows>(100, failAt, calls), {4, 1 << 20, 2});
        long seen = 0;
        try {
            while (rows->next()) {
                EXPECT_EQ(number(*rows), seen);
                ++seen;
            }
            ADD_FAILURE() << "no error at row " << failAt;
        } catch (const db::DatabaseError& e) {
            EXPECT_STREQ(e.what(), "falha na linha");
        }
        EXPECT_EQ(seen, failAt);
    }
}

// The fetch waits once its batches are full: at most `batchesAhead` batches waiting and the one
// being filled, by rows or by bytes, however long the reader takes.
TEST(Prefetch, TheFetchRunsNoFurtherAheadThanItsLimits) {
    struct Case {
        PrefetchLimits limits;
        std::size_t textBytes;
        long mostCalls;
    };
    const Case cases[] = {
        {{4, 1 << 20, 2}, 0, 3 * 4},     // by rows: two batches of four waiting, four more fetched
        {{1000, 1000, 3}, 2000, 3 + 1},  // by bytes: each row fills a batch
    };
    for (const Case& c : cases) {
        std::atomic<long> calls{0};
        auto rows = prefetched(std::make_unique<CountingRows>(1'000'000, -1, calls, c.textBytes), c.limits);
        long last = -1;
        for (int i = 0; i < 200 && calls.load() != last; ++i) {
            last = calls.load();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_LE(calls.load(), c.mostCalls);
        ASSERT_TRUE(rows->next());
        EXPECT_EQ(number(*rows), 0);
    }
}

TEST(Prefetch, AReaderThatLeavesEarlyStopsTheFetch) {
    std::atomic<long> calls{0};
    {
        auto rows = prefetched(std::make_unique<CountingRows>(10'000'000, -1, calls));
        ASSERT_TRUE(rows->next());
        ASSERT_TRUE(rows->next());
    }
    const long after = calls.load();
    EXPECT_LT(after, 10'000'000);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(calls.load(), after) << "the fetch went on after its reader left";
}

}  // namespace
}  // namespace manad
