/*
 * Checks the text helpers the registers use on database values, and the conversion between UTF-8
 * and Windows-1252. Helpers that look at bytes above 0x7F are given Windows-1252 text, so those
 * tests convert UTF-8 literals with toCp1252 before the call and back with fromCp1252 after it.
 */
#include "manad/Encoding.h"
#include "manad/Text.h"

#include <gtest/gtest.h>

namespace manad {
namespace {

struct ZerosCase {
    std::string text;
    std::size_t n;
    std::string expected;
};

// CompletaZeros fits text to exactly n characters, either padding with '0' on the right or cutting
// on the right; for example "ABCDEFG" with 5 gives "ABCDE".
TEST(CompletaZeros, CutsOrPadsOnTheRight) {
    const ZerosCase cases[] = {{"ABC", 5, "ABC00"}, {"ABCDEFG", 5, "ABCDE"}, {"", 3, "000"}, {"12", 2, "12"}};
    for (const auto& c : cases) EXPECT_EQ(CompletaZeros(c.text, c.n), c.expected) << c.text;
}

TEST(Digits, KeepOnlyZeroToNine) {
    const std::pair<std::string, std::string> cases[] = {{"12.345.678/0001-99", "12345678000199"},
                                                         {"", ""},
                                                         {"abc", ""},
                                                         {" 0 9 ", "09"},
                                                         {"\xB9\xB2\xB3", ""}};
    // SoNumeros and ApenasNumeros must agree on every case, keeping only the ASCII digits 0 to 9,
    // so bytes above 0x7F are dropped.
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(SoNumeros(in), out) << in;
        EXPECT_EQ(ApenasNumeros(in), out) << in;
    }
}

// True only for a string made of exactly one digit.
TEST(EhDigito, OneDigitOnly) {
    EXPECT_TRUE(EhDigito("0"));
    EXPECT_TRUE(EhDigito("9"));
    EXPECT_FALSE(EhDigito(""));
    EXPECT_FALSE(EhDigito("a"));
    EXPECT_FALSE(EhDigito(" "));
}

// Letters outside the table (ª, º, æ, ø, ß, Ÿ, €) come back unchanged.
TEST(TiraAcentos, MapsTheAccentTableOnWindows1252Bytes) {
    const std::pair<std::string, std::string> cases[] = {
        {"áâãàäå", "aaaaaa"}, {"ÁÂÃÀÄÅ", "AAAAAA"}, {"éêèë", "eeee"},          {"ÉÊÈË", "EEEE"},
        {"íîìï", "iiii"},     {"ÍÎÌÏ", "IIII"},     {"óôõòö", "ooooo"},        {"ÓÔÕÒÖ", "OOOOO"},
        {"úûùü", "uuuu"},     {"ÚÛÙÜ", "UUUU"},     {"çÇñÑ", "cCnN"},          {"ýÿÝ", "yyY"},
        {"ªºæøß", "ªºæøß"},   {"Ÿ€", "Ÿ€"},         {"São Paulo", "Sao Paulo"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(fromCp1252(TiraAcentos(toCp1252(in))), out) << in;
}

TEST(TiraQuebrasEspacos, RemoveTheirCharacters) {
    // A lone CR and a lone LF are each removed, not only the CR LF pair.
    EXPECT_EQ(TiraQuebras("a\r\nb\nc\rd"), "abcd");
    // Only the space character goes; the tab stays.
    EXPECT_EQ(TiraEspacos(" 12 345 \t"), "12345\t");
}

TEST(Vazio, BlanksOnly) {
    EXPECT_TRUE(Vazio(""));
    EXPECT_TRUE(Vazio(" "));
    EXPECT_TRUE(Vazio("    "));
    // A tab is not a blank, so a tab-only string does not count as empty.
    EXPECT_FALSE(Vazio("\t"));
    EXPECT_FALSE(Vazio(" 1 "));
}

TEST(UltimoDiaMes, DaysOfTheMonth) {
    const struct {
        int month, year, days;
    } cases[] = {{2, 2024, 29},  {2, 2023, 28}, {2, 1900, 28}, {2, 2000, 29},
                 {12, 2023, 31}, {1, 2023, 31}, {4, 2023, 30}, {11, 2023, 30}};
    for (const auto& c : cases) EXPECT_EQ(UltimoDiaMes(c.month, c.year), c.days) << c.month << "/" << c.year;
    // A month outside 1..12 throws instead of returning a day count.
    EXPECT_THROW(UltimoDiaMes(13, 2023), std::invalid_argument);
}

TEST(ValorAbsoluto, DropsTheSign) {
    EXPECT_EQ(ValorAbsoluto(-0.5), 0.5);
    EXPECT_EQ(ValorAbsoluto(0.0), 0.0);
    EXPECT_EQ(ValorAbsoluto(12.25), 12.25);
}

TEST(VersaoExe, FourNumbersOfTheBuildVersion) {
    const std::string v = VersaoExe();
    int dots = 0;
    for (char c : v) {
        if (c == '.') {
            ++dots;
        } else {
            EXPECT_TRUE(c >= '0' && c <= '9') << v;
        }
    }
    // Four numbers need exactly three dots, and the string must begin with MANAD_VERSION.
    EXPECT_EQ(dots, 3) << v;
    EXPECT_EQ(v.rfind(MANAD_VERSION, 0), 0u) << v;
}

TEST(LimpaTexto, StepsInOrder) {
    const std::pair<std::string, std::string> cases[] = {
        {"ação-teste | a/b", "ACAOTESTE  A B"},
        {"it's \"x\" \\y", "IT S  X   Y"},
        {"linha1\r\nlinha2", "LINHA1 LINHA2"},
        {"linha1\nlinha2", "LINHA1LINHA2"},
        {"  \t  borda  \t", "BORDA"},
        {"é ª º", "E ª º"},
        {"", ""},
        {"---|||", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(fromCp1252(LIMPA_TEXTO(toCp1252(in))), out) << in;
}

TEST(LimpaTexto, CutsAt250ThenTrimsAgain) {
    const std::string longText(300, 'x');
    EXPECT_EQ(LIMPA_TEXTO(longText), std::string(250, 'X'));
    // The cut ends in blanks: they go as well.
    const std::string endsInBlanks = std::string(245, 'a') + std::string(10, ' ') + "b";
    // 245 letters, 10 blanks and "b" make 256 characters; the cut at 250 leaves 245 letters and 5
    // blanks, and the second trim removes those blanks.
    EXPECT_EQ(LIMPA_TEXTO(endsInBlanks), std::string(245, 'A'));
}

TEST(Encoding, RoundTripsWindows1252) {
    std::string all;
    // Every byte from 1 to 255 must survive conversion to UTF-8 and back.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(toCp1252(fromCp1252(all)), all);
    EXPECT_EQ(toCp1252("Ação €"), "A\xE7\xE3o \x80");
    // A character with no Windows-1252 byte becomes '?'.
    EXPECT_EQ(toCp1252("日"), "?");
    // Bytes that are already Windows-1252 pass through.
    EXPECT_EQ(toCp1252("A\xE7\xE3o"), "A\xE7\xE3o");
}

}  // namespace
}  // namespace manad
