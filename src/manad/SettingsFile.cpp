/*
 * Builds EngineSettings from a section/key lookup, starting from the defaults and overriding a
 * field only when its trimmed value is present and fits. A value that does not fit keeps the
 * default and, when a warnings list is given, adds a Portuguese warning.
 */
#include "manad/SettingsFile.h"
#include "common/Text.h"

#include "manad/Text.h"

#include <fmt/core.h>

namespace manad {
namespace {

// A null warnings pointer drops the message.
void warn(std::vector<std::string>* warnings, std::string text) {
    if (warnings) warnings->push_back(std::move(text));
}

// Digits only, or the default when the count is wrong: register 0100 needs the exact width.
void readDigits(const SettingLookup& read, std::string_view key, std::size_t count, std::string& target,
                std::vector<std::string>* warnings) {
    const std::string value = common::trimmed(read("SOFTWARE_HOUSE", key));
    if (value.empty()) return;
    // Punctuation is stripped before counting, so "07.412.589/0001-84" gives 14 digits and is
    // accepted, while 13 digits keep the current value, which the warning quotes.
    const std::string digits = SoNumeros(value);
    if (digits.size() != count) {
        warn(warnings, fmt::format("[SOFTWARE_HOUSE] {}=\"{}\" precisa de {} dígitos; mantido \"{}\"", key,
                                   value, count, target));
        return;
    }
    target = digits;
}

// Any non-blank value is taken as trimmed, with no format check.
void readText(const SettingLookup& read, std::string_view key, std::string& target) {
    const std::string value = common::trimmed(read("SOFTWARE_HOUSE", key));
    if (!value.empty()) target = value;
}

}  // namespace

EngineSettings engineSettingsFrom(const SettingLookup& read, std::vector<std::string>* warnings) {
    EngineSettings s;
    const std::string separator = common::trimmed(read("MANAD", "SEPARADOR_DECIMAL"));
    // Only an exact "," or "." after trimming is accepted; ";" adds a warning and keeps the comma.
    if (separator == "," || separator == ".") {
        s.decimalSeparator = separator[0];
    } else if (!separator.empty()) {
        warn(warnings,
             fmt::format("[MANAD] SEPARADOR_DECIMAL=\"{}\" não é vírgula nem ponto; mantida a vírgula",
                         separator));
    }
    SoftwareHouse& house = s.softwareHouse;
    readText(read, "NOME", house.name);
    readDigits(read, "CNPJ", 14, house.cnpj, warnings);
    readDigits(read, "CPF", 11, house.cpf, warnings);
    readText(read, "FONE", house.phone);
    readText(read, "EMAIL", house.email);
    return s;
}

}  // namespace manad
