/*
 * Converts between Windows-1252 bytes and UTF-8, one character at a time. Bytes below 0x80 pass
 * through unchanged, 0xA0..0xFF equal their Latin-1 code point, and 0x80..0x9F are looked up in
 * kHigh. The reverse direction decodes each UTF-8 sequence to a code point and maps it back to a
 * byte, writing '?' when there is none.
 */
#include "data/calc/Cp1252.h"

namespace manad::calc {

namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Every code point reaching here is a byte value or a kHigh entry, so the two- and three-byte
// forms are enough; for example, 0xE9 becomes 0xC3 0xA9.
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

char toByte(char32_t cp) {
    // Only 0x80..0x9F need the linear search of kHigh; a match at index i gives byte 0x80 + i.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

void appendCp1252AsUtf8(std::string& out, char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
        out += c;
    } else {
        appendUtf8(out, b < 0xA0 ? kHigh[b - 0x80] : b);
    }
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) appendCp1252AsUtf8(out, c);
    return out;
}

std::string utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The number of continuation bytes follows from the lead byte's high bits: 110xxxxx gives
        // 1, 1110xxxx gives 2 and 11110xxx gives 3; a continuation byte or any other byte in lead
        // position gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A sequence that would run past the end becomes '?'; the +1 for ASCII lets a single byte
        // in the last position pass.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out += '?';
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // For example, C3 A9 starts from 0x03, then (0x03 << 6) | 0x29 = 0xE9, which toByte writes
        // back as byte 0xE9.
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += toByte(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace manad::calc
