#pragma once
// The run's summary as JSON, for scripts that drive the command.

#include "manad/Observer.h"
#include "manad/Run.h"
#include "manad/validator/Report.h"
#include "manad/validator/ReportJson.h"

#include <string>
#include <vector>

namespace manad::cli {

struct Summary {
    RunEnd end;
    int exitCode = 0;
    std::string file;
    std::string logFile;  // "" when no log was written
    std::vector<StatusRow> rows;
    std::vector<double> seconds;  // per row, how long the register took; missing ones are null
    RunCounters counters;
    std::vector<std::string> log;  // UTF-8 lines
    validator::Report validation;  // the check of the written file
};

// The summary as one JSON object (UTF-8). Never throws but bad_alloc.
std::string toJson(const Summary& summary);

}  // namespace manad::cli
