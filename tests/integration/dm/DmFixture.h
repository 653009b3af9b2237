#pragma once
// Connections of the data module to test databases, and a hand-made database of an older
// structure.

#include "data/dm/ReconnectingDatabase.h"
#include "data/firebird/Connection.h"
#include "support/firebird/TestDatabase.h"

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

namespace manad::test {

// Attaches to a database file as the data module does (WIN1252), counting the attaches.
struct CountingConnector {
    std::string database;
    std::shared_ptr<int> attaches = std::make_shared<int>(0);

    std::unique_ptr<fb::FirebirdDatabase> operator()() const {
        ++*attaches;
        fb::ConnectionSettings settings;
        settings.database = database;
        settings.user = TestDatabase::kUser;
        settings.charSet = "WIN1252";
        return std::make_unique<fb::FirebirdDatabase>(
            fb::Connection::attach(TestDatabase::library(), settings));
    }
};

// A database file made from the given statements only (not the suite's schema), deleted
// when the object goes.
class HandMadeDatabase {
public:
    // With a character set (e.g. "UTF8"), the database's default one; the statements are
    // then UTF-8 text.
    HandMadeDatabase(const std::string& name, std::initializer_list<const char*> statements,
                     const std::string& charSet = {})
        : m_path(TestDatabase::workDir() / (name + "-" + std::to_string(::getpid()) + ".fdb")) {
        std::filesystem::remove(m_path);
        fb::ConnectionSettings settings;
        settings.database = m_path.string();
        settings.user = TestDatabase::kUser;
        fb::CreateOptions quick;
        quick.forcedWrites = false;
        if (!charSet.empty()) {
            quick.defaultCharSet = charSet;
            settings.charSet = "UTF8";
        }
        fb::Connection c = fb::Connection::create(TestDatabase::library(), settings, quick);
        for (const char* sql : statements) {
            fb::Transaction t = c.begin(fb::TransactionAccess::ReadWrite);
            c.executeImmediate(t, sql);
            t.commit();
        }
        c.close();
    }
    HandMadeDatabase(const HandMadeDatabase&) = delete;
    HandMadeDatabase& operator=(const HandMadeDatabase&) = delete;
    ~HandMadeDatabase() {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace manad::test
