#include "manad/validator/Collector.h"

#include "manad/validator/collectors/Collectors.h"

#include "common/Cp1252.h"
#include "common/Text.h"

#include <fmt/core.h>

namespace manad::validator {

int blockOf(char c) {
    switch (c) {
        case '0':
            return B0;
        case 'I':
            return BI;
        case 'K':
            return BK;
        case 'L':
            return BL;
        case '9':
            return B9;
        default:
            return -1;
    }
}

void Context::add(Check check, std::size_t field, std::string message, std::string_view solution) {
    Finding f;
    f.check = check;
    f.line = lineNo;
    f.record = fields.empty() ? std::string() : shown(fields[0]);
    f.field = static_cast<int>(field == 0 ? 0 : field + 1);
    f.message = std::move(message);
    f.solution = std::string(solution);
    m_report.add(std::move(f));
}

void Context::addAt(Check check, std::size_t line, std::string_view record, std::size_t field,
                    std::string message, std::string_view solution) {
    Finding f;
    f.check = check;
    f.line = line;
    f.record = std::string(record);
    f.field = static_cast<int>(field == 0 ? 0 : field + 1);
    f.message = std::move(message);
    f.solution = std::string(solution);
    m_report.add(std::move(f));
}

std::vector<std::unique_ptr<Collector>> makeCollectors() {
    std::vector<std::unique_ptr<Collector>> all;
    all.push_back(collectors::makeCounts());
    all.push_back(collectors::makeBlockLReferences());
    all.push_back(collectors::makeBlockIAccounts());
    all.push_back(collectors::makeBlockKPayroll());
    all.push_back(collectors::makeReconciliation());
    return all;
}

std::string centsText(CentsSum cents, char separator) {
    __extension__ unsigned __int128 v =
        cents < 0 ? -static_cast<unsigned __int128>(cents) : static_cast<unsigned __int128>(cents);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    digits.insert(digits.end() - 2, separator);
    return (cents < 0 ? "-" : "") + digits;
}

std::string shown(std::string_view bytes) {
    if (bytes.size() <= kShownBytes) return common::cp1252ToUtf8(bytes);
    return common::cp1252ToUtf8(bytes.substr(0, kShownBytes)) + "…";
}

std::string quotedValue(std::string_view v) {
    return fmt::format("\"{}\"", shown(v));
}

std::string shownDate(std::int32_t d) {
    return fmt::format("{:02}/{:02}/{:04}", d % 100, d / 100 % 100, d / 10000);
}

std::string keyOf(std::string_view code) {
    if (!code.empty() && common::allDigits(code)) {
        const std::size_t nz = code.find_first_not_of('0');
        return nz == std::string_view::npos ? std::string("0") : std::string(code.substr(nz));
    }
    return std::string(code);
}

void KeySet::insert(Budget& budget, std::string_view key) {
    if (m_full || m_keys.find(key) != nullptr) return;
    if (!budget.take(key.size())) {
        m_full = true;
        return;
    }
    m_keys.insert(key, true);
}

}  // namespace manad::validator
