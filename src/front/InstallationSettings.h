#pragma once
// The engine settings of an installation: "MANAD.INI" beside TALU.INI, when present.

#include "data/config/SuiteConfig.h"
#include "manad/Settings.h"

#include <string>
#include <vector>

namespace manad::front {

// The decimal separator and the software house of register 0100 from the MANAD.INI in the
// folder of TALU.INI; a missing file gives the defaults. A value that does not fit keeps its
// default and is described in warnings (Portuguese, UTF-8). The run's errors are told with
// the suite's translation (suiteErrorMessage). Never throws but bad_alloc.
EngineSettings installationSettings(const config::SuiteConfig& suite, std::vector<std::string>* warnings);

}  // namespace manad::front
