#pragma once
// A program folder with its own TALU.INI and an exercise database, for the connection tests.

#include "data/config/SuiteConfig.h"
#include "data/firebird/Connection.h"
#include "support/firebird/TestDatabase.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace manad::test {

class SuiteFolder {
public:
    // An empty program folder under the test work folder.
    explicit SuiteFolder(const std::string& name)
        : m_root(TestDatabase::workDir() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "programa");
    }
    SuiteFolder(const SuiteFolder&) = delete;
    SuiteFolder& operator=(const SuiteFolder&) = delete;
    ~SuiteFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    const std::filesystem::path& root() const { return m_root; }

    // Writes the program folder's TALU.INI, section TALU, with these lines.
    void writeIni(const std::string& lines) const {
        std::ofstream(m_root / "programa" / "TALU.INI") << "[TALU]\n" << lines;
    }

    // The configuration as the program in that folder reads it.
    config::SuiteConfig config() const {
        config::SuiteConfigOptions options;
        options.programFolder = (m_root / "programa").string() + "/";
        return config::SuiteConfig(options);
    }

    // Creates a database file holding table T with one row, owned by the suite's account.
    static void createDatabase(const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        fb::ConnectionSettings settings;
        settings.database = file.string();
        settings.user = TestDatabase::kUser;
        fb::CreateOptions quick;
        quick.forcedWrites = false;
        fb::Connection c = fb::Connection::create(TestDatabase::library(), settings, quick);
        fb::Transaction t = c.begin(fb::TransactionAccess::ReadWrite);
        c.executeImmediate(t, "CREATE TABLE T (NOME VARCHAR(20))");
        t.commit();
        fb::Transaction t2 = c.begin(fb::TransactionAccess::ReadWrite);
        c.executeImmediate(t2, "INSERT INTO T VALUES ('PREFEITURA')");
        t2.commit();
        c.close();
    }

private:
    std::filesystem::path m_root;
};

}  // namespace manad::test
