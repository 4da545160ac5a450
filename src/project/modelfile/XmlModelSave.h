#pragma once

#include <filesystem>
#include <functional>

#include "model/common/Text.h"

namespace zentaro {

class TProjekt;

// Saves the model as an XML model file, writing the text to the temporary file part by part as it
// is made, so a large model is never held as one text; beforeRename as for SaveFileAtomically.
void SaveXmlModelAtomically(TProjekt& project, const std::filesystem::path& file, StringList* notWritten,
                            const std::function<void(const std::filesystem::path& target)>& beforeRename = {});

}  // namespace zentaro
