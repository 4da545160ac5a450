#pragma once

#include <QHash>
#include <filesystem>
#include <memory>

#include "editors/logic/textobjects/TextObjectEditor.h"
#include "shell/forms/TForm_predek.h"

class QAction;
class QCheckBox;
class QLabel;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QsciScintilla;

namespace zentaro {

class FindDialog;
class TGlobal;
class TProjekt;

// "Text objects": the triggers, procedures, views, text objects, the entities' own texts and the
// model's scripts before and after, in one tree beside a memo (TextObjectEditor decides). Every
// confirmed edit acts on the model at once. "Quick Edit", "Enter name" and the tree's width are
// kept in the form section "EditorTextObjects".
class Tf_triggery_edit : public TForm_predek {
    Q_OBJECT

public:
    Tf_triggery_edit(TGlobal& program, TProjekt& model, QWidget* owner = nullptr);
    ~Tf_triggery_edit() override;

    TextObjectEditor& Editor() { return *editor_; }
    QTreeWidget* Tree() const { return tree_; }
    QsciScintilla* Memo() const { return memo_; }
    QTreeWidgetItem* ItemOf(const TextObjectNode* node) const { return items_.value(node); }
    // A menu, toolbar or context-menu command by its text.
    QAction* Action(const QString& text) const;

    // The commands as the user gives them.
    void StoreNode();
    void CancelEdit();
    void AddObject();
    void DeleteObject();
    void RenameObject();
    void MoveUp();
    void MoveDown();
    // The file into the memo (the edit becomes pending) and the memo into a file (as UTF-8); a
    // file that cannot be read or written is reported and changes nothing.
    void LoadFrom(const std::filesystem::path& file);
    void SaveTo(const std::filesystem::path& file);

protected:
    void done(int result) override;
    // The clicks and keys that would move the tree's selection away from a pending edit ask first
    // (store, drop or stay), before the view changes anything.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTree();
    void AddItems(QTreeWidgetItem* parent, const TextObjectNode& node);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const TextObjectNode& node);
    void OnCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void OnItemChanged(QTreeWidgetItem* item);
    void ShowNode();
    // The node's icon and whether its caption may be edited; with caption, also the caption.
    void ShowItem(const TextObjectNode& node, bool caption = true);
    void SelectNode(const TextObjectNode* node);
    void FieldChanged();
    // The question of a pending edit; true when the selection may move.
    bool SettlePending();
    void UpdateCommands();
    // The editor's notice on the label and the name the memo's text makes.
    void ShowNameNotice();
    TextNodeFields Fields(QTreeWidgetItem* item);
    void ShowContextMenu(const QPoint& at);
    // by -1 up, 1 down.
    void MoveItem(int by);
    void LoadFile();
    void SaveFile();
    void Print();
    void Find();
    void ShowToDo();
    bool MayClose();

    TGlobal& program_;
    TProjekt& model_;
    std::unique_ptr<TextObjectEditor> editor_;
    QSplitter* splitter_;
    QTreeWidget* tree_;
    QsciScintilla* memo_;
    QCheckBox* enabled_;
    QLabel* nameNotice_;  // when the text makes another name than the label
    FindDialog* findDialog_ = nullptr;
    QAction* ok_ = nullptr;
    QAction* cancel_ = nullptr;
    QAction* okItem_ = nullptr;
    QAction* cancelItem_ = nullptr;
    QAction* up_ = nullptr;
    QAction* down_ = nullptr;
    QAction* load_ = nullptr;
    QAction* save_ = nullptr;
    QAction* print_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* toDo_ = nullptr;
    QAction* quickEdit_ = nullptr;
    QAction* enterName_ = nullptr;
    QHash<const TextObjectNode*, QTreeWidgetItem*> items_;
    QHash<QTreeWidgetItem*, TextObjectNode*> nodes_;
};

// The window for the model, modal.
void ShowTextObjects(TGlobal& program, QWidget* owner, TProjekt& model);

}  // namespace zentaro
