#pragma once
// Engine settings read from the installation's "MANAD.INI" (or any key lookup), so the
// software house of register 0100 and the decimal separator change without a rebuild.
//
//   [MANAD]            SEPARADOR_DECIMAL=,      (a comma or a point)
//   [SOFTWARE_HOUSE]   NOME=  CNPJ=  CPF=  FONE=  EMAIL=

#include "manad/Settings.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace manad {

// The file's name, beside TALU.INI.
inline constexpr std::string_view kSettingsFileName = "MANAD.INI";

// Value of a key (UTF-8), "" when missing.
using SettingLookup = std::function<std::string(std::string_view section, std::string_view key)>;

// Settings from a lookup: missing keys keep their defaults; a value that does not fit
// (a CNPJ without 14 digits, a separator other than ',' or '.') keeps the default and
// is described in warnings (Portuguese, UTF-8). Never throws but bad_alloc.
EngineSettings engineSettingsFrom(const SettingLookup& read, std::vector<std::string>* warnings = nullptr);

}  // namespace manad
