// MANAD.INI as the suite's Windows programs save it (Windows-1252) and as a Linux editor
// saves it (UTF-8): the same text either way.
#include "data/config/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace manad::config {
namespace {

namespace fs = std::filesystem;

TEST(IniFileText, ReadsUtf8WhenTheFileIsUtf8ElseWindows1252) {
    const fs::path path = fs::path(MANAD_BINARY_DIR) / "test-work" / "config" / "ini-text.ini";
    fs::create_directories(path.parent_path());
    const struct {
        const char* name;
        std::string bytes;
        bool utf8;
        std::string read;  // UTF-8
    } cases[] = {
        {"Windows-1252", "[SOFTWARE_HOUSE]\r\nNOME=Inform\xE1tica S\xE3o\r\n", false, "Informática São"},
        {"UTF-8", "[SOFTWARE_HOUSE]\nNOME=Inform\xC3\xA1tica S\xC3\xA3o\n", true, "Informática São"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[SOFTWARE_HOUSE]\nNOME=S\xC3\xA3o\n", true, "São"},
        {"ASCII", "[SOFTWARE_HOUSE]\nNOME=Sao\n", false, "Sao"},
        // One byte that UTF-8 cannot hold makes the whole file Windows-1252.
        {"mixed", "[SOFTWARE_HOUSE]\nNOME=S\xC3\xA3o\nCPF=\xE9\n", false, "SÃ£o"},
        // An overlong form is not UTF-8.
        {"overlong", "[SOFTWARE_HOUSE]\nNOME=A\xC0\xAF\n", false, "AÀ¯"},
    };
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        const IniFile file(path.string());
        EXPECT_EQ(file.isUtf8(), c.utf8) << c.name;
        EXPECT_EQ(file.readText("SOFTWARE_HOUSE", "NOME"), c.read) << c.name;
    }
}

}  // namespace
}  // namespace manad::config
