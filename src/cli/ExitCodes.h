#pragma once
// The exit codes of `manad generate`, one per way a run can end.

#include "manad/Observer.h"

namespace manad::cli {

enum ExitCode : int {
    kExitSuccess = 0,          // file generated, no inconsistency
    kExitWithErrors = 1,       // file generated with inconsistencies logged
    kExitNothingExported = 2,  // file generated, but no register found data
    kExitRefused = 3,          // an input was refused; no file was touched
    kExitCancelled = 4,        // cancelled (Ctrl-C); the file keeps the registers written
    kExitError = 5,            // database, configuration or file error
    kExitUsage = 64,           // the command line itself is wrong
};

// The exit code of a run's outcome. Never throws.
constexpr int exitCodeOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Success:
            return kExitSuccess;
        case Outcome::WithErrors:
            return kExitWithErrors;
        case Outcome::NothingExported:
            return kExitNothingExported;
        case Outcome::Refused:
            return kExitRefused;
        case Outcome::Cancelled:
            return kExitCancelled;
        case Outcome::Failed:
            return kExitError;
    }
    return kExitError;
}

}  // namespace manad::cli
