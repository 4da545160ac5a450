#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "generator/exchange/TemplateImport.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zentaro {

class TGlobal;
class TProjekt;
class UiPrompt;
class UserEditorCopies;

// "Where to import": the file's database, the model's, or nothing.
ImportPlace AskWhereToImport(QWidget* owner, const std::string& fileDatabase, const std::string& modelDatabase);

// "Templates and variables import": loads an exchange file, shows what it holds with check boxes
// and imports the ticked parts into the program's and the model's template lists; the user
// editors of the model's database go into the templates editor's working copies.
class Tf_sablony_import : public TForm_predek {
    Q_OBJECT

public:
    Tf_sablony_import(TGlobal& program, TProjekt& model, UserEditorCopies& copies, UiPrompt& prompt,
                      std::function<void(const std::string& templateName)> runStartScript, QWidget* owner = nullptr);
    ~Tf_sablony_import() override;

    // Reads the file and shows it; an unreadable file is shown in an error box. False then.
    bool Load(const std::filesystem::path& file);
    void RunImport();
    // Something was imported since the dialog opened.
    bool Imported() const { return imported_; }
    void SetWhereToImport(std::function<ImportPlace(const std::string&, const std::string&)> ask);

    QTreeWidget* Tree() const { return tree_; }
    QComboBox* EqualNamesBox() const { return equalNames_; }

private:
    void BuildTree();
    void ShowDuplicates();
    void SetLoaded(bool loaded);
    ImportSettings ReadSettings() const;
    void ChooseFile();
    void ChooseFolder();
    void BulkImport();

    TGlobal& program_;
    TProjekt& model_;
    UiPrompt& prompt_;
    std::function<ImportPlace(const std::string&, const std::string&)> whereToImport_ =
        [this](const std::string& file, const std::string& here) { return AskWhereToImport(this, file, here); };
    ImportServices services_;
    TemplateImport importer_;
    std::optional<ExchangeFile> file_;
    bool imported_ = false;

    QTabWidget* pages_;
    QTreeWidget* tree_;
    QToolButton* run_;
    QComboBox* equalNames_;
    QComboBox* modelTemplates_;
    QComboBox* userDatabaseTemplates_;
    QComboBox* userSystemTemplates_;
    QComboBox* databaseTemplates_;
    QComboBox* systemTemplates_;
    QComboBox* userDatabaseEditors_;
    QComboBox* modelEditors_;
    QLineEdit* packageName_;
    QLineEdit* version_;
    QLineEdit* author_;
    QLineEdit* company_;
    QPlainTextEdit* notes_;
    QLineEdit* folder_;
    QPlainTextEdit* fileList_;
    QCheckBox* systemPackage_;
};

}  // namespace zentaro
