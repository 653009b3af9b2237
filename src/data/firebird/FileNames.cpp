#include "data/firebird/FileNames.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

namespace manad::fb {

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

}  // namespace manad::fb
