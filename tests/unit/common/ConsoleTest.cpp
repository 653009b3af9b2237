// The Windows console shows the program's UTF-8 texts ("Órgãos Públicos") once the command has
// called useUtf8Console(). A console needs a process of its own: this test program starts a
// copy of itself with a hidden console, which writes as the command does (stdout and stderr,
// whole texts, flushed) and then reads back what its console shows.
#ifdef _WIN32
#include "common/Console.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace manad::common {
namespace {

namespace fs = std::filesystem;

// Names the file the copy writes what it saw into; set only for the copy.
constexpr const wchar_t* kCopyVariable = L"MANAD_TESTE_CONSOLE";

std::string utf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

// The console's line `row`, without the blanks that fill it to the console's width.
std::wstring shownOnLine(HANDLE console, SHORT row, SHORT width) {
    std::wstring text(static_cast<std::size_t>(width), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(width), COORD{0, row}, &read);
    text.resize(read);
    text.erase(text.find_last_not_of(L' ') + 1);
    return text;
}

// The copy's whole work: the code page, then the two lines as the console shows them.
void writeAndReadBack(const fs::path& result) {
    useUtf8Console();
    const char* out = "Órgãos Públicos\n";
    const char* err = "Exercício: ação\n";
    std::fwrite(out, 1, std::strlen(out), stdout);
    std::fflush(stdout);
    std::fwrite(err, 1, std::strlen(err), stderr);
    std::fflush(stderr);

    std::string seen = std::to_string(GetConsoleOutputCP()) + "\n";
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (console != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(console, &info)) {
        const SHORT row = info.dwCursorPosition.Y;
        for (SHORT r = row >= 2 ? row - 2 : 0; r < row; ++r)
            seen += utf8(shownOnLine(console, r, info.dwSize.X)) + "\n";
    }
    std::ofstream(result, std::ios::binary) << seen;
}

// Runs before the test program's main: a copy does its work and ends there.
[[maybe_unused]] const bool kIsCopy = [] {
    wchar_t result[MAX_PATH] = {};
    if (GetEnvironmentVariableW(kCopyVariable, result, MAX_PATH) == 0) return false;
    writeAndReadBack(result);
    std::fflush(nullptr);
    ExitProcess(0);
}();

TEST(Utf8Console, ShowsAccentedTextWrittenToStdoutAndStderr) {
    const fs::path result = fs::path(MANAD_BINARY_DIR) / "test-work" / "common" / "console.txt";
    fs::create_directories(result.parent_path());
    fs::remove(result);

    wchar_t self[MAX_PATH] = {};
    ASSERT_NE(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\"";
    ASSERT_TRUE(SetEnvironmentVariableW(kCopyVariable, result.c_str()));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // A console of its own, never shown: the copy's streams are that console, not our pipes.
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableW(kCopyVariable, nullptr);
    ASSERT_TRUE(started) << GetLastError();
    const DWORD waited = WaitForSingleObject(process.hProcess, 60000);
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_EQ(waited, WAIT_OBJECT_0);

    std::ifstream in(result, std::ios::binary);
    std::ostringstream seen;
    seen << in.rdbuf();
    EXPECT_EQ(seen.str(), "65001\nÓrgãos Públicos\nExercício: ação\n");
}

}  // namespace
}  // namespace manad::common
#endif
