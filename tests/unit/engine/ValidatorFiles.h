#pragma once
// The two validator test files' common ground: files written as lists of lines, and the report
// on their bytes.

#include "manad/validator/Validator.h"

#include <sstream>
#include <string>
#include <vector>

namespace manad::validator::test_files {

// The lines as a file: each one ended by CR LF, as every layout ends them.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    return bytes;
}

inline Report check(const std::string& bytes) {
    std::istringstream in(bytes);
    return validate(in);
}

}  // namespace manad::validator::test_files
