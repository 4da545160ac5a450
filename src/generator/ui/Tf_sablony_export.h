#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "generator/exchange/ExportChoices.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace zentaro {

class TGlobal;
class TPackage;
class TProjekt;
class UiPrompt;

// "Templates and variables export": a tree of every template and user editor with check boxes,
// the package page and the notes; the export writes the ticked ones to a file the user chooses and
// leaves the dialog open.
class Tf_sablony_export : public TForm_predek {
    Q_OBJECT

public:
    // The save dialog: the proposed name in, the chosen file out (nothing when cancelled).
    using FileChooser = std::function<std::optional<std::filesystem::path>(const std::string& proposed)>;

    Tf_sablony_export(TGlobal& program, TProjekt& model, const TPackage* package, UiPrompt& prompt,
                      QWidget* owner = nullptr);

    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    QTreeWidget* Tree() const { return tree_; }
    ExportChoices& Choices() { return choices_; }
    QCheckBox* PackageBox() const { return asPackage_; }
    QLineEdit* PackageNameEdit() const { return packageName_; }
    void Export();

private:
    void ShowTree();
    void ShowChecks();
    void SetPackageMode(bool on);
    void ReadPage();

    TGlobal& program_;
    UiPrompt& prompt_;
    ExportChoices choices_;
    FileChooser chooseFile_;
    QTabWidget* pages_;
    QTreeWidget* tree_;
    QCheckBox* asPackage_;
    QLineEdit* packageName_;
    QLineEdit* author_;
    QLineEdit* company_;
    QLineEdit* version_;
    QComboBox* modelTemplatesAs_;
    QPlainTextEdit* notes_;
    bool showing_ = false;
};

}  // namespace zentaro
