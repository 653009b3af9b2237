#pragma once
// A scratch folder per test for the calculator's files, and readers that put a file's rows
// into short texts a test can compare with what it expects.

#include "common/DayNumber.h"
#include "data/calc/DataPacket.h"
#include "data/calc/TdmMensal.h"
#include "support/firebird/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace manad::calc {

// Entity 1 of exercise 2013, named PREFEITURA.
inline const char* const kInstallation =
    "INSERT INTO CADCLI (DB, EMPRESA, CLNT1, MEXER) VALUES (1, 1, 'PREFEITURA', '2013');\n";

inline const db::Date kMarch1 = common::toDayNumber({2013, 3, 1});
inline const db::Date kMarch31 = common::toDayNumber({2013, 3, 31});
inline const db::Date kDec31 = common::toDayNumber({2013, 12, 31});

class CalcFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = test::TestDatabase::workDir() /
                   (std::string("calc-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    const std::filesystem::path& folder() const { return m_folder; }

    // "BALCO/EMPRESA" -> "DEVANT CREANT DEVMOV CREMOV DEVSAL CRESAL" of the balances file.
    std::map<std::string, std::string> balances() const {
        std::map<std::string, std::string> out;
        for (auto& row : readDataPacket(m_folder / kBalancesFileName).rows) {
            const std::string key = row["BALCO"] + "/" + row["EMPRESA"];
            EXPECT_EQ(out.count(key), 0u) << key;
            out[key] = row["DEVANT"] + " " + row["CREANT"] + " " + row["DEVMOV"] + " " + row["CREMOV"] + " " +
                       row["DEVSAL"] + " " + row["CRESAL"];
        }
        return out;
    }

    // The generated entries of the entries file (SEQUENCIA 0), as
    // "BALCO|DEBIT|CREDI|HISTO|IE|IMP|SEQ|DATAE|TITCO".
    std::vector<std::string> generatedEntries() const {
        std::vector<std::string> out;
        for (auto& row : readDataPacket(m_folder / kEntriesFileName).rows) {
            if (row["SEQUENCIA"] != "0") continue;
            out.push_back(row["BALCO"] + "|" + row["DEBIT"] + "|" + row["CREDI"] + "|" + row["HISTO"] + "|" +
                          row["IE"] + "|" + row["IMP"] + "|" + row["SEQ"] + "|" + row["DATAE"] + "|" +
                          row["TITCO"]);
        }
        return out;
    }

private:
    std::filesystem::path m_folder;
};

}  // namespace manad::calc
