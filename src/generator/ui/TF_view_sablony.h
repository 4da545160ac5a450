#pragma once

#include <QHash>
#include <QSet>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "generator/engine/Tgenerator.h"
#include "generator/manager/ConsoleLines.h"
#include "generator/manager/TemplateManager.h"
#include "generator/manager/TemplateScriptRunner.h"
#include "shell/forms/TForm_predek.h"

class QAction;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QsciScintilla;

namespace zentaro {

class FindDialog;
class HighlightLexer;
class IDesignWindow;
class IVariableEditor;
class TGlobal;
class TemplatePackagesPage;
class TemplatePropertiesForm;
class UserEditorsPage;
class TPackage;

// The "Templates Editor": the tree of every template the model reaches, the selected template's
// text, properties and note, its syntax check and test runs with their "Log". It shows what its
// TemplateManager holds and hands the user's input back; the live template lists change only
// through the manager.
class TF_view_sablony : public TForm_predek {
    Q_OBJECT

public:
    struct Setup {
        GeneratorScripting scripting;
        // The model's diagram window, for "SQL Script"; none: that command is disabled.
        IDesignWindow* design = nullptr;
        // Runs "Main" of a script template by name (start scripts an import brought).
        std::function<void(const std::string& templateName)> runScript;
    };

    TF_view_sablony(TGlobal& program, TProjekt& model, UiPrompt& prompt, const Setup& setup);
    ~TF_view_sablony() override;

    TemplateManager& Manager() { return *manager_; }
    TemplateScriptRunner& Runner() { return *runner_; }
    QTreeWidget* Tree() const { return tree_; }
    QsciScintilla* Memo() const { return memo_; }
    QPlainTextEdit* LogMemo() const { return logMemo_; }
    TemplatePropertiesForm* Properties() const { return properties_; }
    QComboBox* CopyListBox() const { return copyList_; }
    QTabWidget* Tabs() const { return tabs_; }
    QAction* Action(const QString& text) const;
    TemplatePackagesPage* PackagesPage() const { return packagesPage_; }
    UserEditorsPage* EditorsPage() const { return editorsPage_; }
    // The export dialog, for every template or for the package.
    void ExportTemplates(const TPackage* package);
    // The import dialog; afterwards the trees, pages and grid show what it brought.
    void ImportTemplates();
    QTreeWidgetItem* ItemOf(const TemplateNode* node) const { return items_.value(node); }
    // The editor's menu for the selection, as the right mouse button opens it.
    std::unique_ptr<QMenu> ContextMenu();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    QWidget* BuildTemplatesPage();
    void ShowTree();
    void AddItems(QTreeWidgetItem* parent, const TemplateNode& node);
    void OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void ShowNode();
    void ShowFields(const TemplateFields& fields);
    TemplateFields ReadFields() const;
    void SetHighlighter(int32_t language);
    void UpdateCommands();
    void FieldChanged();
    void RefreshCopyList();
    void AfterStructureChange();

    void StoreTemplate();
    void CancelEdit(bool ask);
    void AddTemplate();
    void DeleteTemplate();
    void CopyTo(int level);
    void CopyFromList();
    void MoveUp();
    void MoveDown();
    void CheckDuplicity();
    void CheckScript();
    void RunScript();
    void Find();
    void Print();
    void ChooseFont();
    void SaveUserDefinitions();
    void SaveUserDefinitionsAs();
    void SaveSystemTemplates();
    void SaveSystemTemplatesAs();
    // Runs a save; a failure is shown in an error box.
    void ReportingErrors(const std::function<void()>& save);
    std::optional<std::filesystem::path> AskSaveFile(const QString& title, const QString& filter,
                                                     const QString& suffix);
    bool MayClose();

    TGlobal& program_;
    TProjekt& model_;
    UiPrompt& prompt_;
    Setup setup_;
    std::unique_ptr<TemplateManager> manager_;
    ConsoleLines log_;
    std::unique_ptr<TemplateScriptRunner> runner_;
    std::unique_ptr<IVariableEditor> variableEditor_;  // none while the slot is empty
    QHash<const TemplateNode*, QTreeWidgetItem*> items_;
    QHash<QTreeWidgetItem*, TemplateNode*> nodes_;
    bool closing_ = false;
    bool closed_ = false;

    QSplitter* splitter_;
    QTreeWidget* tree_;
    QTabWidget* pages_;
    QTabWidget* tabs_;
    QsciScintilla* memo_;
    QsciScintilla* note_;
    QPlainTextEdit* logMemo_;
    QScrollArea* variablesArea_;
    UserEditorsPage* editorsPage_ = nullptr;
    TemplatePackagesPage* packagesPage_ = nullptr;
    TemplatePropertiesForm* properties_;
    HighlightLexer* lexer_ = nullptr;
    int32_t lexerLanguage_ = -1;
    QComboBox* copyList_;
    FindDialog* findDialog_ = nullptr;
    QList<QAction*> actions_;
    QAction* ok_;
    QAction* cancel_;
    QAction* copyTemplate_;
    QAction* up_;
    QAction* down_;
    QAction* check_;
    QAction* execute_;
    QAction* generate_;
    QAction* quickEdit_;
    QAction* sortList_;
};

// Fills the model window's entries for the templates editor: modal ("Edit Templates") and
// modeless (a child window of the diagram window, which closes it before freeing the model).
void InstallTemplatesEditor(TGlobal& program, const GeneratorScripting& scripting,
                            std::function<void(const std::string& templateName)> runScript);

}  // namespace zentaro
