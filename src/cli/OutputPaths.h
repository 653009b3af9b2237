#pragma once
// The files one command writes must be different files.

#include <optional>
#include <string>

namespace manad::cli {

// The refusal when two of the files a command writes are the same file: the MANAD file
// (-s), the log (-l) and the JSON summary (-j); "" and "-" (standard output) name no file.
// The same file is found through relative paths, "..", symbolic and hard links. Returns
// nullopt when they all differ. Never throws but bad_alloc.
std::optional<std::string> sameOutputFile(const std::string& saida, const std::string& log,
                                          const std::string& json);

}  // namespace manad::cli
