#pragma once
// The calculator's own failures, with a Portuguese message for the user.

#include <stdexcept>

namespace manad::calc {

// A refused input (entity code, dates) or a result file that cannot be written. The
// message is UTF-8 Portuguese text ready to be shown.
class CalcError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace manad::calc
