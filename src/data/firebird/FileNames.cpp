#include "data/firebird/FileNames.h"

#ifndef _WIN32
#include <langinfo.h>

#include <clocale>
#include <cstring>
#endif

namespace manad::fb {

#ifdef _WIN32
// The program's manifest makes the process's code page UTF-8, which the client library uses
// for file names: nothing to change at run time.
bool useUtf8FileNames() noexcept {
    return true;
}
#else

namespace {

bool ctypeIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

bool useUtf8FileNames() noexcept {
    // Only the character type: numbers, dates and messages keep the C locale's forms.
    if (std::setlocale(LC_CTYPE, "") && ctypeIsUtf8()) return true;
    if (std::setlocale(LC_CTYPE, "C.UTF-8") && ctypeIsUtf8()) return true;
    return false;
}

#endif

}  // namespace manad::fb
