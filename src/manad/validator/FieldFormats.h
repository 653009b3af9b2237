#pragma once
// Pure tests of single MANAD field texts.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace manad::validator {

// A ddmmyyyy date as yyyymmdd (20231231), or nothing when the text is not a real date.
std::optional<std::int32_t> parseDate(std::string_view text);

// The digits an amount may have before its decimal separator: 18 digits of cents, as the
// NUMERIC(18,2) columns the amounts come from, and well inside 64 bits.
inline constexpr std::size_t kAmountWholeDigits = 16;

// An amount "#0.00" (optional '-' when signed) with the given decimal separator, in cents;
// nothing when the text has another shape or more than kAmountWholeDigits whole digits.
std::optional<std::int64_t> parseCents(std::string_view text, char decimalSeparator, bool allowSign);

// True when the text has an amount's shape but more whole digits than kAmountWholeDigits.
bool amountTooLarge(std::string_view text, char decimalSeparator);

// The decimal separator of an amount-shaped text ("12,34" gives ','), or '\0'.
char separatorOf(std::string_view text);

// True when the CNPJ (14 digits) or CPF (11 digits) has its two check digits right.
bool validCnpj(std::string_view digits);
bool validCpf(std::string_view digits);

// True when the IBGE municipality code (7 digits) has its check digit right: the first six
// weighted 1, 2, 1, 2, 1, 2, each product's digits added, the digit completes the sum to a
// multiple of 10.
bool validMunicipality(std::string_view digits);

// The length (2 to 4) of a well-formed UTF-8 multi-byte sequence starting at bytes[i], or 0.
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t i);

// True for the bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
constexpr bool undefinedInCp1252(unsigned char byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

}  // namespace manad::validator
