// The TALU.INI the generator writes makes its folder an installation whose path code "B"
// leads to the generated database.

#include "TaluIni.h"
#include "support/firebird/TestDatabase.h"

#include "data/config/SuiteConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace manad {
namespace {

namespace fs = std::filesystem;

TEST(TaluIni, PathCodeBFindsTheExercisesDatabaseFolder) {
    const fs::path folder = test::TestDatabase::workDir() / ("talu ini " + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    gendb::writeTaluIni(folder, 2011);

    config::SuiteConfigOptions options;
    options.programFolder = folder.string();
    const config::SuiteConfig suite(options);
    const std::string expected = folder.string() + "/ARQ2011/";
    EXPECT_EQ(suite.RetornaCaminho("B"), expected);
    EXPECT_EQ(suite.RetornaCaminho("D"), expected);
    EXPECT_EQ(suite.readSetting("ano"), "2011");
    EXPECT_EQ(suite.readSetting("Servidor", "x"), "");  // local mode

    // written again for another year, the file is replaced, not appended to
    gendb::writeTaluIni(folder, 2013);
    EXPECT_EQ(suite.RetornaCaminho("B"), folder.string() + "/ARQ2013/");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace manad
