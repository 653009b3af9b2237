#pragma once
// Opening and period sums of the journal per account pattern, answered from the lines' totals
// per account (sorted, with running totals) instead of a pass over the journal per account.

#include "data/api/Value.h"
#include "data/calc/Journal.h"
#include "data/calc/Money.h"
#include "data/calc/Rows.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace manad::calc {

// Debits and credits before the period (Ant) and within it (Mov); 0 when no line counts.
struct MovementSums {
    Money antDeb = 0;
    Money antCre = 0;
    Money movDeb = 0;
    Money movCre = 0;
    friend bool operator==(const MovementSums&, const MovementSums&) = default;
};

// Whether `text` matches a LIKE pattern: '%' any run of characters, '_' any one character,
// everything else itself (letter case included).
bool likeMatch(std::string_view text, std::string_view pattern);

// The lines' amounts totalled per entity and account as they come, one line at a time: what
// BalanceSums is built from, so that the lines need not be held.
class BalanceTotals {
public:
    BalanceTotals(db::Date start, db::Date end);

    // Counts one line: before the period when its date is before `start`, within it when
    // between `start` and `end` inclusive; lines without account or date never count. Throws
    // CalcError, naming the account, when a total passes Money's range.
    void add(const EntryRow& line);

private:
    friend class BalanceSums;
    // One account's totals, per entity (a handful each).
    struct Account {
        std::string balco;
        std::vector<std::pair<std::optional<std::int64_t>, std::array<Money, 4>>> byEntity;
    };
    db::Date m_start;
    db::Date m_end;
    std::vector<Account> m_accounts;
    std::unordered_map<std::string, std::size_t> m_where;  // account code -> its place in m_accounts
    // The journal comes in account order: most lines find their account in the line before.
    std::size_t m_last = 0;
};

class BalanceSums {
public:
    // The index of the totals (a sort of the accounts). Throws CalcError when an account's
    // total over every entity passes Money's range.
    explicit BalanceSums(BalanceTotals&& totals);

    // Totals the lines once per account and entity (one pass, then a sort of the accounts). A
    // line counts before the period when its date is before `start`, within it when between
    // `start` and `end` inclusive; lines without account or date never count.
    BalanceSums(const std::vector<EntryRow>& lines, db::Date start, db::Date end);

    // The same over the entries dataset, journal and generated entries where they are.
    BalanceSums(const EntriesView& entries, db::Date start, db::Date end);

    // Sums of the lines whose account matches `pattern` and, when `entity` is given, whose
    // entity is that one (lines without entity then never count). Throws MoneyOverflow when a
    // sum is past Money's range, and nothing else.
    MovementSums sums(std::string_view pattern, std::optional<std::int64_t> entity) const;

    db::Date start() const { return m_start; }
    db::Date end() const { return m_end; }

private:
    // The lines of one account (and, in m_byEntity, one entity), summed.
    struct Item {
        std::string balco;
        std::optional<std::int64_t> entity;
        std::array<Money, 4> amounts;  // antDeb, antCre, movDeb, movCre
    };
    struct Sorted {
        std::vector<Item> items;
        std::vector<std::array<Money, 4>> running;  // running[i] = total of items[0, i)
        // A running total went past Money's range (it is then kept modulo 2^64): ranges are
        // summed item by item instead, so that a range that fits still gets its exact sum.
        bool wrapped = false;
        void build();
    };

    MovementSums range(const Sorted& s, std::size_t first, std::size_t last, std::string_view pattern) const;

    db::Date m_start;
    db::Date m_end;
    Sorted m_byAccount;  // every entity's lines, by account
    Sorted m_byEntity;   // by entity, then account
};

}  // namespace manad::calc
