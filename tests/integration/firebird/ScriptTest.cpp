// Scripts run without isql, and databases created from nothing.

#include "data/firebird/ScriptRunner.h"
#include "data/firebird/ScriptSplitter.h"
#include "support/firebird/TestDatabase.h"

#include <gtest/gtest.h>

namespace manad::fb {
// Google Test finds this overload by argument-dependent lookup only because it sits in the same
// namespace as ScriptStatement, so it must stay in manad::fb. It prints the kind as its underlying
// integer, so a failing split shows each statement readably instead of as raw bytes.
void PrintTo(const ScriptStatement& s, std::ostream* os) {
    *os << "{" << static_cast<int>(s.kind) << ", \"" << s.text << "\", line " << s.line << "}";
}
}  // namespace manad::fb

namespace manad {
namespace {

using Kind = fb::ScriptStatement::Kind;

// One script and the statements splitScript must return for it. Each expected statement has its
// kind, its text without the terminator, and the line on which it is reported.
struct SplitCase {
    const char* name;
    const char* script;
    std::vector<fb::ScriptStatement> expected;
};

TEST(ScriptSplitter, CutsWhereIsqlWould) {
    // SET GENERATOR and ROLLBACK TO SAVEPOINT are passed through as plain Sql. Only SET SQL
    // DIALECT and SET NAMES are Settings, and only a bare ROLLBACK is a Rollback.
    const SplitCase cases[] = {
        {"plain",
         "CREATE TABLE A (X INTEGER);\nINSERT INTO A VALUES (1);",
         {{Kind::Sql, "CREATE TABLE A (X INTEGER)", 1}, {Kind::Sql, "INSERT INTO A VALUES (1)", 2}}},
        {"terminators inside quotes and comments",
         "INSERT INTO A VALUES ('a;b', 'it''s;');\n-- x; y\n/* p; q\n */ SELECT \"A;\" FROM A;",
         {{Kind::Sql, "INSERT INTO A VALUES ('a;b', 'it''s;')", 1},
          {Kind::Sql, "-- x; y\n/* p; q\n */ SELECT \"A;\" FROM A", 4}}},
        {"set term",
         "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN EXIT; END^\nSET TERM ; ^\nCOMMIT WORK;",
         {{Kind::Sql, "CREATE PROCEDURE P AS BEGIN EXIT; END", 2}, {Kind::Commit, "COMMIT WORK", 4}}},
        {"multi-character terminator",
         "/* set term here */ set term !! ;\nEXECUTE BLOCK AS BEGIN END!!\nset term ; !!\nSELECT 1 FROM X",
         {{Kind::Sql, "EXECUTE BLOCK AS BEGIN END", 2}, {Kind::Sql, "SELECT 1 FROM X", 4}}},
        {"isql settings and refused commands",
         "SET SQL DIALECT 3; SET NAMES WIN1252; SET GENERATOR G TO 5; ROLLBACK; rollback to savepoint s;\n"
         "CONNECT 'x.fdb'; CREATE DATABASE 'y.fdb';",
         {{Kind::Setting, "SET SQL DIALECT 3", 1},
          {Kind::Setting, "SET NAMES WIN1252", 1},
          {Kind::Sql, "SET GENERATOR G TO 5", 1},
          {Kind::Rollback, "ROLLBACK", 1},
          {Kind::Sql, "rollback to savepoint s", 1},
          {Kind::Refused, "CONNECT 'x.fdb'", 2},
          {Kind::Refused, "CREATE DATABASE 'y.fdb'", 2}}},
        {"empty statements and trailing comment", ";;\n  -- only a comment\n", {}},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE puts the case name into any failure from the comparison below, so a
        // mismatch says which script broke.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fb::splitScript(c.script), c.expected);
    }
}

// The fixture runs the whole script before the query. The procedure created in mid-script can
// therefore be called afterwards, and the third insert is undone by the closing ROLLBACK.
TEST(ScriptRunner, DefinitionsAreCommittedSoLaterStatementsSeeThem) {
    test::TestDatabase fixture(R"(
        CREATE TABLE PAGTO (ID INTEGER, VALOR NUMERIC(18,2));
        INSERT INTO PAGTO VALUES (1, 10.25);
        INSERT INTO PAGTO VALUES (2, -3.10);
        SET TERM ^ ;
        CREATE PROCEDURE TOTAL (MINIMO INTEGER)
        RETURNS (ID INTEGER, DOBRO NUMERIC(18,2))
        AS
        BEGIN
          FOR SELECT ID, VALOR * 2 FROM PAGTO WHERE ID >= :MINIMO INTO :ID, :DOBRO DO
            SUSPEND;
        END^
        SET TERM ; ^
        INSERT INTO PAGTO VALUES (3, 1.00);
        ROLLBACK;
    )");
    // With MINIMO = 1 both remaining rows qualify: ID 1 gives 10.25 * 2 = 20.50, which is
    // Decimal{2050, 2}, and ID 2 gives -3.10 * 2 = -6.20, which is Decimal{-620, 2}.
    auto rows = fixture.database().query("SELECT ID, DOBRO FROM TOTAL(?) ORDER BY ID", {db::Value(1)});
    ASSERT_TRUE(rows->next());
    // The lower-case name finds the DOBRO column, because column lookup ignores letter case.
    EXPECT_EQ(rows->value(rows->columnIndex("dobro")), db::Value(db::Decimal{2050, 2}));
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->value(1), db::Value(db::Decimal{-620, 2}));
    EXPECT_FALSE(rows->next()) << "the rolled back row is gone";
}

TEST(ScriptRunner, AFailingStatementNamesItsLine) {
    test::TestDatabase fixture;
    try {
        fixture.run("CREATE TABLE A (X INTEGER);\n\nINSERT INTO NAO_EXISTE VALUES (1);\n");
        FAIL() << "no error";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("linha 3: ", 0), 0u) << e.what();
        EXPECT_EQ(e.sqlState(), "42S02");
    }
    // CONNECT is a Refused statement, so running it raises an error instead of attaching to
    // another file.
    EXPECT_THROW(fixture.run("CONNECT 'outro.fdb';"), db::DatabaseError);
}

TEST(CreateDatabase, IsDialect3WithWin1252AndRefusesAnExistingFile) {
    const auto file = test::TestDatabase::workDir() / "created-from-nothing.fdb";
    // A file left over from an earlier run would make create fail.
    std::filesystem::remove(file);
    fb::ConnectionSettings settings;
    settings.database = file.string();
    settings.user = test::TestDatabase::kUser;
    fb::CreateOptions quick;
    // The same options are reused for the second create below, so its refusal can only come from
    // the file already existing.
    quick.forcedWrites = false;
    {
        // The block closes the connection before the same file is created again and then dropped.
        fb::Connection connection = fb::Connection::create(test::TestDatabase::library(), settings, quick);
        fb::FirebirdDatabase db(std::move(connection));
        auto rows = db.query(
            "SELECT TRIM(D.RDB$CHARACTER_SET_NAME), M.MON$SQL_DIALECT FROM RDB$DATABASE D CROSS JOIN "
            "MON$DATABASE M");
        ASSERT_TRUE(rows->next());
        EXPECT_EQ(rows->value(0), db::Value("WIN1252"));
        EXPECT_EQ(rows->value(1), db::Value(3));
    }
    // The file from the block above still exists, so create must throw.
    EXPECT_THROW(fb::Connection::create(test::TestDatabase::library(), settings, quick), db::DatabaseError);
    // Attaching with the same settings and dropping deletes the file, which the next line checks.
    fb::Connection::attach(test::TestDatabase::library(), settings).dropDatabase();
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace manad
