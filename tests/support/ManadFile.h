#pragma once
// Reading back a MANAD file a test generated.

#include <filesystem>
#include <string>
#include <vector>

namespace manad::test {

// Every line of the file as Windows-1252 bytes, without its CR LF; a line that does not
// end with CR LF fails the current test (and is still returned).
std::vector<std::string> manadLines(const std::filesystem::path& path);

}  // namespace manad::test
