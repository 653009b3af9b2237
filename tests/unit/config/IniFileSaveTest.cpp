// An INI file written back keeps the line ends it had, whatever the platform's own (SimpleIni
// ends lines with CR LF on Windows and LF elsewhere), in a folder whose name has accents.
#include "common/Utf8Path.h"
#include "data/config/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace manad::config {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(IniFileSave, KeepsTheFilesLineEndsInAFolderWithAccents) {
    const fs::path folder =
        fs::path(MANAD_BINARY_DIR) / "test-work" / "config" / common::pathFromUtf8("Configuração São João");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "SRPPARAM.INI";
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"CR LF (saved on Windows)", "[SRP]\r\nEmpresa=1\r\nCaminho=C:\\Saida\\\r\n",
         "[SRP]\r\nEmpresa=1\r\nCaminho=D:\\Novo\\\r\nIBGE=3550308\r\n"},
        {"LF (saved on Linux)", "[SRP]\nEmpresa=1\nCaminho=C:\\Saida\\\n",
         "[SRP]\nEmpresa=1\nCaminho=D:\\Novo\\\nIBGE=3550308\n"},
    };
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.before;
        IniFile ini(common::utf8Of(path));
        EXPECT_EQ(ini.readString("SRP", "Empresa"), "1") << c.name;
        ini.writeString("SRP", "Caminho", "D:\\Novo\\");
        ini.writeString("SRP", "IBGE", "3550308");
        ini.save();
        EXPECT_EQ(bytesOf(path), c.after) << c.name;
    }
    // Nothing was written under another name (a name read in the wrong code page).
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace manad::config
