// Block I's queries: their exact texts, which are the ones the schema's tests run on a real
// database (tests/integration/schema/RegisterQueries.cpp, there for 2013), and what varies
// in them from run to run: the entity condition (I150 and I200 only), the period of I200
// and the two groups of its UNION ALL.
#include "integration/schema/RegisterQueries.h"
#include "unit/engine/RunFixture.h"
#include "unit/engine/SentQueries.h"

#include <gmock/gmock.h>

namespace manad::test {
namespace {

using ::testing::Contains;

std::string listed(std::string_view name) {
    for (const auto& q : registerQueries()) {
        if (name == q.name) return q.sql;
    }
    ADD_FAILURE() << "no query listed as " << name;
    return {};
}

// A listed text with the exercise 2013's annual period moved to 2011's.
std::string in2011(std::string sql) {
    for (const std::string from : {"'01.01.2013'", "'31.12.2013'"}) {
        for (auto at = sql.find(from); at != std::string::npos; at = sql.find(from))
            sql.replace(at + 7, 4, "2011");
    }
    return sql;
}

class BlockIQueries : public RunFixture {
protected:
    std::vector<std::string> sent(const std::string& entity) {
        RunInputs in = inputs();
        in.option = 1;
        in.mexer = "2011";
        in.empresa = entity;
        db.clearQueries();
        execute(in);
        return db.queries();
    }
};

TEST_F(BlockIQueries, TheTextsAreTheOnesTheSchemaRuns) {
    const auto annual = sent("");
    for (const char* name : {"I005", "I050", "I100", "I250"})
        EXPECT_THAT(annual, Contains(listed(name))) << name;
    EXPECT_THAT(annual, Contains(in2011(listed("I200"))));
    EXPECT_THAT(sent("1"), Contains(in2011(listed("I200, entity 1"))));
}

TEST_F(BlockIQueries, JournalEntriesFilterBothGroupsByTheEntityAndThePeriod) {
    const std::string sql = sentQuery(sent("7"), "INDICADOR_DEBITO_CREDITO");
    EXPECT_EQ(occurrences(sql, "UNION ALL"), 1u) << sql;
    EXPECT_EQ(occurrences(sql, " AND A.UG = 7 AND (A.BALCO IS NOT NULL) "), 2u) << sql;
    EXPECT_EQ(occurrences(sql, "(A.DATAE >= '01.01.2011' AND A.DATAE <= '31.12.2011') GROUP BY"), 2u) << sql;
    // Each group sums and keeps its own side.
    const auto union_ = sql.find("UNION ALL");
    EXPECT_LT(sql.find("'D' AS INDICADOR_DEBITO_CREDITO"), union_);
    EXPECT_LT(sql.find("HAVING CAST(SUM(A.DEBIT)"), union_);
    EXPECT_GT(sql.find("'C' AS INDICADOR_DEBITO_CREDITO"), union_);
    EXPECT_GT(sql.find("HAVING CAST(SUM(A.CREDI)"), union_);

    const std::string without = sentQuery(sent(""), "INDICADOR_DEBITO_CREDITO");
    EXPECT_EQ(occurrences(without, "A.UG ="), 0u) << without;
    EXPECT_EQ(occurrences(without, "WHERE     (IE>=2) AND (A.BALCO IS NOT NULL) "), 2u) << without;
}

TEST_F(BlockIQueries, OnlyTheMonthlyBalancesAndTheEntriesHaveTheEntityCondition) {
    std::size_t months = 0;
    for (const auto& sql : sent("7")) {
        if (sql.find("CONPLA_TCE_MES") != std::string::npos) {
            ++months;
            EXPECT_EQ(occurrences(sql, " AND S.UG = 7 "), 1u) << sql;
        } else if (sql.find("INDICADOR_DEBITO_CREDITO") == std::string::npos) {
            EXPECT_EQ(occurrences(sql, "UG = 7"), 0u) << sql;
        }
    }
    EXPECT_EQ(months, 12u);
    for (const auto& sql : sent("")) EXPECT_EQ(occurrences(sql, "UG ="), 0u) << sql;
}

}  // namespace
}  // namespace manad::test
