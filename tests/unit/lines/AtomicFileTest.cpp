// A file that cannot be created is told by the name the user gave, not by the temporary one.
#include "manad/lines/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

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

}  // namespace
}  // namespace manad::lines
