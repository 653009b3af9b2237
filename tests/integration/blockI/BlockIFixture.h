#pragma once
// Runs of file option 1 on small embedded databases, with the lines of each register at hand.

#include "common/DayNumber.h"
#include "support/Findings.h"
#include "support/ManadFile.h"
#include "support/RecordingObserver.h"
#include "support/firebird/TestDatabase.h"

#include "manad/Calendar.h"
#include "manad/Run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace manad::test {

// The installation of the exercise 2011 with its accountant: what block 0 needs.
inline const char* const kInstallation2011 = R"(
INSERT INTO CADCLI (DB, EMPRESA, CLNT1, CGC, EST, MEXER)
  VALUES (1, 1, 'METALÚRGICA BOA VISTA LTDA', '12.345.678/0001-99', 'SP', '2011');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, NOME_CONT, CPF_CONT, CRC_CONT, ENDERECO, BAIRRO, CEP, FONE, FAX)
  VALUES (1, 'METALÚRGICA BOA VISTA LTDA', '12.345.678/0001-99', 'MARIA CONTADORA', '123.456.789-09',
          'SP-123456/O', 'RUA DAS FLORES, 10', 'CENTRO', '01234-567', '(11) 3333-4444', NULL);
)";

class BlockIRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = TestDatabase::workDir() / (std::string("blockI-") + info->name() + ".txt");
        settings.today = [] { return common::toDayNumber({2026, 12, 12}); };
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    // Option 1, the whole exercise 2011, the installation itself.
    RunInputs inputs() const {
        RunInputs in;
        in.option = 1;
        in.referencia = "00 - ANUAL";
        in.ibge = "3550308";
        in.caminho = m_path.string();
        in.mexer = "2011";
        return in;
    }

    // Runs once; beforeRegister sees each register's status row as it starts, with the run.
    RunEnd execute(TestDatabase& database, const RunInputs& in,
                   std::function<void(manad::Run&, const StatusRow&)> beforeRegister = {}) {
        manad::Run run(database.database(), observer, params, settings);
        observer.onRegisterStarted = [&](const StatusRow& row) {
            if (beforeRegister) beforeRegister(run, row);
        };
        const RunEnd end = run.execute(in);
        validation = run.validation();
        observer.onRegisterStarted = {};
        return end;
    }

    // Every line of the file, without its CR LF.
    std::vector<std::string> lines() const { return manadLines(m_path); }

    // The lines whose register code begins with prefix ("I", "I150").
    std::vector<std::string> linesOf(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines())
            if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
        return out;
    }

    // The status row of a register ("I150"); fails the test when the run reported none.
    StatusRow statusOf(std::string_view code) const {
        for (const auto& row : observer.rows)
            if (row.caption.compare(0, code.size(), code) == 0) return row;
        ADD_FAILURE() << "no status row for " << code;
        return {};
    }

    RecordingObserver observer;
    RecordingParameterStore params;
    validator::Report validation;  // the check of the last file generated
    EngineSettings settings;
    std::filesystem::path m_path;
};

}  // namespace manad::test
