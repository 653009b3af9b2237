#pragma once
// Column values read as text, the way the record's fields are shown and compared.

#include "data/api/Value.h"

#include <string>
#include <string_view>

namespace manad::dm {

// A value as text: NULL empty, integers in decimal, exact decimals with a comma
// ("12,50"), dates "dd/mm/yyyy", text as its bytes. Never throws but bad_alloc.
std::string fieldText(const db::Value& value);

// A value as an integer: NULL and text that is no whole number read 0. Never throws.
long long fieldInteger(const db::Value& value) noexcept;

}  // namespace manad::dm
