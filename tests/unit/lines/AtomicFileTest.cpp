// The file written beside its final name: what it refuses, and by which name it tells it.
#include "manad/lines/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace manad::lines {
namespace {

TEST(AtomicFile, AFileThatCannotBeCreatedIsToldByItsOwnName) {
    const std::filesystem::path missing =
        std::filesystem::path(MANAD_BINARY_DIR) / "test-work" / "lines" / "nao-existe" / "planilha.xlsx";
    try {
        AtomicFile file(missing);
        FAIL() << "created in a folder that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + missing.string() + "\":"), std::string::npos) << e.what();
    }
}

// The rename would replace a device or a pipe by a plain file, and fail late on a folder.
TEST(AtomicFile, WhatIsNotAFileIsNeverReplaced) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(MANAD_BINARY_DIR) / "test-work" / "lines" / "destinos";
    fs::remove_all(folder);
    fs::create_directories(folder / "pasta.xlsx");
    std::vector<fs::path> paths = {folder / "pasta.xlsx"};
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((folder / "fila.xlsx").c_str(), 0600), 0);
    paths.push_back(folder / "fila.xlsx");
#endif
    for (const fs::path& path : paths) {
        try {
            AtomicFile file(path);
            ADD_FAILURE() << path << " taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("não é um arquivo comum"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path))) << path;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(paths.size()))
        << "a temporary file was left";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace manad::lines
