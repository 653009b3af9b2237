#include "data/firebird/TextEdge.h"

#include "common/Cp1252.h"

#include <algorithm>

namespace manad::fb::detail {

namespace {

constexpr unsigned kUnicodeFss = 3;  // up to 3 bytes a character
constexpr unsigned kUtf8 = 4;        // up to 4 bytes a character

unsigned bytesPerCharacter(unsigned charSet) {
    if (charSet == kUtf8) return 4;
    if (charSet == kUnicodeFss) return 3;
    return 0;
}

}  // namespace

void toWindows1252(const Column& column, db::Value& value, std::atomic<std::uint64_t>& replaced) {
    const unsigned width = bytesPerCharacter(column.charSet);
    if (width == 0) return;
    const bool text = column.type == SQL_TEXT || column.type == SQL_VARYING;
    const bool textBlob = column.type == SQL_BLOB && column.subType == 1;
    if (!text && !textBlob) return;
    const auto* utf8 = std::get_if<db::Text>(&value.storage());
    if (!utf8) return;
    std::string out = common::utf8ToCp1252(utf8->bytes, common::Cp1252Policy::Replace);
    // Every '?' that was not one before stands for a character the code page lacks.
    const auto before = std::count(utf8->bytes.begin(), utf8->bytes.end(), '?');
    const auto after = std::count(out.begin(), out.end(), '?');
    if (after > before) replaced.fetch_add(static_cast<std::uint64_t>(after - before));
    if (column.type == SQL_TEXT) {
        // The server pads a CHAR(n) to n characters of the widest form: n of them it is.
        const std::size_t characters = column.length / width;
        while (out.size() > characters && out.back() == ' ') out.pop_back();
        if (out.size() < characters) out.append(characters - out.size(), ' ');
    }
    value = db::Value(db::Text{std::move(out)});
}

std::string toUtf8(std::string_view windows1252) {
    return common::cp1252ToUtf8(windows1252);
}

std::vector<db::Value> toUtf8(const std::vector<db::Value>& params) {
    std::vector<db::Value> out;
    out.reserve(params.size());
    for (const db::Value& v : params) {
        if (const auto* text = std::get_if<db::Text>(&v.storage())) {
            out.emplace_back(db::Text{toUtf8(text->bytes)});
        } else {
            out.push_back(v);
        }
    }
    return out;
}

}  // namespace manad::fb::detail
