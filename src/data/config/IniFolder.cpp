#include "data/config/IniFolder.h"

#include "common/Text.h"

#include <vector>

namespace manad::config {

namespace {

std::string perUserBase(const PerUserFolderInputs& in) {
    if (!common::trimmed(in.appData).empty()) return in.appData;
    // Without APPDATA (Linux) the user's configuration folder plays its part.
    if (!common::trimmed(in.xdgConfigHome).empty()) return in.xdgConfigHome;
    if (!common::trimmed(in.home).empty()) return in.home + "/.config";
    return {};
}

std::vector<std::string> splitFolder(const std::string& folder, char separator) {
    std::vector<std::string> items(1);
    for (char c : folder) {
        if (c == separator || c == '\t' || c == '\r' || c == '\n')
            items.emplace_back();
        else
            items.back() += c;
    }
    return items;
}

}  // namespace

std::string perUserIniFolder(const PerUserFolderInputs& in) {
    std::string folder = perUserBase(in);
    if (folder.empty()) return {};

    const char sep = folder.find('/') != std::string::npos ? '/' : '\\';
    folder += sep + in.folderName + sep;

    // Inside the software house several installations share one user profile, so each
    // gets its own copy, named after the folder that holds the program's folder.
    const std::string domain = common::inCapitals(common::trimmed(in.softwareHouseDomain));
    if (!domain.empty() && common::inCapitals(common::trimmed(in.userDomain)) == domain) {
        std::string program = in.programFolder;
        for (char& c : program)
            if (c == ' ') c = '_';
        const auto items = splitFolder(common::trimmed(program), in.localSeparator);
        if (items.size() > 2) {
            const std::string& parent = items[items.size() - 3];
            if (!common::trimmed(parent).empty()) folder += parent + sep;
        }
    }
    folder += std::string("TALU_8") + sep;
    return folder;
}

}  // namespace manad::config
