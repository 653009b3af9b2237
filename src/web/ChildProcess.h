#pragma once
// The service's PDF reports are printed by a child process of its own program: printing needs
// a QGuiApplication (fonts), which the service's process, serving requests on many threads,
// must not host. The child runs with a fixed argument list, no shell, nothing named by a
// client, under a time limit.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace manad::web {

// The program this process runs (/proc/self/exe): the child is the service's own program.
std::filesystem::path ownProgram();

// The path in the text of a /proc/PID/exe link. Once a package upgrade has replaced the
// running program's file, the link names it with " (deleted)" after it; the path is then the
// new file's, so that the service prints again without waiting to be restarted.
std::filesystem::path programOfExeLink(std::string linkText);

struct ChildResult {
    int exitCode = -1;       // the child's exit status; -1 when it did not end on its own
    bool timedOut = false;   // killed at the time limit
    std::string startError;  // why it could not be started, empty when it was
};

// Runs program with arguments (argv[0] is the program's path), its standard input fed with
// input, its standard output discarded, its standard error the service's own; the environment
// is the service's with QT_QPA_PLATFORM=offscreen. Killed when it outlives limit. Blocks until
// the child has ended. Never throws but bad_alloc.
ChildResult runChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     std::string_view input, std::chrono::milliseconds limit);

}  // namespace manad::web
