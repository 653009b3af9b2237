#include "manad/validator/FieldFormats.h"
#include "common/Text.h"

namespace manad::validator {
namespace {

int digitAt(std::string_view s, std::size_t i) {
    return s[i] - '0';
}

int number(std::string_view s) {
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The check digit of the first n digits under weights that run from `first` down to 2 and
// start again at 9 (the CNPJ's 5..2, 9..2; the CPF's n+1..2).
int checkDigit(std::string_view digits, std::size_t n, int first) {
    int sum = 0;
    int weight = first;
    for (std::size_t i = 0; i < n; ++i) {
        sum += digitAt(digits, i) * weight;
        weight = weight == 2 ? 9 : weight - 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

bool allSame(std::string_view s) {
    return s.find_first_not_of(s.front()) == std::string_view::npos;
}

}  // namespace

std::optional<std::int32_t> parseDate(std::string_view text) {
    if (text.size() != 8 || !common::allDigits(text)) return std::nullopt;
    const int d = number(text.substr(0, 2));
    const int m = number(text.substr(2, 2));
    const int y = number(text.substr(4, 4));
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return std::nullopt;
    const int last = kDays[m - 1] + (m == 2 && leapYear(y) ? 1 : 0);
    if (d > last) return std::nullopt;
    return y * 10000 + m * 100 + d;
}

char separatorOf(std::string_view text) {
    if (text.size() < 4) return '\0';
    const char c = text[text.size() - 3];
    return c == ',' || c == '.' ? c : '\0';
}

std::optional<std::int64_t> parseCents(std::string_view text, char sep, bool allowSign) {
    bool negative = false;
    if (allowSign && !text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.size() < 4 || text[text.size() - 3] != sep) return std::nullopt;
    const std::string_view whole = text.substr(0, text.size() - 3);
    const std::string_view cents = text.substr(text.size() - 2);
    if (!common::allDigits(whole) || !common::allDigits(cents) || whole.size() > kAmountWholeDigits) {
        return std::nullopt;
    }
    std::int64_t v = 0;
    for (char c : whole) v = v * 10 + (c - '0');
    v = v * 100 + number(cents);
    return negative ? -v : v;
}

bool amountTooLarge(std::string_view text, char sep) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.size() < 4 || text[text.size() - 3] != sep) return false;
    const std::string_view whole = text.substr(0, text.size() - 3);
    return whole.size() > kAmountWholeDigits && common::allDigits(whole) &&
           common::allDigits(text.substr(text.size() - 2));
}

std::size_t utf8SequenceAt(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = at(i);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range: no overlong form, no surrogate
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size() || at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    }
    return n;
}

bool validCnpj(std::string_view d) {
    if (d.size() != 14 || !common::allDigits(d) || allSame(d)) return false;
    return checkDigit(d, 12, 5) == digitAt(d, 12) && checkDigit(d, 13, 6) == digitAt(d, 13);
}

bool validCpf(std::string_view d) {
    if (d.size() != 11 || !common::allDigits(d) || allSame(d)) return false;
    return checkDigit(d, 9, 10) == digitAt(d, 9) && checkDigit(d, 10, 11) == digitAt(d, 10);
}

bool validMunicipality(std::string_view d) {
    if (d.size() != 7 || !common::allDigits(d)) return false;
    int sum = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        const int product = (d[i] - '0') * (i % 2 == 0 ? 1 : 2);
        sum += product / 10 + product % 10;
    }
    return (10 - sum % 10) % 10 == d[6] - '0';
}

}  // namespace manad::validator
