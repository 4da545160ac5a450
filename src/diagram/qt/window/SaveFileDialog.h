#pragma once

#include <filesystem>

#include "shell/logic/design/FileChooser.h"

class QWidget;

namespace zentaro {

// The save dialog of the model windows and of what they open: the file chosen, empty when
// cancelled.
std::filesystem::path ShowSaveFileDialog(QWidget* parent, const FileRequest& request);
// The open dialog: an existing file, empty when cancelled.
std::filesystem::path ShowOpenFileDialog(QWidget* parent, const FileRequest& request);

// The two dialogs over a parent window.
class DialogFileChooser : public FileChooser {
public:
    explicit DialogFileChooser(QWidget* parent) : parent_(parent) {}
    std::filesystem::path ChooseSaveFile(const FileRequest& request) override {
        return ShowSaveFileDialog(parent_, request);
    }
    std::filesystem::path ChooseOpenFile(const FileRequest& request) override {
        return ShowOpenFileDialog(parent_, request);
    }

private:
    QWidget* parent_;
};

}  // namespace zentaro
