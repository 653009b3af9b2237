// The validator's code tables: every key found after any number of growths, a key added once,
// the entries in the order they were added.
#include "manad/validator/KeyTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using manad::validator::KeyTable;

TEST(KeyTable, FindsWhatWasAddedAndNothingElse) {
    KeyTable<std::size_t> table;
    EXPECT_EQ(table.find("1|1"), nullptr);  // empty: no slot yet
    std::vector<std::string> keys;
    for (std::size_t n = 0; n < 20000; ++n) keys.push_back(std::to_string(n % 97) + "|" + std::to_string(n));
    keys.push_back("");  // an empty code is a key like any other
    for (std::size_t n = 0; n < keys.size(); ++n) {
        const auto [value, added] = table.insert(keys[n], n);
        ASSERT_TRUE(added) << keys[n];
        ASSERT_EQ(*value, n);
    }
    ASSERT_EQ(table.size(), keys.size());
    for (std::size_t n = 0; n < keys.size(); ++n) {
        const std::size_t* value = table.find(keys[n]);
        ASSERT_NE(value, nullptr) << keys[n];
        EXPECT_EQ(*value, n);
    }
    for (const char* absent : {"20000|1", "1|20000", "0|", "|0", "00|0"})
        EXPECT_EQ(table.find(absent), nullptr) << absent;
}

TEST(KeyTable, AKeyIsAddedOnceAndKeepsItsFirstValue) {
    KeyTable<int> table;
    EXPECT_TRUE(table.insert("0102", 1).second);
    const auto [value, added] = table.insert("0102", 2);
    EXPECT_FALSE(added);
    EXPECT_EQ(*value, 1);
    *table.find("0102") += 10;
    EXPECT_EQ(*table.find("0102"), 11);
    EXPECT_EQ(table.size(), 1U);
}

TEST(KeyTable, EntriesComeInTheOrderTheyWereAdded) {
    KeyTable<int> table;
    const std::vector<std::string> keys = {"L", "A", "Z", "B", "0102", "102"};
    for (const std::string& k : keys) table.insert(k, 0);
    std::vector<std::string> seen;
    for (const auto& entry : table) seen.push_back(entry.key);
    EXPECT_EQ(seen, keys);
}
