#pragma once

#include <string>

#include "shell/logic/design/FileChooser.h"

namespace zentaro {

// Where a print goes on a machine without printers: a PDF file chosen in a save dialog, named
// after the printed file ("shop.dm2" suggests "shop.pdf").
FileRequest PdfPrintRequest(const std::string& title);

}  // namespace zentaro
