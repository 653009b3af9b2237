#include "data/firebird/ScriptRunner.h"

#include "data/api/DatabaseError.h"
#include "data/firebird/ScriptSplitter.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <optional>

namespace manad::fb {

namespace {

db::DatabaseError atLine(const ScriptStatement& statement, const db::DatabaseError& e) {
    return db::DatabaseError(e.kind(), fmt::format("linha {}: {}", statement.line, e.what()), e.iscCode(),
                             e.sqlState());
}

}  // namespace

void runScript(Connection& connection, std::string_view script) {
    std::optional<Transaction> transaction;
    auto current = [&]() -> Transaction& {
        if (!transaction || !transaction->isActive())
            transaction.emplace(connection.begin(TransactionAccess::ReadWrite));
        return *transaction;
    };
    for (const ScriptStatement& statement : splitScript(script)) {
        try {
            switch (statement.kind) {
                case ScriptStatement::Kind::Setting:
                    break;
                case ScriptStatement::Kind::Refused:
                    throw db::DatabaseError(db::DatabaseError::Kind::Usage,
                                            "CONNECT e CREATE DATABASE não são aceitos num script.");
                case ScriptStatement::Kind::Commit:
                    if (transaction && transaction->isActive()) transaction->commit();
                    break;
                case ScriptStatement::Kind::Rollback:
                    if (transaction && transaction->isActive()) transaction->rollback();
                    break;
                case ScriptStatement::Kind::Sql: {
                    Transaction& t = current();
                    Statement prepared = connection.prepare(t, statement.text);
                    if (prepared.hasCursor()) {
                        Cursor rows = prepared.openCursor(t);
                        while (rows.next()) {
                        }
                    } else {
                        prepared.execute(t);
                    }
                    if (prepared.isDefinition()) t.commit();
                    break;
                }
            }
        } catch (const db::DatabaseError& e) {
            throw atLine(statement, e);
        }
    }
    if (transaction && transaction->isActive()) transaction->commit();
}

void runScriptFile(Connection& connection, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw db::DatabaseError(db::DatabaseError::Kind::Usage,
                                fmt::format("Não foi possível ler o script {}.", file.string()));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        runScript(connection, text);
    } catch (const db::DatabaseError& e) {
        throw db::DatabaseError(e.kind(), fmt::format("{}: {}", file.filename().string(), e.what()),
                                e.iscCode(), e.sqlState());
    }
}

}  // namespace manad::fb
