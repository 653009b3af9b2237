#include "common/Console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <initializer_list>
#endif

namespace manad::common {

#ifdef _WIN32
namespace {

bool isConsole(std::FILE* stream) {
    DWORD mode = 0;
    return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode) != 0;
}

}  // namespace

void useUtf8Console() noexcept {
    SetConsoleOutputCP(CP_UTF8);
    for (std::FILE* stream : {stdout, stderr}) {
        _setmode(_fileno(stream), _O_BINARY);
        // Unbuffered, the C library hands a text to the console a few bytes at a time, and a
        // console given half of a UTF-8 character shows a replacement mark in its place. So the
        // console's streams keep a buffer; the program flushes them where a line must show.
        if (isConsole(stream)) std::setvbuf(stream, nullptr, _IOFBF, 64 * 1024);
    }
}
#else
void useUtf8Console() noexcept {}
#endif

}  // namespace manad::common
