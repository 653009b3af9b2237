#include "common/Cp1252.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace manad::common {
namespace {

using namespace std::string_literals;

TEST(Cp1252, EveryByteSurvivesTheRoundTripUnderTheForgivingPolicies) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all), Cp1252Policy::Lenient), all);
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all), Cp1252Policy::Replace), all);
}

TEST(Cp1252, UndefinedBytesBecomeTheC1ControlOfTheSameNumber) {
    EXPECT_EQ(cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_EQ(cp1252ToUtf8("\x80\x9F"), "\xE2\x82\xAC\xC5\xB8");  // euro sign, Y diaeresis
    std::string out = "x";
    appendCp1252AsUtf8(out, '\xE7');
    EXPECT_EQ(out, "x\xC3\xA7");
}

TEST(Cp1252, EachPolicyTreatsBadInputItsOwnWay) {
    struct Case {
        std::string utf8;
        std::string lenient;
        std::string replaced;
    };
    const Case cases[] = {
        {"A\xC3\xA7\xC3\xA3o \xE2\x82\xAC", "A\xE7\xE3o \x80", "A\xE7\xE3o \x80"},  // all good
        {"\xE6\x97\xA5", "?", "?"},                                                 // no byte for it
        {"\xF0\x9F\x98\x80", "?", "?"},                                             // outside the BMP
        {"\xC2\x80", "?", "?"},                // a C1 control with no byte of its own
        {"A\xE7\xE3o", "A\xE7\xE3o", "A??o"},  // already Windows-1252
        {"\xC3\x41", "\xC3\x41", "?A"},        // a lead byte does not swallow the next letter
        {"ab\xE2\x82", "ab\xE2\x82", "ab??"},  // cut off at the end
        {"\xFF\xBF", "\xFF\xBF", "??"},        // never valid in UTF-8
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.utf8, Cp1252Policy::Lenient), c.lenient) << c.utf8;
        EXPECT_EQ(utf8ToCp1252(c.utf8, Cp1252Policy::Replace), c.replaced) << c.utf8;
    }
}

TEST(Cp1252, StrictRefusesWhatTheOthersPatchUp) {
    EXPECT_EQ(utf8ToCp1252("Jo\xC3\xA3o \xE2\x80\x93 \xC5\x92", Cp1252Policy::Strict), "Jo\xE3o \x96 \x8C");
    EXPECT_EQ(utf8ToCp1252(""s, Cp1252Policy::Strict), "");
    for (const std::string& bad :
         {"\xE6\x97\xA5"s, "\xC2\x81"s, "\xC2\x9D"s, "\xC3"s, "\xC3\x41"s, "\x80"s}) {
        EXPECT_THROW(utf8ToCp1252(bad, Cp1252Policy::Strict), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace manad::common

namespace manad::common {
namespace {

TEST(Cp1252, PrintableTextEscapesEveryControlCharacter) {
    const struct {
        std::string_view bytes;
        std::string_view shown;
    } cases[] = {
        {"S\xC3O PAULO", "SÃO PAULO"},
        {"\x1B]0;titulo\x07", "\\x1B]0;titulo\\x07"},  // a terminal's title sequence
        {std::string_view("A\0B", 3), "A\\x00B"},
        {"\x7F", "\\x7F"},
        {"\x81\x9D", "\\x81\\x9D"},  // undefined bytes would be C1 controls
        {"\x80 \x9F", "€ Ÿ"},
    };
    for (const auto& c : cases) EXPECT_EQ(cp1252ToPrintableUtf8(c.bytes), c.shown) << c.shown;
}

}  // namespace
}  // namespace manad::common
