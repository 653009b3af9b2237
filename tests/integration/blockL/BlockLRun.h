#pragma once
// Runs the public-body options on a small embedded database and hands back the lines of
// the file, so that each test reads the registers it is about.

#include "common/DayNumber.h"
#include "support/Findings.h"
#include "support/ManadFile.h"
#include "support/RecordingObserver.h"
#include "support/firebird/TestDatabase.h"

#include "manad/Calendar.h"
#include "manad/Run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace manad::test {

class BlockLRun : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named by process too: two test programs may run tests of the same name at once.
        m_path = TestDatabase::workDir() / ("blockL-" + std::to_string(::getpid()) + "-" +
                                            info->test_suite_name() + "-" + info->name() + ".txt");
        settings.today = [] { return common::toDayNumber({2026, 12, 12}); };
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    // Generates option 0 or 2 for the whole exercise 2023 and returns the file's lines
    // (Windows-1252 bytes). Errors of the run propagate.
    std::vector<std::string> generate(TestDatabase& database, int option, const std::string& empresa = {}) {
        RunInputs in;
        in.option = option;
        in.referencia = "00 - ANUAL";
        in.ibge = "3550308";
        in.caminho = m_path.string();
        in.empresa = empresa;
        in.mexer = "2023";
        observer = RecordingObserver{};  // a test may generate twice: statusOf reads the last run
        manad::Run run(database.database(), observer, params, settings);
        if (onRegisterStarted) {
            observer.onRegisterStarted = [this, &run](const StatusRow& row) { onRegisterStarted(run, row); };
        }
        end = run.execute(in);
        validation = run.validation();
        return fileLines();
    }

    std::vector<std::string> fileLines() const { return manadLines(m_path); }

    // The lines that start with prefix ("L050", "L"), in file order.
    static std::vector<std::string> linesOf(const std::vector<std::string>& all, std::string_view prefix) {
        std::vector<std::string> out;
        for (const auto& l : all) {
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        }
        return out;
    }

    // The status row of a register by its code, or nullptr.
    const StatusRow* statusOf(std::string_view code) const {
        for (const auto& r : observer.rows) {
            if (r.caption.rfind(code, 0) == 0) return &r;
        }
        return nullptr;
    }

    RecordingObserver observer;
    RecordingParameterStore params;
    EngineSettings settings;
    RunEnd end;
    validator::Report validation;  // the check of the last file generated
    std::function<void(manad::Run&, const StatusRow&)> onRegisterStarted;
    std::filesystem::path m_path;
};

}  // namespace manad::test
