#pragma once

#include <filesystem>

#include "shell/logic/design/FileChooser.h"

class QWidget;

namespace zentaro {

// The save dialog of the model windows and of what they open: the file chosen, empty when
// cancelled.
std::filesystem::path ShowSaveFileDialog(QWidget* parent, const FileRequest& request);

}  // namespace zentaro
