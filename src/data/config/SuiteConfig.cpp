/*
 * Finds the configuration file and answers path codes, reaching the file system and environment
 * only through SystemAccess, so tests can inject their own. Each read locates the folder again and
 * reopens the INI file, so the change of the file between calls is seen. On a terminal server the
 * folder is a per-user copy, made once from the program folder's file. RetornaCaminho combines the
 * settings with resolvePathCode and creates the folders the resolution asks for before handing out
 * the path.
 */
#include "data/config/SuiteConfig.h"

#include "common/Text.h"
#include "data/config/ConfigError.h"
#include "data/config/IniFile.h"
#include "data/config/IniFolder.h"

#include <filesystem>

namespace manad::config {

SuiteConfig::SuiteConfig(SuiteConfigOptions options, std::shared_ptr<SystemAccess> system)
    : m_options(std::move(options)),
      m_system(system ? std::move(system) : std::make_shared<LocalSystem>()),
      m_programFolder(m_options.programFolder) {
    // Without a given folder the executable's own folder is used. It is left empty when that is
    // unknown too.
    if (m_programFolder.empty()) {
        const std::string exe = m_system->executablePath();
        if (!exe.empty()) m_programFolder = std::filesystem::path(exe).parent_path().string();
    }
    // A trailing local separator is guaranteed, since callers append file and folder names
    // directly.
    if (!m_programFolder.empty() && m_programFolder.back() != m_options.localSeparator)
        m_programFolder += m_options.localSeparator;
}

std::string SuiteConfig::fileInFolder(const std::string& folder, std::string_view fileName) const {
    if (auto found = m_system->findFile(folder, fileName)) return *found;
    // A file that is not found still gets a path, and IniFile reads a missing file as empty.
    return folder + std::string(fileName);
}

std::string SuiteConfig::RetornaPastaIni(std::string_view fileName) const {
    // The lookup callback is skipped when the running program's name is "zeq_servidor".
    if (m_options.onIniFolderLookup && NomeAplicacao() != "zeq_servidor") m_options.onIniFolderLookup();

    PerUserFolderInputs inputs;
    inputs.appData = m_system->environmentVariable("APPDATA");
    inputs.xdgConfigHome = m_system->environmentVariable("XDG_CONFIG_HOME");
    inputs.home = m_system->environmentVariable("HOME");
    inputs.userDomain = m_system->environmentVariable("USERDOMAIN");
    inputs.programFolder = m_programFolder;
    inputs.localSeparator = m_options.localSeparator;
    inputs.softwareHouseDomain = m_options.softwareHouseDomain;
    inputs.folderName = m_options.perUserFolderName;
    const std::string userFolder = perUserIniFolder(inputs);

    // Only the program folder's copy decides; a user's copy cannot switch itself off.
    const IniFile shared(fileInFolder(m_programFolder, kConfigFileName));
    // Only the exact text "S" after trimming switches terminal mode on; a missing key reads as
    // "N".
    const bool terminalMode =
        common::trimmed(shared.readString(kConfigSection, "TERMINAL_SERVICES", "N")) == "S";
    // Without a per-user folder there is nowhere private to keep a copy: the program's
    // folder is the only sound place left.
    if (!terminalMode || userFolder.empty()) return m_programFolder;

    // Made once from the program folder's file and never refreshed: from then on the
    // user's own changes live in it.
    if (!m_system->findFile(userFolder, fileName)) {
        // Any failure to create the folder or copy the file falls back to the shared program
        // folder instead of failing.
        if (!m_system->folderExists(userFolder) && !m_system->createFolders(userFolder))
            return m_programFolder;
        const auto source = m_system->findFile(m_programFolder, fileName);
        if (!source || !m_system->copyFileNoOverwrite(*source, userFolder + std::string(fileName)))
            return m_programFolder;
    }
    // This is checked again after the copy, so the user folder is returned only when the file is
    // really there.
    return m_system->findFile(userFolder, fileName) ? userFolder : m_programFolder;
}

std::string SuiteConfig::configFilePath() const {
    return fileInFolder(RetornaPastaIni(kConfigFileName), "talu.ini");
}

std::string SuiteConfig::readSetting(std::string_view key, std::string_view defaultValue) const {
    return IniFile(configFilePath()).readString(kConfigSection, key, defaultValue);
}

SuiteSettings SuiteConfig::readSettings() const {
    const IniFile ini(configFilePath());
    auto read = [&](std::string_view key) { return ini.readString(kConfigSection, key, ""); };
    SuiteSettings s;
    s.ano = read("Ano");
    s.servidor = read("Servidor");
    s.servidorFotos = read("ServidorFOTOS");
    s.servidorTabdef = read("ServidorTABDEF");
    s.soServidor = read("SO_Servidor");
    s.caminhoBaseDados = read("Caminho_Base_Dados");
    s.caminhoBaseFotos = read("Caminho_Base_Fotos");
    s.diretorioServidor = read("Diretorio_Servidor");
    s.caminhoBaseDadosTabdef = read("Caminho_Base_Dados_TABDEF");
    s.diretorioServidorTabdef = read("Diretorio_Servidor_TABDEF");
    s.diretorioServidorFotos = read("Diretorio_Servidor_FOTOS");
    return s;
}

std::string SuiteConfig::RetornaCaminho(std::string_view code) const {
    // The settings are read afresh for every code.
    PathResolution resolution = resolvePathCode(readSettings(), code, m_options.localSeparator);
    for (const std::string& folder : resolution.foldersToCreate) {
        // Folders that already exist are left alone. The first one that cannot be created throws,
        // and any later ones are not attempted.
        if (!m_system->folderExists(folder) && !m_system->createFolders(folder))
            throw FolderCreationError("Não é possível criar o diretório: " + folder, folder);
    }
    return std::move(resolution.path);
}

std::string SuiteConfig::NomeAplicacao() const {
    const std::filesystem::path exe(m_system->executablePath());
    // For example, an executable "/opt/x/Manad.exe" gives "manad": the stem, trimmed, in small
    // letters.
    return common::inSmallLetters(common::trimmed(exe.stem().string()));
}

std::string SuiteConfig::LeVariavelAmbiente(std::string_view name) const {
    return m_system->environmentVariable(name);
}

}  // namespace manad::config
