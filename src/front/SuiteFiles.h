#pragma once
// The files of the suite a run reads or writes, which no output of the run may replace.

#include "data/config/SuiteConfig.h"
#include "manad/OutputFile.h"

#include <string>
#include <vector>

namespace manad::front {

// The exercise's database at `databasePath` (for "host:/path" on a server, the path as
// well, the server may be this machine), TALU.INI, the MANAD.INI beside it and
// SRPPARAM.ini, each named for the refusal. The run takes them in RunInputs::protectedFiles;
// the command checks its other outputs against them. Throws the configuration's errors (a
// working folder that cannot be created).
std::vector<ProtectedFile> suiteFiles(const config::SuiteConfig& suite, const std::string& databasePath);

}  // namespace manad::front
