// File names with accents reach the file system as they are written, through each of the
// program's ways to a file: the output file a run holds, the file written beside its name and
// renamed over the one there, and the line reader. Windows keeps names in UTF-16; a UTF-8 name
// read in the process's code page there would become "relaÃ§Ã£o" or not be found.
#include "common/Utf8Path.h"
#include "manad/OutputFile.h"
#include "manad/lines/AtomicFile.h"
#include "manad/lines/LineReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace manad::lines {
namespace {

namespace fs = std::filesystem;
using common::pathFromUtf8;
using common::utf8Of;

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(AccentedNames, OpenWriteRenameAndReadUnderTheirOwnNames) {
    const fs::path folder =
        fs::path(MANAD_BINARY_DIR) / "test-work" / "lines" / pathFromUtf8("Exercício São João");
    fs::remove_all(folder);
    fs::create_directories(folder);

    {
        OutputFile output(utf8Of(folder / pathFromUtf8("relação.txt")), {});
        output.truncate();
        output.stream() << "0000|Órgãos Públicos\r\n" << std::flush;
        std::string back;
        output.readBack([&](std::string_view piece) { back += piece; });
        EXPECT_EQ(back, "0000|Órgãos Públicos\r\n");
    }

    // The second commit renames over the first one's file.
    for (const char* text : {"primeira\r\n", "segunda\r\n"}) {
        AtomicFile file(folder / pathFromUtf8("cópia ç ã.txt"));
        file.write(text);
        file.commit();
    }

    LineReader reader(folder / pathFromUtf8("relação.txt"));
    Line line;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line.text, "0000|Órgãos Públicos");

    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(utf8Of(entry.path().filename()));
    EXPECT_EQ(names, (std::set<std::string>{"cópia ç ã.txt", "relação.txt"}));
    EXPECT_EQ(bytesOf(folder / pathFromUtf8("cópia ç ã.txt")), "segunda\r\n");
}

}  // namespace
}  // namespace manad::lines
