/*
 * Builds the save dialog's proposal from the printed file's folder and name.
 */
#include "shell/logic/design/PdfPrintRequest.h"

#include <filesystem>

namespace zentaro {

FileRequest PdfPrintRequest(const std::filesystem::path& printed) {
    std::filesystem::path name = printed.filename();
    // An empty path, or one ending in a slash, proposes "Diagram.pdf".
    if (name.stem().empty()) {
        name = "Diagram";
    }
    name.replace_extension(".pdf");
    const std::filesystem::path start = printed.parent_path() / name;
    return FileRequest{"Print to PDF File", "PDF File (*.pdf);;Any File (*)", "pdf", start};
}

}  // namespace zentaro
