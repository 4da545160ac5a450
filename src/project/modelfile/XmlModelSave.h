#pragma once

#include <filesystem>

#include "model/common/Text.h"
#include "project/files/AtomicFile.h"

namespace zentaro {

class TProjekt;

// Saves the model as an XML model file, writing the text to the temporary file part by part as it
// is made, so a large model is never held as one text.
void SaveXmlModelAtomically(TProjekt& project, const std::filesystem::path& file, StringList* notWritten,
                            const AtomicSaveOptions& options = {});

}  // namespace zentaro
