#pragma once
// The suite configuration file TALU.INI as this module uses it: where it is read
// (RetornaPastaIni), the path codes resolved from it (RetornaCaminho) and the few
// facts about the running program the suite asks for.

#include "data/config/PathCodes.h"
#include "data/config/SystemAccess.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace manad::config {

// The name the suite gives its configuration file; lookups ignore its letter case.
inline constexpr std::string_view kConfigFileName = "TALU.INI";
// The section that holds every key of the suite.
inline constexpr std::string_view kConfigSection = "TALU";

// This machine's path separator, the one workstation-side paths are built with.
#ifdef _WIN32
inline constexpr char kLocalSeparator = '\\';
#else
inline constexpr char kLocalSeparator = '/';
#endif

struct SuiteConfigOptions {
    // The program's folder; empty means the folder of the running executable. A missing
    // trailing separator is added.
    std::string programFolder;
    // The workstation's path separator.
    char localSeparator = kLocalSeparator;
    // The software house's Windows domain: users logged on to it get one more folder
    // level (the program's parent folder name) in their per-user configuration folder.
    std::string softwareHouseDomain = "QUORVANE";
    // The software house's folder under the per-user configuration folder.
    std::string perUserFolderName = "Quorvane";
    // Runs at the start of every RetornaPastaIni, unless NomeAplicacao is "zeq_servidor":
    // the application installs its error handler here.
    std::function<void()> onIniFolderLookup;
};

class SuiteConfig {
public:
    // system defaults to the real machine (LocalSystem).
    explicit SuiteConfig(SuiteConfigOptions options = {}, std::shared_ptr<SystemAccess> system = nullptr);

    // The folder, ending with a separator, in which the named configuration file is read:
    // the program's folder, or in terminal mode ("TERMINAL_SERVICES" = "S" in the program
    // folder's copy) the user's private copy, made from the program folder's file the
    // first time and never refreshed. Falls back to the program's folder when the private
    // copy cannot be made; never throws.
    std::string RetornaPastaIni(std::string_view fileName) const;

    // The path a code stands for, read afresh from the configuration file at every call.
    // Creates the working folders the code asks for. Throws FolderCreationError when such a
    // folder cannot be created, manad::common::ConversionError when a year to compute
    // meets a non-integer "Ano" or code number.
    std::string RetornaCaminho(std::string_view code) const;

    // The executable's file name without extension, trimmed and in small letters.
    std::string NomeAplicacao() const;

    // Value of an environment variable; empty text when it is not set.
    std::string LeVariavelAmbiente(std::string_view name) const;

    // The program's folder, ending with the local separator.
    const std::string& programFolder() const { return m_programFolder; }

    // Full path of the configuration file to open: RetornaPastaIni("TALU.INI") + the
    // existing file's name whatever its letter case, else + "talu.ini". Never throws.
    std::string configFilePath() const;

    // One key of section "TALU" of the configuration file (as the file holds it), or
    // defaultValue when the file or key is missing. Never throws.
    std::string readSetting(std::string_view key, std::string_view defaultValue = {}) const;

    // Every key the path codes use, read from the configuration file.
    SuiteSettings readSettings() const;

    // Path of the file named fileName in folder (ending with a separator), found whatever
    // the letter case of its name; folder + fileName when there is none. Never throws.
    std::string fileInFolder(const std::string& folder, std::string_view fileName) const;

private:
    SuiteConfigOptions m_options;
    std::shared_ptr<SystemAccess> m_system;
    std::string m_programFolder;
};

}  // namespace manad::config
