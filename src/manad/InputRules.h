#pragma once
// The rules of the codes a user types, one place for the run, the command and the window.

#include "manad/Observer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace manad {

// TABEMPRESA.EMPRESA is an INTEGER: an entity code is a whole number up to this.
inline constexpr std::int64_t kMaxEntityCode = 2147483647;

// The entity code's value: digits only (blanks around allowed), 0 to kMaxEntityCode.
// nullopt for anything else. Never throws.
std::optional<std::int64_t> entityCodeValue(std::string_view text) noexcept;

// Whether text is a municipality's IBGE code: exactly seven ASCII digits, blanks around
// allowed. Never throws.
bool isIbgeCode(std::string_view text) noexcept;

// The code as register 0000 gets it: the typed text without the blanks around it. Never
// throws but bad_alloc.
std::string ibgeCode(std::string_view text);

// The run's refusal of an IBGE code (title "Atenção", Focus::IbgeCode): blank, or not the
// municipality's seven digits; nullopt for a good one. The window calls it on its field, the
// run on its input. Never throws but bad_alloc.
std::optional<RunEnd> ibgeCodeRefusal(std::string_view ibge);

// The run's refusal of an entity code (title "Atenção", Focus::Entity): not digits, or
// past TABEMPRESA's range; nullopt for a good one or a blank (the installation itself).
// Never throws but bad_alloc.
std::optional<RunEnd> entityCodeRefusal(std::string_view empresa);

}  // namespace manad
