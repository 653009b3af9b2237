// Amounts at the edge of what the calculator holds: a NUMERIC(18,2) column may hold a
// hundred times more than an amount of four decimal places in 64 bits. Every such value must
// come out exact or as a refusal, never as a wrapped number.
#include "common/DayNumber.h"
#include "data/calc/AccountBalances.h"
#include "data/calc/BalanceSums.h"
#include "data/calc/CalcError.h"
#include "data/calc/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace manad::calc {
namespace {

constexpr Money kMax = std::numeric_limits<Money>::max();
constexpr Money kMin = std::numeric_limits<Money>::min();

TEST(AmountRange, DatabaseValues) {
    struct Case {
        db::Value value;
        std::optional<Money> expected;  // nullopt: refused as out of range
    };
    const Case cases[] = {
        // 922 337 203 685 477.58 is the largest amount in cents that fits; one cent more does not.
        {db::Decimal{92233720368547758, 2}, 9223372036854775800},
        {db::Decimal{92233720368547759, 2}, std::nullopt},
        {db::Decimal{-92233720368547758, 2}, -9223372036854775800},
        {db::Decimal{-92233720368547759, 2}, std::nullopt},
        // The column's own extremes.
        {db::Decimal{std::numeric_limits<std::int64_t>::max(), 2}, std::nullopt},
        {db::Decimal{std::numeric_limits<std::int64_t>::min(), 2}, std::nullopt},
        // More places than four are rounded, never scaled up: no limit is near.
        {db::Decimal{std::numeric_limits<std::int64_t>::max(), 6}, 92233720368547758},
        {db::Decimal{kMax, 4}, kMax},
        {db::Decimal{kMin, 4}, kMin},
        {std::int64_t{922337203685477}, 9223372036854770000},
        {std::int64_t{922337203685478}, std::nullopt},
        {std::int64_t{-922337203685478}, std::nullopt},
        {1500.5, 15005000},
        {9.3e14, std::nullopt},
        {-9.3e14, std::nullopt},
        {std::nan(""), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.expected) {
            EXPECT_EQ(toMoney(c.value), c.expected) << c.value.storage().index();
        } else {
            EXPECT_THROW(toMoney(c.value), MoneyOverflow) << c.value.storage().index();
        }
    }
    EXPECT_EQ(toMoney(db::Value()), std::nullopt);
}

TEST(AmountRange, CheckedArithmetic) {
    EXPECT_EQ(addMoney(kMax - 1, 1), kMax);
    EXPECT_THROW(addMoney(kMax, 1), MoneyOverflow);
    EXPECT_THROW(addMoney(kMin, -1), MoneyOverflow);
    EXPECT_EQ(subtractMoney(-1, kMax), kMin);
    EXPECT_THROW(subtractMoney(-2, kMax), MoneyOverflow);
    EXPECT_THROW(subtractMoney(kMax, -1), MoneyOverflow);
    EXPECT_EQ(negateMoney(kMax), kMin + 1);
    EXPECT_THROW(negateMoney(kMin), MoneyOverflow);
    EXPECT_EQ(moneyLimitText(), "922.337.203.685.477,58");
}

const db::Date kMarch1 = common::toDayNumber({2013, 3, 1});
const db::Date kMarch31 = common::toDayNumber({2013, 3, 31});

EntryRow line(const char* balco, Money debit, std::int64_t entity = 1) {
    EntryRow l;
    l.balco = balco;
    l.datae = db::Timestamp{kMarch1, 0};
    l.empresa = entity;
    l.debit = debit;
    l.credi = 0;
    return l;
}

TEST(AmountRange, SumsThatFitStayExactWhenTheRunningTotalsWrap) {
    // The three accounts together pass the limit; each one, and the two 21 accounts, do not.
    const Money big = kMax / 2;
    const std::vector<EntryRow> lines = {line("111101", big), line("211101", big), line("212101", 10),
                                         line("311101", big)};
    const BalanceSums sums(lines, kMarch1, kMarch31);
    EXPECT_EQ(sums.sums("111101", std::nullopt).movDeb, big);
    EXPECT_EQ(sums.sums("21%", std::nullopt).movDeb, big + 10);
    EXPECT_EQ(sums.sums("21%", 1).movDeb, big + 10);
    EXPECT_EQ(sums.sums("311101", 1).movDeb, big);
    // A pattern over accounts whose sum does not fit is refused, not wrapped.
    EXPECT_THROW(sums.sums("%1101", std::nullopt), MoneyOverflow);
    EXPECT_THROW(sums.sums("%", 1), MoneyOverflow);
}

TEST(AmountRange, OneAccountPastTheLimitIsNamed) {
    struct Case {
        std::vector<EntryRow> lines;
        std::string message;
    };
    const Money big = kMax / 2 + 1;
    const Case cases[] = {
        // Two lines of one account and entity.
        {{line("111101", big, 3), line("111101", big, 3)},
         "Os débitos da conta 111101 (entidade 3) de 01/03/2013 a 31/03/2013 somam mais do que o "
         "cálculo de saldos comporta (922.337.203.685.477,58). Confira os valores dos lançamentos "
         "dessa conta."},
        // Each entity's lines fit; the account across entities does not.
        {{line("111101", big, 1), line("111101", big, 2)},
         "Os débitos da conta 111101 de 01/03/2013 a 31/03/2013 somam mais do que o cálculo de "
         "saldos comporta (922.337.203.685.477,58). Confira os valores dos lançamentos dessa conta."},
    };
    for (const Case& c : cases) {
        try {
            BalanceSums sums(c.lines, kMarch1, kMarch31);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const CalcError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(AmountRange, BalancePastTheLimitNamesTheAccount) {
    // A debit-nature account with credits only: kMax before the period and 2 within it. Each
    // sum fits; the closing balance, their total on the credit side, does not.
    EntryRow before = line("111101", 0);
    before.datae = db::Timestamp{common::toDayNumber({2013, 2, 1}), 0};
    before.credi = kMax;
    EntryRow within = line("111101", 0);
    within.credi = 2;
    BalanceRow row;
    row.balco = "111101";
    row.dc = "D";
    row.empresa = 1;
    row.ordem = "1";
    const BalanceSums sums({before, within}, kMarch1, kMarch31);
    try {
        computeBalances({row}, sums);
        ADD_FAILURE() << "accepted";
    } catch (const CalcError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "O saldo da conta 111101 (entidade 1) de 01/03/2013 a 31/03/2013 passa do maior valor "
                  "que o cálculo de saldos comporta (922.337.203.685.477,58). Confira os valores dos "
                  "lançamentos dessa conta.");
    }
}

}  // namespace
}  // namespace manad::calc
