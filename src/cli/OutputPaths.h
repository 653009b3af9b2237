#pragma once
// The files one command writes: different files, none of the suite's, never through a link.

#include "manad/OutputFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace manad::cli {

// One file a command writes: its option ("-s"), what it is ("do arquivo MANAD") and its
// path; "" and "-" (standard output) name no file.
struct CommandOutput {
    std::string_view option;
    std::string_view what;
    std::string path;
};

// The refusal when two of the outputs are the same file, found through relative paths,
// "..", symbolic and hard links. Returns nullopt when they all differ. Never throws but
// bad_alloc.
std::optional<std::string> sameOutputFile(const std::vector<CommandOutput>& outputs);

// The refusal when an output is one of the files the run reads or writes (the database,
// TALU.INI, MANAD.INI, SRPPARAM.ini). Never throws but bad_alloc.
std::optional<std::string> protectedOutput(const std::vector<CommandOutput>& outputs,
                                           const std::vector<ProtectedFile>& protectedFiles);

// Writes `text` as the whole file at `path`, replacing a link there rather than writing
// through it (openReplacingLink). Throws IoError.
void writeWholeFile(const std::string& path, std::string_view text);

}  // namespace manad::cli
