#include "data/errors/DescribeException.h"
#include "common/Text.h"

#include "common/ConversionError.h"
#include "data/api/DatabaseError.h"
#include "data/errors/MessageCutting.h"
#include "data/errors/ValidationError.h"

#include <cstdint>

namespace manad::errors {

namespace {

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (c < 0x80)
            length = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if ((c >> 4) == 0xE)
            length = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            length = 4;
        else
            return false;
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Database texts (exception messages of stored procedures, names) are Windows-1252 bytes.
std::string windows1252ToUtf8(std::string_view text) {
    static const char16_t k80to9F[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                         0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    out.reserve(text.size() * 2);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const char32_t u = c >= 0x80 && c <= 0x9F ? k80to9F[c - 0x80] : c;
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

std::string asUtf8(std::string_view text) {
    return isValidUtf8(text) ? std::string(text) : windows1252ToUtf8(text);
}

// Firebird words its status as lines that start with "-" ("Dynamic SQL Error\n-SQL error
// code = -204\n-Table unknown\n-CADCLIX"); the messages cut names out of plain lines.
std::string plainServerLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '-' && !out.empty() && out.back() == '\n') continue;
        out += text[i];
    }
    return out;
}

// dlopen's wording for a client library built for another processor.
bool wrongArchitecture(std::string_view lower) {
    return detail::contains(lower, "wrong elf class") || detail::contains(lower, "architecture");
}

ErrorDescription describeDatabaseError(const db::DatabaseError& error) {
    ErrorDescription d;
    d.message = asUtf8(error.what());
    switch (error.kind()) {
        case db::DatabaseError::Kind::Server:
            d.kind = ErrorKind::Server;
            d.serverCode = error.iscCode();
            d.message = plainServerLines(d.message);
            break;
        case db::DatabaseError::Kind::ClientLibrary: {
            d.kind = ErrorKind::DataAccessLibrary;
            const std::string lower = common::inSmallLetters(d.message);
            if (wrongArchitecture(lower) && !detail::contains(lower, "cannot load vendor library"))
                d.message = "Cannot load vendor library (wrong architecture): " + d.message;
            break;
        }
        case db::DatabaseError::Kind::Usage:
            d.kind = ErrorKind::Dataset;
            break;
    }
    return d;
}

}  // namespace

ErrorDescription describeException(const std::exception& error) {
    if (const auto* db = dynamic_cast<const db::DatabaseError*>(&error)) return describeDatabaseError(*db);
    ErrorDescription d;
    d.message = asUtf8(error.what());
    if (dynamic_cast<const common::ConversionError*>(&error))
        d.kind = ErrorKind::Conversion;
    else if (dynamic_cast<const ValidationError*>(&error))
        d.kind = ErrorKind::Dataset;
    else
        d.kind = ErrorKind::Other;
    return d;
}

ErrorDescription describeException(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return describeException(e);
    } catch (...) {
    }
    return ErrorDescription{ErrorKind::Other, 0, "Erro desconhecido.", false};
}

}  // namespace manad::errors
