// Opening-transfer and closing entries, written by hand from the amounts of each scenario.
// Entries read "BALCO|DEBIT|CREDI|HISTO|IE|IMP|SEQ|DATAE|TITCO".
#include "CalcFixture.h"
#include "common/DayNumber.h"

#include "data/calc/CalcDate.h"

#include <string>
#include <vector>

namespace manad::calc {
namespace {

using Lines = std::vector<std::string>;

// One journal line of entity 1 (kind 1 on 1 January opens the exercise).
std::string line(const char* balco, const char* date, const char* debit, const char* credit, int ie = 2) {
    return std::string(
               "INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, CREDI, IE, EMPRESA) VALUES (99, '") +
           balco + "', '" + date + "', " + debit + ", " + credit + ", " + std::to_string(ie) + ", 1);\n";
}

const db::Date kJan1 = common::toDayNumber({2013, 1, 1});

class ClosingEntries : public CalcFixture {
protected:
    Lines run(const std::string& journal, bool encerramento) {
        test::TestDatabase db(kInstallation + journal);
        TdmMensal calc(db.database(), folder());
        EXPECT_EQ(calc.GeraSaldosMensais("", kJan1, kDec31, encerramento).calculo, 1);
        return generatedEntries();
    }
};

TEST_F(ClosingEntries, WithoutClosingOnlyTheOpeningTransfer) {
    // A351 = 300 (debits of 351101 on 1 January), A361 = 500: A361 is not below A351, so
    // A351 moves to 391101; the result account 491101 is not closed.
    const std::string journal = line("351101", "2013-01-01", "300", "0", 1) +
                                line("361101", "2013-01-01", "0", "500", 1) +
                                line("491101", "2013-06-30", "0", "200");
    const Lines expected = {
        "361101|300||466|1|0|1|20130101T00:00:00000|",
        "391101||300|466|1|0|2|20130101T00:00:00000|",
        "351101||300|466|1|0|3|20130101T00:00:00000|",
        "391101|300||466|1|0|4|20130101T00:00:00000|",
    };
    EXPECT_EQ(run(journal, false), expected);
}

TEST_F(ClosingEntries, OpeningTransferThenClosingWithALoss) {
    // After the transfer A351 = 0, A361 = 500. R = -200 (credits of 491101): N = 200, P = 0.
    // C122 = 80 and D112 = 50: the smaller, 50, is posted with kind 36 on 1 January.
    const std::string journal =
        line("351101", "2013-01-01", "300", "0", 1) + line("361101", "2013-01-01", "0", "500", 1) +
        line("491101", "2013-06-30", "0", "200") + line("122101", "2013-05-02", "0", "80") +
        line("112101", "2013-05-03", "50", "0");
    const Lines expected = {
        "361101|300||466|1|0|1|20130101T00:00:00000|",
        "391101||300|466|1|0|2|20130101T00:00:00000|",
        "351101||300|466|1|0|3|20130101T00:00:00000|",
        "391101|300||466|1|0|4|20130101T00:00:00000|",
        "||||35|700|5|20131231T00:00:00000|SISTEMA PATRIMONIAL",
        "391101|200||466|35|700|6|20131231T00:00:00000|",
        "361101||200|468|35|700|7|20131231T00:00:00000|",
        "||||35|701|8|20131231T00:00:00000|SISTEMA ECONOMICO",
        "491101|200||469|35|701|9|20131231T00:00:00000|",
        "461101||200|470|35|701|10|20131231T00:00:00000|",
        "122101|50||472|36|701|11|20130101T00:00:00000|",
        "112101||50|472|36|701|12|20130101T00:00:00000|",
    };
    EXPECT_EQ(run(journal, true), expected);
}

TEST_F(ClosingEntries, ZeroResultStillClosesTheResultAccount) {
    const Lines expected = {
        "||||35|700|1|20131231T00:00:00000|SISTEMA PATRIMONIAL",
        "||||35|701|2|20131231T00:00:00000|SISTEMA ECONOMICO",
        "491101||0|492|35|701|3|20131231T00:00:00000|",
        "451101|0||491|35|701|4|20131231T00:00:00000|",
    };
    EXPECT_EQ(run(line("111101", "2013-03-01", "10", "0"), true), expected);
}

TEST_F(ClosingEntries, ProfitWithoutPreviousResultsIsPostedOnce) {
    // A351 = A361 = 0, R = 1000 - 400 = 600 = P: item 5 posts it, item 4 does not.
    const std::string journal =
        line("491101", "2013-06-30", "1000", "0") + line("491101", "2013-07-30", "0", "400");
    const Lines expected = {
        "||||35|700|1|20131231T00:00:00000|SISTEMA PATRIMONIAL",
        "391101||600|484|35|700|2|20131231T00:00:00000|",
        "351101|600||482|35|700|3|20131231T00:00:00000|",
        "||||35|701|4|20131231T00:00:00000|SISTEMA ECONOMICO",
        "491101||600|492|35|701|5|20131231T00:00:00000|",
        "451101|600||491|35|701|6|20131231T00:00:00000|",
    };
    EXPECT_EQ(run(journal, true), expected);
}

TEST_F(ClosingEntries, LossAgainstPreviousLoss) {
    // A351 = 300 stays through the transfer and the closing of 351101/361101 (A361 is 0).
    // The loss N against A351: below, equal (nothing), above.
    struct Case {
        const char* loss;
        Lines patrimonial;
    };
    const Case cases[] = {
        {"100",
         {"391101|100||496|35|700|2|20131231T00:00:00000|",
          "351101||100|467|35|700|3|20131231T00:00:00000|"}},
        {"300", {}},
        {"500",
         {"391101|300||465|35|700|2|20131231T00:00:00000|", "391101|200||466|35|700|3|20131231T00:00:00000|",
          "351101||300|467|35|700|4|20131231T00:00:00000|",
          "361101||200|482|35|700|5|20131231T00:00:00000|"}},
    };
    for (const Case& c : cases) {
        const std::string journal =
            line("351101", "2013-01-01", "300", "0", 1) + line("491101", "2013-06-30", "0", c.loss);
        Lines expected = {"||||35|700|1|20131231T00:00:00000|SISTEMA PATRIMONIAL"};
        expected.insert(expected.end(), c.patrimonial.begin(), c.patrimonial.end());
        const std::string seq = std::to_string(expected.size() + 1);
        const std::string next = std::to_string(expected.size() + 2);
        const std::string last = std::to_string(expected.size() + 3);
        expected.push_back("||||35|701|" + seq + "|20131231T00:00:00000|SISTEMA ECONOMICO");
        expected.push_back("491101|" + std::string(c.loss) + "||469|35|701|" + next +
                           "|20131231T00:00:00000|");
        expected.push_back("461101||" + std::string(c.loss) + "|470|35|701|" + last +
                           "|20131231T00:00:00000|");
        EXPECT_EQ(run(journal, true), expected) << "loss " << c.loss;
    }
}

TEST_F(ClosingEntries, CountersCarryOverToTheNextCall) {
    const std::string journal = line("351101", "2013-01-01", "300", "0", 1) +
                                line("361101", "2013-01-01", "0", "500", 1) +
                                line("491101", "2013-06-30", "0", "200");
    test::TestDatabase db(kInstallation + journal);
    TdmMensal calc(db.database(), folder());
    EXPECT_EQ(calc.batchCounter(), 0);
    calc.GeraSaldosMensais("", kJan1, kDec31, true);
    EXPECT_EQ(calc.batchCounter(), 701);
    EXPECT_EQ(calc.exerciseYear(), "2013");
    // The position counter starts again at 1; the batch counter keeps 701 from the first
    // call, so the second call's transfer carries it.
    calc.GeraSaldosMensais("", kJan1, kDec31, false);
    const Lines expected = {
        "361101|300||466|1|701|1|20130101T00:00:00000|",
        "391101||300|466|1|701|2|20130101T00:00:00000|",
        "351101||300|466|1|701|3|20130101T00:00:00000|",
        "391101|300||466|1|701|4|20130101T00:00:00000|",
    };
    EXPECT_EQ(generatedEntries(), expected);
    EXPECT_EQ(calc.positionCounter(), 5);
}

TEST_F(ClosingEntries, OpeningTransferOfTheSmallerLoss) {
    // A351 = 500, A361 = 300: A361 is below A351 and above 0, so A361 moves out of both
    // accounts into 391101 (first branch of the transfer).
    const std::string journal =
        line("351101", "2013-01-01", "500", "0", 1) + line("361101", "2013-01-01", "0", "300", 1);
    const Lines expected = {
        "351101||300|466|1|0|1|20130101T00:00:00000|",
        "391101|300||466|1|0|2|20130101T00:00:00000|",
        "361101|300||466|1|0|3|20130101T00:00:00000|",
        "391101||300|466|1|0|4|20130101T00:00:00000|",
    };
    EXPECT_EQ(run(journal, false), expected);
}

TEST_F(ClosingEntries, ProfitAgainstPreviousProfit) {
    // A351 = 0, A361 = 500 pass the transfer and the closing of 351101/361101 unchanged.
    // The profit P (debits of 491101) against A361: below, equal (nothing), above.
    struct Case {
        const char* profit;
        Lines patrimonial;
    };
    const Case cases[] = {
        {"200",
         {"391101||200|484|35|700|2|20131231T00:00:00000|",
          "361101|200||494|35|700|3|20131231T00:00:00000|"}},
        {"500", {}},
        {"800",
         {"391101||500|493|35|700|2|20131231T00:00:00000|", "361101|500||495|35|700|3|20131231T00:00:00000|",
          "391101||300|484|35|700|4|20131231T00:00:00000|",
          "351101|300||482|35|700|5|20131231T00:00:00000|"}},
    };
    for (const Case& c : cases) {
        const std::string journal =
            line("361101", "2013-01-01", "0", "500", 1) + line("491101", "2013-06-30", c.profit, "0");
        Lines expected = {"||||35|700|1|20131231T00:00:00000|SISTEMA PATRIMONIAL"};
        expected.insert(expected.end(), c.patrimonial.begin(), c.patrimonial.end());
        const std::size_t n = expected.size();
        expected.push_back("||||35|701|" + std::to_string(n + 1) + "|20131231T00:00:00000|SISTEMA ECONOMICO");
        expected.push_back("491101||" + std::string(c.profit) + "|492|35|701|" + std::to_string(n + 2) +
                           "|20131231T00:00:00000|");
        expected.push_back("451101|" + std::string(c.profit) + "||491|35|701|" + std::to_string(n + 3) +
                           "|20131231T00:00:00000|");
        EXPECT_EQ(run(journal, true), expected) << "profit " << c.profit;
    }
}

TEST_F(ClosingEntries, ProfitAgainstPreviousLoss) {
    // A351 = 300 with A361 = 0 survives both transfers; P = 100 goes to 351101 in item 4 and
    // item 5 adds nothing (A351 + A361 is not 0).
    const std::string journal =
        line("351101", "2013-01-01", "300", "0", 1) + line("491101", "2013-06-30", "100", "0");
    const Lines expected = {
        "||||35|700|1|20131231T00:00:00000|SISTEMA PATRIMONIAL",
        "391101||100|484|35|700|2|20131231T00:00:00000|",
        "351101|100||482|35|700|3|20131231T00:00:00000|",
        "||||35|701|4|20131231T00:00:00000|SISTEMA ECONOMICO",
        "491101||100|492|35|701|5|20131231T00:00:00000|",
        "451101|100||491|35|701|6|20131231T00:00:00000|",
    };
    EXPECT_EQ(run(journal, true), expected);
}

TEST_F(ClosingEntries, LossWithoutPreviousResultsIsPostedOnce) {
    // A351 = A361 = 0, R = -250: N = 250 is posted by item 5 alone.
    const Lines expected = {
        "||||35|700|1|20131231T00:00:00000|SISTEMA PATRIMONIAL",
        "391101|250||466|35|700|2|20131231T00:00:00000|",
        "361101||250|468|35|700|3|20131231T00:00:00000|",
        "||||35|701|4|20131231T00:00:00000|SISTEMA ECONOMICO",
        "491101|250||469|35|701|5|20131231T00:00:00000|",
        "461101||250|470|35|701|6|20131231T00:00:00000|",
    };
    EXPECT_EQ(run(line("491101", "2013-06-30", "0", "250"), true), expected);
}

TEST_F(ClosingEntries, ReceivablesOffsetWhenDebitsOf112AreAtLeastTheCredits) {
    // D112 at least C122 (above and equal): 112101 is credited first, with C122.
    for (const char* debits112 : {"120", "80"}) {
        const std::string journal =
            line("122101", "2013-05-02", "0", "80") + line("112101", "2013-05-03", debits112, "0");
        const Lines expected = {
            "||||35|700|1|20131231T00:00:00000|SISTEMA PATRIMONIAL",
            "||||35|701|2|20131231T00:00:00000|SISTEMA ECONOMICO",
            "491101||0|492|35|701|3|20131231T00:00:00000|",
            "451101|0||491|35|701|4|20131231T00:00:00000|",
            "112101||80|472|36|701|5|20130101T00:00:00000|",
            "122101|80||472|36|701|6|20130101T00:00:00000|",
        };
        EXPECT_EQ(run(journal, true), expected) << "debits of 112101: " << debits112;
    }
}

// Passes every statement to the real database, failing those that mention a given text
// once told to.
class FailingDatabase : public db::Database {
public:
    explicit FailingDatabase(db::Database& real) : m_real(real) {}
    void failOn(std::string text) { m_failing = std::move(text); }
    std::unique_ptr<db::ResultSet> query(std::string_view sql,
                                         const std::vector<db::Value>& params) override {
        if (!m_failing.empty() && sql.find(m_failing) != std::string_view::npos)
            throw db::DatabaseError(db::DatabaseError::Kind::Server, "falha simulada");
        return m_real.query(sql, params);
    }

private:
    db::Database& m_real;
    std::string m_failing;
};

TEST_F(ClosingEntries, AFailedCallLeavesNoEntriesForTheNext) {
    // The first call fails after CALCULO (its balances file cannot be written); the second
    // fails inside CALCULO before the entries are built and still writes the entries file,
    // which must not carry the first call's entries.
    const std::string journal = line("351101", "2013-01-01", "300", "0", 1) +
                                line("361101", "2013-01-01", "0", "500", 1) +
                                line("491101", "2013-06-30", "0", "200");
    test::TestDatabase db(kInstallation + journal);
    FailingDatabase failing(db.database());
    TdmMensal calc(failing, folder());
    std::filesystem::create_directories(folder() / kBalancesFileName / "ocupado");
    EXPECT_ANY_THROW(calc.GeraSaldosMensais("", kJan1, kDec31, true));
    EXPECT_FALSE(calc.entries().empty());
    std::filesystem::remove_all(folder() / kBalancesFileName);

    failing.failOn("balco='351101'");
    EXPECT_EQ(calc.GeraSaldosMensais("", kJan1, kDec31, true).calculo, -1);
    EXPECT_TRUE(readDataPacket(folder() / kEntriesFileName).rows.empty());
}

}  // namespace
}  // namespace manad::calc
