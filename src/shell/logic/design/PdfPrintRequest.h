#pragma once

#include <filesystem>

#include "shell/logic/design/FileChooser.h"

namespace zentaro {

// Where a print goes on a machine without printers: a PDF file chosen in a save dialog, named
// after the printed file and beside it ("/work/shop.dm2" suggests "/work/shop.pdf").
FileRequest PdfPrintRequest(const std::filesystem::path& printed);

}  // namespace zentaro
