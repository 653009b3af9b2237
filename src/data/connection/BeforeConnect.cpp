#include "data/connection/BeforeConnect.h"

namespace manad::connection {

namespace {

std::string databaseFileName(const std::string& year) {
    return "TALU" + year + ".FDB";
}

}  // namespace

bool databaseInUseByAnotherProcess(const std::exception& error) {
    // Firebird's own words (isc_already_opened) for an embedded database that another
    // process's engine holds; its first error code is only the generic I/O error.
    return std::string_view(error.what()).find("Database already opened with engine instance") !=
           std::string_view::npos;
}

DatabaseTest testDatabase(const config::SuiteConfig& config, std::string_view fileName,
                          std::string_view pathCode, const DatabaseAccount& account) {
    const std::string library = config.readSetting("DLL");
    std::string code(pathCode);
    if (const auto d = code.find('D'); d != std::string::npos) code[d] = 'B';
    const std::string path = config.RetornaCaminho(code) + std::string(fileName);
    try {
        fb::Connection probe = connect(testProfile(path, library, account));
        probe.close();
        return DatabaseTest::Found;
    } catch (const std::exception& e) {
        return databaseInUseByAnotherProcess(e) ? DatabaseTest::InUse : DatabaseTest::NotFound;
    } catch (...) {
        // Any failure to open or close the test connection, not only the database's own
        // errors, means the database cannot be used.
        return DatabaseTest::NotFound;
    }
}

bool TestaConexao(const config::SuiteConfig& config, std::string_view fileName, std::string_view pathCode,
                  const DatabaseAccount& account) {
    return testDatabase(config, fileName, pathCode, account) == DatabaseTest::Found;
}

BeforeConnect ConexaoBeforeConnect(const config::SuiteConfig& config, const DatabaseAccount& account) {
    BeforeConnect result;
    result.year = config.readSetting("ano");
    const DatabaseTest test = testDatabase(config, databaseFileName(result.year), "D", account);
    result.profile = mainConnectionOf(config, account).profile;
    result.databaseFound = test == DatabaseTest::Found;
    result.databaseInUse = test == DatabaseTest::InUse;
    return result;
}

BeforeConnect mainConnectionOf(const config::SuiteConfig& config, const DatabaseAccount& account) {
    BeforeConnect result;
    result.year = config.readSetting("ano");
    const std::string library = config.readSetting("DLL");
    result.profile =
        mainConnectionProfile(config.RetornaCaminho("B") + databaseFileName(result.year), library, account);
    return result;
}

}  // namespace manad::connection
