#include "Command.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>

namespace manad::test {

#ifdef _WIN32
// cmd.exe: double quotes (file names hold none), and the whole line quoted once more, since
// cmd /c drops the outer pair when the line starts with one.
std::string shellQuoted(const std::string& text) {
    return "\"" + text + "\"";
}

CommandResult runCommand(const std::string& command) {
    CommandResult r;
    FILE* pipe = _popen(("\"" + command + " 2>&1\"").c_str(), "rb");
    if (!pipe) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    r.exitCode = _pclose(pipe);
    return r;
}
#else
std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

CommandResult runCommand(const std::string& command) {
    CommandResult r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
#endif

}  // namespace manad::test
