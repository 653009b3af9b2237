#pragma once
// Where the per-user copy of the configuration file lives on a terminal server. Pure.

#include <string>

namespace manad::config {

// What the per-user folder is made of; every text as the environment gives it.
struct PerUserFolderInputs {
    std::string appData;        // APPDATA (Windows); blank on Linux
    std::string xdgConfigHome;  // XDG_CONFIG_HOME, used when APPDATA is blank
    std::string home;           // HOME, for HOME/.config when both above are blank
    std::string userDomain;     // USERDOMAIN
    std::string programFolder;  // the program's folder, ending with its separator
    char localSeparator = '/';
    std::string softwareHouseDomain;  // the software house's Windows domain (compared in capitals)
    std::string folderName;           // the software house's folder under the per-user folder
};

// The folder, ending with a separator, that holds a user's private TALU.INI:
// base + folderName + [program's parent folder name, inside the software house's domain]
// + "TALU_8". Empty when the environment names no per-user base folder. Never fails.
std::string perUserIniFolder(const PerUserFolderInputs& inputs);

}  // namespace manad::config
