// The manad command: generates MANAD files on the same engine as the window. The
// subcommands are wired in cli/CommandLine.cpp; a command line that needs the web service,
// spreadsheets or PDF reports is handed over to manad-completo (cli/full/main.cpp).
#include "cli/CommandLine.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>  // after windows.h, which it needs

#include <string>
#include <vector>
#endif

#ifdef _WIN32
namespace {
// The command line as UTF-8, whatever the process's code page: Windows keeps it in UTF-16,
// and the narrow argv is in the code page, which older Windows cannot make UTF-8.
std::vector<std::string> utf8Arguments() {
    std::vector<std::string> out;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; wide && i < count; ++i) {
        const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
        if (n > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), n, nullptr, nullptr);
        out.push_back(std::move(arg));
    }
    LocalFree(wide);
    return out;
}

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    std::vector<std::string> arguments = utf8Arguments();
    std::vector<char*> pointers;
    for (std::string& a : arguments) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    if (!arguments.empty()) {
        argc = static_cast<int>(arguments.size());
        argv = pointers.data();
    }
#endif
    return manad::cli::runCommandLine(argc, argv, nullptr);
}
