#pragma once
// The validator's report as JSON, for scripts and the web service.

#include "manad/validator/Report.h"

#include <string>

namespace manad::validator {

// The report as one JSON object (UTF-8): layout, lines, counts per kind, the summary (entity,
// period, digests, lines per block and register, verdict) and every finding kept.
// Never throws but bad_alloc.
std::string validationJson(const Report& report);

}  // namespace manad::validator
