// The per-user folder of the terminal-server copy of TALU.INI.

#include "data/config/IniFolder.h"

#include <gtest/gtest.h>

using manad::config::PerUserFolderInputs;
using manad::config::perUserIniFolder;

namespace {

PerUserFolderInputs windowsUser() {
    PerUserFolderInputs in;
    in.appData = R"(C:\Users\ana\AppData\Roaming)";
    in.userDomain = "PREFEITURA";
    in.programFolder = R"(C:\Suite Demo\Modulos\)";
    in.localSeparator = '\\';
    in.softwareHouseDomain = "QUORVANE";
    in.folderName = "Quorvane";
    return in;
}

TEST(PerUserIniFolder, UnderAppDataOutsideTheSoftwareHouse) {
    EXPECT_EQ(perUserIniFolder(windowsUser()), R"(C:\Users\ana\AppData\Roaming\Quorvane\TALU_8\)");
}

TEST(PerUserIniFolder, InsideTheSoftwareHouseTheProgramsParentFolderIsAdded) {
    PerUserFolderInputs in = windowsUser();
    in.userDomain = " quorvane ";
    EXPECT_EQ(perUserIniFolder(in), R"(C:\Users\ana\AppData\Roaming\Quorvane\Suite_Demo\TALU_8\)");

    in.programFolder = R"(C:\)";  // too short to have a parent folder name
    EXPECT_EQ(perUserIniFolder(in), R"(C:\Users\ana\AppData\Roaming\Quorvane\TALU_8\)");

    in.programFolder = "/opt/Suite Demo/bin/";
    in.localSeparator = '/';
    EXPECT_EQ(perUserIniFolder(in), R"(C:\Users\ana\AppData\Roaming\Quorvane\Suite_Demo\TALU_8\)");
}

TEST(PerUserIniFolder, SeparatorFollowsTheBaseFolder) {
    PerUserFolderInputs in = windowsUser();
    in.appData = "C:/Users/ana/AppData";
    EXPECT_EQ(perUserIniFolder(in), "C:/Users/ana/AppData/Quorvane/TALU_8/");
}

TEST(PerUserIniFolder, WithoutAppDataTheUsersConfigurationFolder) {
    PerUserFolderInputs in;
    in.folderName = "Quorvane";
    in.appData = "  ";
    in.xdgConfigHome = "/home/ana/.cfg";
    in.home = "/home/ana";
    EXPECT_EQ(perUserIniFolder(in), "/home/ana/.cfg/Quorvane/TALU_8/");
    in.xdgConfigHome = "";
    EXPECT_EQ(perUserIniFolder(in), "/home/ana/.config/Quorvane/TALU_8/");
    in.home = "";
    EXPECT_EQ(perUserIniFolder(in), "");
}

}  // namespace
