#include "data/connection/BeforeConnect.h"

namespace manad::connection {

namespace {

std::string databaseFileName(const std::string& year) {
    return "TALU" + year + ".FDB";
}

}  // namespace

bool TestaConexao(const config::SuiteConfig& config, std::string_view fileName, std::string_view pathCode,
                  const DatabaseAccount& account) {
    const std::string library = config.readSetting("DLL");
    std::string code(pathCode);
    if (const auto d = code.find('D'); d != std::string::npos) code[d] = 'B';
    const std::string path = config.RetornaCaminho(code) + std::string(fileName);
    try {
        fb::Connection probe = connect(testProfile(path, library, account));
        probe.close();
        return true;
    } catch (...) {
        // Any failure to open or close the test connection, not only the database's own
        // errors, means the database cannot be used.
        return false;
    }
}

BeforeConnect ConexaoBeforeConnect(const config::SuiteConfig& config, const DatabaseAccount& account) {
    BeforeConnect result;
    result.year = config.readSetting("ano");
    const std::string library = config.readSetting("DLL");
    result.databaseFound = TestaConexao(config, databaseFileName(result.year), "D", account);
    result.profile =
        mainConnectionProfile(config.RetornaCaminho("B") + databaseFileName(result.year), library, account);
    return result;
}

}  // namespace manad::connection
