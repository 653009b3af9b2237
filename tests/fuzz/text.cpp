// LIMPA_TEXTO, the text helpers and the field formatters on any bytes a database column can hold.
#include "common/Text.h"
#include "FuzzInput.h"

#include "manad/Fields.h"
#include "manad/Text.h"

#include <string>

namespace {

using manad::fuzz::FuzzInput;

// "#0.00" with the separator: an optional '-', digits, the separator, two digits; never "-0,00".
bool isAmountText(const std::string& s, char sep) {
    // Skips one leading '-'; e.g. "-12,34" with ',' gives i 1, then the digits stop at i 3, the
    // size 6 equals 3 + 3, and s[3] is the separator.
    std::size_t i = s.empty() || s[0] != '-' ? 0 : 1;
    const std::size_t digitsFrom = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    // There must be at least one digit before the separator and exactly two characters after it.
    if (i == digitsFrom || s.size() != i + 3 || s[i] != sep) return false;
    if (s[i + 1] < '0' || s[i + 1] > '9' || s[i + 2] < '0' || s[i + 2] > '9') return false;
    return s != std::string("-0") + sep + "00";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t n = in.byte();
    // The low bit of the first byte picks the separator; the whole byte, 0 to 255, is also the
    // width asked of CompletaZeros.
    const char sep = (n & 1) ? '.' : ',';
    const std::int64_t units = in.int64();
    const int scale = in.byte() % 19;  // NUMERIC scales 0..18
    const std::string text = in.rest();

    // LIMPA_TEXTO must give at most 250 characters, without those marks or any lowercase ASCII
    // letter, and applying it again or trimming must change nothing.
    const std::string clean = manad::LIMPA_TEXTO(text);
    FUZZ_CHECK(clean.size() <= 250);
    FUZZ_CHECK(clean.find_first_of("'\"\\/\r\n-|") == std::string::npos);
    for (const char c : clean) FUZZ_CHECK(!(c >= 'a' && c <= 'z'));
    FUZZ_CHECK(manad::LIMPA_TEXTO(clean) == clean);
    FUZZ_CHECK(manad::common::trimmed(clean) == clean);

    const std::string digits = manad::SoNumeros(text);
    FUZZ_CHECK(digits == manad::ApenasNumeros(text));
    FUZZ_CHECK(digits.find_first_not_of("0123456789") == std::string::npos);
    FUZZ_CHECK(manad::CompletaZeros(text, n).size() == n);
    FUZZ_CHECK(manad::TiraQuebras(text).find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(manad::TiraEspacos(text).find(' ') == std::string::npos);
    // Accent removal keeps one byte for each byte.
    FUZZ_CHECK(manad::TiraAcentos(text).size() == text.size());
    FUZZ_CHECK(manad::Vazio(text) == (text.find_first_not_of(' ') == std::string::npos));

    // A text column as the writers read it.
    const manad::db::Value column{text};
    // A text column comes back unchanged whichever separator is asked for.
    FUZZ_CHECK(manad::valueText(column, sep) == text);
    try {
        // The integer read may refuse with ConversionError; if it accepts a text with no digit,
        // the value must be 0.
        const std::int64_t whole = manad::valueInteger(column);
        FUZZ_CHECK(!manad::SoNumeros(text).empty() || whole == 0);
    } catch (const manad::ConversionError&) {
    }
    try {
        manad::valueAmount(column);
        FUZZ_CHECK(false);  // text is never an amount
    } catch (const manad::ConversionError&) {
    }

    // A NUMERIC column of any value and scale.
    const manad::db::Decimal decimal{units, scale};
    FUZZ_CHECK(isAmountText(manad::formatAmount(decimal, sep), sep));
    const manad::Amount amount = manad::valueAmount(manad::db::Value{decimal});
    FUZZ_CHECK(amount.format(sep) == manad::formatAmount(decimal, sep));
    FUZZ_CHECK(isAmountText(amount.abs().format(sep), sep));
    FUZZ_CHECK(amount.abs().format(sep)[0] != '-');
    // The same 64 bits read as a double reach the double formatter with any bit pattern, NaN and
    // infinities included.
    double approx;
    static_assert(sizeof approx == sizeof units);
    std::memcpy(&approx, &units, sizeof approx);
    FUZZ_CHECK(isAmountText(manad::formatAmount(approx, sep), sep));
    return 0;
}
