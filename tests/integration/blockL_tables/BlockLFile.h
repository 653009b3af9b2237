#pragma once
// Generates whole files of the two public-body options on a small embedded database and
// hands back their lines, so that each test reads the registers it is about.

#include "support/TestDatabase.h"
#include "support/Windows1252.h"
#include "unit/engine/RecordingObserver.h"

#include "manad/Calendar.h"
#include "manad/Run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace manad::test {

class BlockLFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path = TestDatabase::workDir() /
                 (std::string("blockL-") + info->test_suite_name() + "-" + info->name() + ".txt");
        settings.today = [] { return toDayNumber({2026, 12, 12}); };
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    // Runs option 0 or 2 for the exercise 2023, the whole year; returns the file's lines
    // (Windows-1252). Errors of the run propagate.
    std::vector<std::string> generate(TestDatabase& database, int option, const std::string& empresa = {}) {
        RunInputs in;
        in.option = option;
        in.referencia = "00 - ANUAL";
        in.ibge = "3550308";
        in.caminho = m_path.string();
        in.empresa = empresa;
        in.mexer = "2023";
        observer = RecordingObserver{};
        manad::Run run(database.database(), observer, params, settings);
        if (onRegisterStarted)
            observer.onRegisterStarted = [&](const StatusRow& row) { onRegisterStarted(run, row); };
        end = run.execute(in);
        return fileLines();
    }

    std::vector<std::string> fileLines() const {
        std::ifstream f(m_path, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        const std::string bytes = s.str();
        std::vector<std::string> out;
        for (std::size_t start = 0; start < bytes.size();) {
            std::size_t stop = bytes.find("\r\n", start);
            if (stop == std::string::npos) stop = bytes.size();
            out.push_back(bytes.substr(start, stop - start));
            start = stop + 2;
        }
        return out;
    }

    // The lines of one register, in file order.
    static std::vector<std::string> linesOf(const std::vector<std::string>& all, std::string_view code) {
        std::vector<std::string> out;
        for (const auto& l : all) {
            if (l.rfind(code, 0) == 0) out.push_back(l);
        }
        return out;
    }

    // Expected lines are written in UTF-8 here and compared as the file's bytes.
    static std::vector<std::string> cp(std::initializer_list<std::string_view> utf8) {
        std::vector<std::string> out;
        for (auto l : utf8) out.push_back(toWindows1252(l));
        return out;
    }

    // The status row of a register, by its code; fails the test when there is none.
    const StatusRow& statusOf(std::string_view code) const {
        for (const auto& r : observer.rows) {
            if (r.caption.rfind(code, 0) == 0) return r;
        }
        ADD_FAILURE() << "no status row for " << code;
        static const StatusRow none;
        return none;
    }

    // Called as each register starts, with the run (to cancel it, for one).
    std::function<void(manad::Run&, const StatusRow&)> onRegisterStarted;
    RecordingObserver observer;
    RecordingParameterStore params;
    EngineSettings settings;
    RunEnd end;
    std::filesystem::path m_path;
};

}  // namespace manad::test
