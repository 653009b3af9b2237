/*
 * Builds the heading and kind of each column of a register's sheet from the validator's record
 * tables and the register key's field names, and parses cell texts as amounts or dates. sheetOf
 * picks the layout from the file, finds the record spec for the code and sizes the sheet to the
 * larger of the line's field count and the layout's. amountValue and dateValue return nullopt for
 * any text that is not in their exact form, so a caller can fall back to text.
 */
#include "export/Columns.h"

#include "common/DayNumber.h"
#include "manad/compare/RegisterKeys.h"
#include "manad/validator/Layouts.h"

#include <fmt/core.h>

#include <algorithm>

namespace manad::exporter {
namespace {

// Header field 15 is checked first and decides on its own. Otherwise, any L001 run selects
// SrpPublic.
validator::LayoutId layoutOf(const lines::FileIndex& file) {
    if (file.headerField(15) == "004") return validator::LayoutId::Cofis;
    if (file.runs.count("L001")) return validator::LayoutId::SrpPublic;
    return validator::LayoutId::SrpPrivate;
}

// The three amount kinds map to Amount and the two date kinds map to Date; every other kind stays
// text.
Column columnOf(validator::Kind kind) {
    switch (kind) {
        case validator::Kind::Amount:
        case validator::Kind::Signed:
        case validator::Kind::SignedOrFixed:
            return Column::Amount;
        case validator::Kind::Date:
        case validator::Kind::PeriodDate:
            return Column::Date;
        default:
            return Column::Text;
    }
}

// Empty text is not digits, so amountValue rejects an empty whole part or an empty cents part.
bool digits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Sheet sheetOf(const lines::FileIndex& file, std::string_view code, std::size_t fields) {
    const auto& records = validator::recordsOf(layoutOf(file));
    const auto spec = std::find_if(records.begin(), records.end(),
                                   [&](const validator::RecordSpec& r) { return r.code == code; });
    const compare::RegisterKey* names = compare::registerKey(file.family, code);
    // The count is at least 1, so the "registro" column is always there. For a line of 5 fields
    // whose spec lists 7, expectedFields is 8 and the sheet gets 8 columns.
    std::size_t count = std::max<std::size_t>(fields, 1);
    Sheet sheet;
    if (spec != records.end()) {
        sheet.expectedFields = spec->fields.size() + 1;
        count = std::max(count, sheet.expectedFields);
    }
    sheet.headings.emplace_back("registro");
    sheet.columns.push_back(Column::Text);
    for (std::size_t i = 1; i < count; ++i) {
        // Field numbers count the code as field 1, so column i is field i+1. The spec's field list
        // leaves out the code, hence fields[i - 1].
        const int field = static_cast<int>(i + 1);
        const std::string_view name = compare::fieldName(names, field);
        sheet.headings.push_back(name.empty() ? fmt::format("campo {}", field) : std::string(name));
        const bool known = spec != records.end() && i - 1 < spec->fields.size();
        sheet.columns.push_back(known ? columnOf(spec->fields[i - 1].kind) : Column::Text);
    }
    return sheet;
}

std::optional<double> amountValue(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    // Exactly two digits must follow a comma or a dot, and at least one digit must come before it.
    // For "-1234,56" the whole part is "1234" and the cents are "56", giving -1234.56. A whole
    // part over 15 digits is rejected.
    if (text.size() < 4 || (text[text.size() - 3] != ',' && text[text.size() - 3] != '.'))
        return std::nullopt;
    const std::string_view whole = text.substr(0, text.size() - 3), cents = text.substr(text.size() - 2);
    if (!digits(whole) || !digits(cents) || whole.size() > 15) return std::nullopt;
    const double value = std::stod(std::string(whole)) + std::stoi(std::string(cents)) / 100.0;
    return negative ? -value : value;
}

std::optional<Day> dateValue(std::string_view text) {
    // Characters 0–1 are the day, 2–3 the month and 4–7 the year. A day past daysInMonth is
    // rejected, for example day 31 in month 4.
    if (text.size() != 8 || !digits(text)) return std::nullopt;
    const Day d{std::stoi(std::string(text.substr(4))), std::stoi(std::string(text.substr(2, 2))),
                std::stoi(std::string(text.substr(0, 2)))};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > common::daysInMonth(d.year, d.month))
        return std::nullopt;
    return d;
}

}  // namespace manad::exporter
