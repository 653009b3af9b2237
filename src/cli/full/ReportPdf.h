#pragma once
// The PDF writers of manad-completo, through the printed reports' page layout (Qt Gui).

#include "cli/PdfWriters.h"

namespace manad::cli {

const PdfWriters& qtPdfWriters();

}  // namespace manad::cli
