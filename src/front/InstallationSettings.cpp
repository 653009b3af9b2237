#include "front/InstallationSettings.h"

#include "data/config/IniFile.h"
#include "front/ErrorMessages.h"
#include "manad/SettingsFile.h"

namespace manad::front {

EngineSettings installationSettings(const config::SuiteConfig& suite, std::vector<std::string>* warnings) {
    const config::IniFile settingsFile(suite.RetornaPastaIni(kSettingsFileName) +
                                       std::string(kSettingsFileName));
    EngineSettings settings = engineSettingsFrom(
        [&settingsFile](std::string_view section, std::string_view key) {
            return settingsFile.readText(section, key);
        },
        warnings);
    settings.translateError = suiteErrorMessage;
    return settings;
}

}  // namespace manad::front
