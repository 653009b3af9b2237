#pragma once
// The suite's translation of errors, as both front ends show them.

#include "manad/Settings.h"

#include <exception>

namespace manad::front {

// The suite's Portuguese message for an error; the translator a run is given. An error the
// suite would not show (an access violation outside a debugger) still gets a message,
// since the operation has ended on it. Never throws.
ErrorMessage suiteErrorMessage(const std::exception_ptr& error);

}  // namespace manad::front
