// The service's printing child is its own program, found again after an upgrade replaced it.

#include "web/ChildProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>

namespace manad::web {
namespace {

TEST(ProgramOfExeLink, ThePathOfTheLinkWithoutTheMarkOfAReplacedFile) {
    const struct {
        const char* link;
        const char* program;
    } cases[] = {
        {"/usr/libexec/manad/manad-completo", "/usr/libexec/manad/manad-completo"},
        {"/usr/libexec/manad/manad-completo (deleted)", "/usr/libexec/manad/manad-completo"},
        {"/opt/manad (deleted)/manad-completo", "/opt/manad (deleted)/manad-completo"},
        {" (deleted)", " (deleted)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(programOfExeLink(c.link), c.program) << c.link;
}

// What the kernel really writes: a program whose file was replaced while it ran.
TEST(ProgramOfExeLink, AReplacedRunningProgramIsFoundAtItsPathAgain) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("manad-exe-link-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path program = folder / "sleep";
    fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(program.c_str(), "sleep", "5", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(child, 0);
    const fs::path link = "/proc/" + std::to_string(child) + "/exe";
    // Until the child has replaced its image, the link names this test program.
    for (int i = 0; i < 500 && fs::read_symlink(link) != program; ++i) ::usleep(2000);
    fs::remove(program);
    fs::copy_file("/bin/sleep", program);  // the upgrade's new file at the same path

    const std::string text = fs::read_symlink(link).string();
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(text, program.string() + " (deleted)");
    EXPECT_EQ(programOfExeLink(text), program);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace manad::web
