// Only a file is read as a MANAD file: a folder, a device that never ends or a pipe that waits
// for a writer are refused at once, by every command that reads files through lines::.
#include "manad/lines/FileIndex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace manad::lines {
namespace {

namespace fs = std::filesystem;

TEST(LineReader, RefusesWhatIsNotAFile) {
    const fs::path folder = fs::path(MANAD_BINARY_DIR) / "test-work" / "lines" / "nao-arquivos";
    fs::remove_all(folder);
    fs::create_directories(folder / "pasta.txt");
    std::vector<fs::path> paths = {folder / "pasta.txt"};
#ifndef _WIN32
    paths.push_back("/dev/zero");
    ASSERT_EQ(::mkfifo((folder / "fila.txt").c_str(), 0600), 0);
    paths.push_back(folder / "fila.txt");
#endif
    for (const fs::path& path : paths) {
        try {
            indexFile(path);
            ADD_FAILURE() << path << " read";
        } catch (const NotManadFile& e) {
            EXPECT_NE(std::string(e.what()).find("não é um arquivo comum"), std::string::npos) << e.what();
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace manad::lines
