#pragma once
// The three files a run can write, as the window's "Arquivo" group shows them.

#include "manad/FileOptions.h"

namespace manad::front {

using manad::kFileOptionLabels;

}  // namespace manad::front
