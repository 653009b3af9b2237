#include "front/SuiteFiles.h"

#include "front/IniParameterStore.h"
#include "manad/SettingsFile.h"

namespace manad::front {

std::vector<ProtectedFile> suiteFiles(const config::SuiteConfig& suite, const std::string& databasePath) {
    std::vector<ProtectedFile> files;
    if (!databasePath.empty()) {
        files.push_back({databasePath, "a base de dados do exercício"});
        // "host:/folder/file.fdb": the server may run on this machine.
        if (const auto colon = databasePath.find(':'); colon != std::string::npos && colon > 1 &&
                                                       databasePath.compare(colon + 1, 1, "/") == 0 &&
                                                       databasePath.find('/') > colon) {
            files.push_back({databasePath.substr(colon + 1), "a base de dados do exercício"});
        }
    }
    files.push_back({suite.configFilePath(), "o arquivo de configuração TALU.INI"});
    files.push_back({suite.RetornaPastaIni(kSettingsFileName) + std::string(kSettingsFileName),
                     "o arquivo de configuração " + std::string(kSettingsFileName)});
    files.push_back({IniParameterStore(suite).filePath(), "o arquivo de parâmetros SRPPARAM.ini"});
    return files;
}

}  // namespace manad::front
