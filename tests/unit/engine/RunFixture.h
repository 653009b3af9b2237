#pragma once
// A run on the in-memory database, writing into a folder of its own.

#include "common/DayNumber.h"
#include "support/FakeDatabase.h"
#include "support/RecordingObserver.h"

#include "manad/Calendar.h"
#include "manad/Run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace manad::test {

// The SQL texts of block 0, as the engine must send them.
// clang-format off
inline const std::string kSql0000 =
    "SELECT   C.CLNT1 AS NOME, C.CGC, C.EST "
    "FROM   CADCLI C ";
inline const std::string kSql0050 =
    "SELECT   T.NOME_CONT, T.CGC, T.CPF_CONT, T.CRC_CONT, T.ENDERECO, T.BAIRRO, T.CEP, C.EST, T.FONE, T.FAX "
    "FROM   TABEMPRESA T   "
      "INNER JOIN CADCLI C ON C.EMPRESA = T.EMPRESA ";
// clang-format on

inline FakeTable installationRow() {
    return {{"NOME", "CGC", "EST"}, {{"PREFEITURA MUNICIPAL DE VILA NOVA", "12.345.678/0001-95", "SP"}}};
}

inline std::vector<db::Value> accountantRow(db::Value name, db::Value cep) {
    return {name, "12.345.678/0001-95", "123.456.789-09", "SP-123456/O", "RUA DAS FLORES, 10", "CENTRO", cep,
            "SP", "(11) 3333-4444",     db::Value{}};
}

inline FakeTable accountantRows(std::vector<std::vector<db::Value>> rows) {
    return {{"NOME_CONT", "CGC", "CPF_CONT", "CRC_CONT", "ENDERECO", "BAIRRO", "CEP", "EST", "FONE", "FAX"},
            std::move(rows)};
}

// The lines block 0 writes from withInstallation()'s rows for inputs(); 0100 is the
// software house's own, written without any row.
// clang-format off
inline const std::string kLine0000 =
    "0000|PREFEITURA MUNICIPAL DE VILA NOVA|12345678000195||||SP||3550308|||1|01012023|31122023|003|61|2";
inline const std::string kLine0050 =
    "0050|MARIA CONTADORA|12345678000195|12345678909|SP-123456/O|01012023|31122023|RUA DAS FLORES, 10|||CENTRO|"
    "01234567|SP|||(11) 3333-4444||";
inline const std::string kLine0100 =
    "0100|Quorvane Sistemas|Analista Programador|01012007||07412589000184|52998224725|11 3456 7890|11 3456 7890|"
    "suporte@quorvane.example";
// clang-format on

class RunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::path(MANAD_BINARY_DIR) / "test-work" / "engine-unit" /
                (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_settings.today = [] { return common::toDayNumber({2026, 12, 12}); };
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The installation with one accountant: block 0 finds everything it needs.
    void withInstallation() {
        db.on(kSql0000, installationRow());
        db.on(kSql0050, accountantRows({accountantRow("MARIA CONTADORA", "01234-567")}));
    }

    RunInputs inputs() const {
        RunInputs in;
        in.option = 0;
        in.referencia = "00 - ANUAL";
        in.ibge = "3550308";
        in.caminho = path().string();
        in.mexer = "2023";
        return in;
    }

    std::filesystem::path path() const { return m_dir / "manad.txt"; }

    RunEnd execute(const RunInputs& in) {
        manad::Run run(db, observer, params, m_settings);
        const RunEnd end = run.execute(in);
        lastValidation = run.validation();
        return end;
    }

    std::string fileBytes() const {
        std::ifstream f(path(), std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // The file's lines; every line must end with CR LF, the last one included.
    std::vector<std::string> lines() const {
        const std::string bytes = fileBytes();
        std::vector<std::string> out;
        std::size_t start = 0;
        while (start < bytes.size()) {
            const std::size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos) {
                ADD_FAILURE() << "last line without CR LF: " << bytes.substr(start);
                out.push_back(bytes.substr(start));
                break;
            }
            out.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return out;
    }

    void writeOldFile(const std::string& content) const {
        std::ofstream f(path(), std::ios::binary);
        f << content;
    }

    FakeDatabase db;
    RecordingObserver observer;
    RecordingParameterStore params;
    EngineSettings m_settings;
    std::filesystem::path m_dir;
    validator::Report lastValidation;  // the check of the file of the last execute()
};

}  // namespace manad::test
