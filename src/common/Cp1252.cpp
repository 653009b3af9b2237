#include "common/Cp1252.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace manad::common {

namespace {

// The 0x80..0x9F row is where Windows-1252 departs from Latin-1.
constexpr std::array<char32_t, 32> kHighRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isUndefinedByte(char32_t cp) {
    return cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The byte of a character, or nullopt when the code page has none.
std::optional<char> toByte(char32_t cp, bool acceptUndefined) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    if (isUndefinedByte(cp) && !acceptUndefined) return std::nullopt;
    for (std::size_t i = 0; i < kHighRow.size(); ++i) {
        if (kHighRow[i] == cp) return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

struct Decoded {
    char32_t cp;
    std::size_t length;
};

// The character starting at `at`, or nullopt when the bytes there are not a whole sequence.
// Overlong forms are not refused: they still name one character and no caller needs more.
std::optional<Decoded> decodeAt(std::string_view s, std::size_t at) {
    const auto b = static_cast<unsigned char>(s[at]);
    const std::size_t length = b < 0x80           ? 1
                               : (b >> 5) == 0x6  ? 2
                               : (b >> 4) == 0xE  ? 3
                               : (b >> 3) == 0x1E ? 4
                                                  : 0;
    if (length == 0 || at + length > s.size()) return std::nullopt;
    char32_t cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[at + k]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    return Decoded{cp, length};
}

}  // namespace

char32_t cp1252CodePoint(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return b >= 0x80 && b < 0xA0 ? kHighRow[b - 0x80] : b;
}

void appendCp1252AsUtf8(std::string& out, char byte) {
    appendUtf8(out, cp1252CodePoint(byte));
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) appendCp1252AsUtf8(out, c);
    return out;
}

std::string cp1252ToPrintableUtf8(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const char32_t code = cp1252CodePoint(c);
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            const auto b = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            appendUtf8(out, code);
        }
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8, Cp1252Policy policy) {
    const bool strict = policy == Cp1252Policy::Strict;
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto decoded = decodeAt(utf8, i);
        if (!decoded) {
            if (strict) throw std::invalid_argument("malformed UTF-8");
            out += policy == Cp1252Policy::Lenient ? utf8[i] : '?';
            ++i;
            continue;
        }
        const auto byte = toByte(decoded->cp, !strict);
        if (!byte && strict) throw std::invalid_argument("character outside Windows-1252");
        out += byte.value_or('?');
        i += decoded->length;
    }
    return out;
}

}  // namespace manad::common
