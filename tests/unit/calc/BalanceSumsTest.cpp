// The indexed sums against the literal definition: filter the journal lines with the LIKE
// pattern, the date range and the entity, then add them up.
#include "common/DayNumber.h"
#include "data/calc/AccountBalances.h"
#include "data/calc/BalanceSums.h"
#include "data/calc/CalcDate.h"

#include <gtest/gtest.h>

#include <random>

namespace manad::calc {
namespace {

// A LIKE matcher written the obvious recursive way, independent of the library's.
bool naiveLike(std::string_view t, std::string_view p) {
    if (p.empty()) return t.empty();
    if (p[0] == '%') return naiveLike(t, p.substr(1)) || (!t.empty() && naiveLike(t.substr(1), p));
    if (t.empty()) return false;
    return (p[0] == '_' || p[0] == t[0]) && naiveLike(t.substr(1), p.substr(1));
}

MovementSums naiveSums(const std::vector<EntryRow>& lines, std::string_view pattern,
                       std::optional<std::int64_t> entity, db::Date start, db::Date end) {
    MovementSums s;
    for (const EntryRow& l : lines) {
        if (!l.balco || !l.datae || !naiveLike(*l.balco, pattern)) continue;
        if (entity && l.empresa != entity) continue;
        const std::int32_t day = l.datae->date.days;
        const bool midnight = l.datae->fractions == 0;
        if (day < start.days) {
            s.antDeb += l.debit.value_or(0);
            s.antCre += l.credi.value_or(0);
        } else if (day < end.days || (day == end.days && midnight)) {
            s.movDeb += l.debit.value_or(0);
            s.movCre += l.credi.value_or(0);
        }
    }
    return s;
}

std::string randomCode(std::mt19937& rng) {
    static const char digits[] = "0123";
    const int length = std::uniform_int_distribution<int>(1, 7)(rng);
    std::string code;
    for (int i = 0; i < length; ++i) code += digits[std::uniform_int_distribution<int>(0, 3)(rng)];
    if (std::uniform_int_distribution<int>(0, 3)(rng) == 0 && code.size() >= 2)
        code.replace(code.size() - 2, 2, "00");
    return code;
}

TEST(BalanceSums, EqualsTheLiteralFilterOnRandomJournals) {
    std::mt19937 rng(20130331);
    const db::Date start = common::toDayNumber({2013, 3, 1});
    const db::Date end = common::toDayNumber({2013, 3, 31});
    for (int round = 0; round < 40; ++round) {
        std::vector<EntryRow> lines(std::uniform_int_distribution<int>(0, 300)(rng));
        for (EntryRow& l : lines) {
            auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
            if (pick(20) != 0) l.balco = randomCode(rng);
            if (pick(20) != 0)
                l.datae =
                    db::Timestamp{db::Date{start.days - 70 + pick(110)}, pick(4) == 0 ? 360000000u : 0u};
            const int e = pick(5);
            if (e > 0) l.empresa = e - 1;
            if (pick(4) != 0) l.debit = std::uniform_int_distribution<Money>(-5000000, 50000000)(rng);
            if (pick(4) != 0) l.credi = std::uniform_int_distribution<Money>(-5000000, 50000000)(rng);
        }
        const BalanceSums sums(lines, start, end);
        for (int q = 0; q < 60; ++q) {
            std::string pattern = likePattern(significantPrefix(randomCode(rng)));
            if (q % 10 == 0) pattern = "1_0%";
            if (q % 10 == 1) pattern = "%0";
            const int e = std::uniform_int_distribution<int>(0, 4)(rng);
            const std::optional<std::int64_t> entity =
                e == 0 ? std::nullopt : std::optional<std::int64_t>(e - 1);
            ASSERT_EQ(sums.sums(pattern, entity), naiveSums(lines, pattern, entity, start, end))
                << "round " << round << " pattern " << pattern << " entity " << e - 1;
        }
    }
}

TEST(BalanceSums, PrefixAndPattern) {
    struct Case {
        const char* balco;
        const char* prefix;
        const char* pattern;
    };
    const Case cases[] = {
        {"100000", "1", "100000"},    // the class account alone, not everything beginning with 1
        {"110000", "11", "11%"},      // a synthetic account sums every account below it
        {"123400", "1234", "1234%"},  //
        {"120300", "1203", "1203%"},  // zeros inside the code stay
        {"111101", "111101", "111101"}, {"111100", "1111", "1111%"},
        {"110001", "110001", "110001"},  // characters 5 and 6 are not "00": analytic
        {"11000", "11000", "11000%"},    // too short to be synthetic, but five characters sum below
        {"000000", "0", "000000"},       // at least one character stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(significantPrefix(c.balco), c.prefix) << c.balco;
        EXPECT_EQ(likePattern(significantPrefix(c.balco)), c.pattern) << c.balco;
    }
}

TEST(BalanceSums, LikeMatch) {
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    const Case cases[] = {
        {"11", "11%", true},          {"111101", "11%", true},
        {"121101", "11%", false},     {"100000", "100000", true},
        {"1000000", "100000", false}, {"1", "1_", false},
        {"12", "1_", true},           {"", "%", true},
        {"abc", "a%c", true},         {"abd", "a%c", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(likeMatch(c.text, c.pattern), c.match) << c.text << " " << c.pattern;
}

}  // namespace
}  // namespace manad::calc
