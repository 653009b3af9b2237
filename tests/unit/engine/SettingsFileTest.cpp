/*
 * Checks how engineSettingsFrom builds EngineSettings from a lookup callback that answers each
 * section and key with text: absent keys keep the built-in defaults, acceptable values replace
 * them after normalising, and unacceptable ones are reported through the optional warning list and
 * ignored.
 */
#include "manad/SettingsFile.h"

#include <gtest/gtest.h>

#include <map>

namespace manad {
namespace {

// Serves settings from a map keyed "SECTION/KEY"; any key not in the map answers with an empty
// string.
SettingLookup lookup(std::map<std::string, std::string> values) {
    return [values](std::string_view section, std::string_view key) {
        auto it = values.find(std::string(section) + "/" + std::string(key));
        return it == values.end() ? std::string() : it->second;
    };
}

TEST(SettingsFile, MissingKeysKeepTheDefaults) {
    const EngineSettings s = engineSettingsFrom(lookup({}));
    EXPECT_EQ(s.decimalSeparator, ',');
    EXPECT_EQ(s.softwareHouse.name, "Quorvane Sistemas");
    EXPECT_EQ(s.softwareHouse.cnpj.size(), 14u);
    EXPECT_EQ(s.softwareHouse.cpf.size(), 11u);
}

// The name loses its surrounding blanks, and the CNPJ and CPF keep only their digits (14 and 11 of
// them); phone and email pass through unchanged.
TEST(SettingsFile, ValuesThatFitReplaceThem) {
    const EngineSettings s = engineSettingsFrom(lookup({{"MANAD/SEPARADOR_DECIMAL", "."},
                                                        {"SOFTWARE_HOUSE/NOME", " Outra Casa "},
                                                        {"SOFTWARE_HOUSE/CNPJ", "11.222.333/0001-81"},
                                                        {"SOFTWARE_HOUSE/CPF", "111.444.777-35"},
                                                        {"SOFTWARE_HOUSE/FONE", "21 2222 3333"},
                                                        {"SOFTWARE_HOUSE/EMAIL", "a@b.example"}}));
    EXPECT_EQ(s.decimalSeparator, '.');
    EXPECT_EQ(s.softwareHouse.name, "Outra Casa");
    EXPECT_EQ(s.softwareHouse.cnpj, "11222333000181");
    EXPECT_EQ(s.softwareHouse.cpf, "11144477735");
    EXPECT_EQ(s.softwareHouse.phone, "21 2222 3333");
    EXPECT_EQ(s.softwareHouse.email, "a@b.example");
}

TEST(SettingsFile, ValuesThatDoNotFitAreReportedAndIgnored) {
    std::vector<std::string> warnings;
    // Three bad values: ';' is not an accepted decimal separator, the CNPJ has 3 digits instead of
    // 14, and the CPF has 13 instead of 11.
    const EngineSettings s = engineSettingsFrom(lookup({{"MANAD/SEPARADOR_DECIMAL", ";"},
                                                        {"SOFTWARE_HOUSE/CNPJ", "123"},
                                                        {"SOFTWARE_HOUSE/CPF", "1234567890123"}}),
                                                &warnings);
    EXPECT_EQ(s.decimalSeparator, ',');
    EXPECT_EQ(s.softwareHouse.cnpj, EngineSettings{}.softwareHouse.cnpj);
    EXPECT_EQ(s.softwareHouse.cpf, EngineSettings{}.softwareHouse.cpf);
    // One warning for each rejected value.
    EXPECT_EQ(warnings.size(), 3u);
}

}  // namespace
}  // namespace manad
