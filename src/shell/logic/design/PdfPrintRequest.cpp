#include "shell/logic/design/PdfPrintRequest.h"

#include <filesystem>

namespace zentaro {

FileRequest PdfPrintRequest(const std::string& title) {
    std::filesystem::path start = std::filesystem::path(title).filename();
    if (start.stem().empty()) {
        start = "Diagram";
    }
    start.replace_extension(".pdf");
    return FileRequest{"Print to PDF File", "PDF File (*.pdf);;Any File (*)", "pdf", start};
}

}  // namespace zentaro
