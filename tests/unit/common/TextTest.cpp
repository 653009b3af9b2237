#include "common/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace manad::common {
namespace {

TEST(Text, TrimmedDropsBlanksAndControlsAtBothEndsOnly) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n", ""},
        {"  a b  ", "a b"},
        {std::string("\0x\x1F", 3), "x"},  // NUL and unit separator are blanks too
        {"\xA0x\xA0", "\xA0x\xA0"},        // the Windows-1252 no-break space is content
        {"x\x7F", "x\x7F"},                // so is DEL, above the blank
    };
    for (const auto& c : cases) EXPECT_EQ(trimmed(c.in), c.out) << c.in;
}

TEST(Text, LetterCaseTouchesOnlyAsciiLetters) {
    EXPECT_EQ(inCapitals("Mês de março, 1º"), "MêS DE MARçO, 1º");
    EXPECT_EQ(inCapitals("\xE7\xE3o z"), "\xE7\xE3O Z");  // Windows-1252 ç, ã stay small
    EXPECT_EQ(inSmallLetters("\xC7\xC3O .FDB"), "\xC7\xC3o .fdb");
    EXPECT_EQ(inCapitals(""), "");
}

TEST(Text, AllDigitsHoldsForTheEmptyTextSoCallersCheckLengths) {
    struct Case {
        std::string text;
        bool digits;
    };
    const Case cases[] = {
        {"", true},    {"0", true},   {"0123456789", true}, {" 1", false},
        {"1 ", false}, {"-1", false}, {"1.0", false},       {"\xB9", false},  // superscript one
        {"１", false},                                                        // a full-width digit in UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(allDigits(c.text), c.digits) << c.text;
}

}  // namespace
}  // namespace manad::common
