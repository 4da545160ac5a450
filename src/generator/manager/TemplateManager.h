#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "generator/manager/TemplateFields.h"
#include "generator/manager/TemplateLists.h"
#include "generator/manager/TemplateRules.h"
#include "generator/manager/TemplateTree.h"
#include "generator/manager/UserEditorCopies.h"

namespace zentaro {

class Clock;
class GeneratorLog;
class GlobalContext;
class UiPrompt;

inline constexpr const char* kDeleteTemplateQuestion = "Are you sure you want to delete template %s ?";
inline constexpr const char* kDeletePackageTemplateQuestion =
    "Are you sure you want to delete template %s ?\r\nTemplate is part of package.";
inline constexpr const char* kCancelEditQuestion = "Are you sure you want to exit without saving changes ?";
inline constexpr const char* kCloseWithPendingEditQuestion =
    "Template editing wasn't confirmed. Are you sure you want to exit the templates editor?";
inline constexpr const char* kCloseWithUnsavedTemplatesQuestion =
    "The user-defined templates could not be saved to \"%s\":\r\n%s\r\n\r\nClose the templates editor anyway? "
    "Choose No to stay and save them elsewhere with \"Save as\".";
inline constexpr const char* kDuplicityHeader = "** Duplicity check in %s **";
inline constexpr const char* kDuplicityLine = "Duplicate template names %s %s %s";

// Which buttons and menu items of the editor are usable.
struct TemplateCommands {
    bool ok = false;        // OK and Cancel of the pending edit
    bool generate = true;   // "Generate SQL-script"
    bool execute = false;   // "Execute script"
    bool check = false;     // the syntax check
    bool editable = false;  // the property controls, the memo, up and down, the copy list
};

// The tree's context menu for the selection.
struct TemplateTreeMenu {
    enum class Kind { None, Add, Template };
    Kind kind = Kind::None;
    bool deleteEnabled = false;
    CopyTargets copyTargets{};
};

// An entry of the copy list.
struct CopyListEntry {
    std::string text;
    TTemplate* templ = nullptr;
};

// The decisions of the templates editor: the tree of every template the model reaches, the
// selection with its pending edit, and the operations on the live template lists. The window
// shows what it holds and hands back what the user typed.
//
// An edit is pending from the first change of a field (or an Add) until OK stores it or Cancel
// reverts it; meanwhile the tree keeps its selection unless "Quick Edit" is on, which stores the
// edit first. A template added in an edit that is then cancelled leaves its list again.
class TemplateManager {
public:
    // beep: the system's refusal sound.
    TemplateManager(GlobalContext& program, TProjekt& model, std::function<void()> beep);

    TemplateTree& Tree() { return tree_; }
    const TemplateLists& Lists() const { return lists_; }
    TProjekt& Model() const { return lists_.Model(); }
    bool Expert() const { return expert_; }
    // Builds the tree again (after an import); the selection is dropped.
    void Rebuild();

    TemplateNode* Selected() const { return selected_; }
    TTemplate* SelectedTemplate() const { return selected_ != nullptr ? selected_->templ : nullptr; }
    // False, with a beep, while an edit is pending and "Quick Edit" is off; with it on, the edit
    // (current() gives the controls' fields) is stored first.
    bool Select(TemplateNode* node, const std::function<TemplateFields()>& current);
    bool MayCollapse() const { return !modified_; }

    // A change of a control: the edit becomes pending, unless the controls are being filled or
    // nothing editable is selected.
    void FieldChanged();
    // While one lives, field changes are the window filling its controls.
    class Loading {
    public:
        explicit Loading(TemplateManager& manager) : manager_(manager), was_(manager.loading_) {
            manager.loading_ = true;
        }
        ~Loading() { manager_.loading_ = was_; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        TemplateManager& manager_;
        bool was_;
    };

    bool Modified() const { return modified_; }
    bool Editable() const { return editable_; }
    // chosenLanguage: the language the "Scripting language" box shows.
    TemplateCommands Commands(int32_t chosenLanguage) const;

    // The template's fields as the controls show them.
    TemplateFields FieldsOf(const TTemplate& templ) const;
    // OK: the fields into the selected template; a changed category moves its node.
    void Store(const TemplateFields& fields);
    // The "Cancel" menu item: the pending edit is dropped; a template added in it is removed and
    // its parent selected.
    void Revert();
    // The Cancel button: asks first; false when the user keeps the edit.
    bool CancelAsked(UiPrompt& prompt);

    TemplateTreeMenu MenuForSelection() const;
    // "Add" on a group or an entity node: the new template's node, selected, with the edit
    // pending; nullptr when the selection offers no "Add" or the level has no list.
    TemplateNode* Add();
    // Asks, then deletes the selected template; false when nothing was deleted.
    bool Delete(UiPrompt& prompt);
    // A copy of the selected template in the list of level 0..3, selected; nullptr when the menu
    // does not offer that level or the list is missing.
    TemplateNode* CopyTo(int level);
    // The selected template before its previous or after its next sibling, also in its list;
    // false at the end of the group.
    bool MoveUp();
    bool MoveDown();

    // Duplicate names among the enabled templates of the model, the user's database and the
    // user's system templates, written to log; true when any was found.
    bool CheckDuplicity(GeneratorLog& log) const;

    std::vector<CopyListEntry> CopyList(bool sorted) const;
    // "Copy template": the fields with the chosen template's source and name; the edit becomes
    // pending and nothing is stored before OK.
    TemplateFields CopyFrom(const TTemplate& chosen, TemplateFields current);

    // The user definitions file: changed by edits of levels 0..3 until it is saved.
    bool UserDefinitionsChanged() const { return userChanged_; }
    void MarkUserDefinitionsChanged() { userChanged_ = true; }

    // The working copies of the user editors; closing applies them.
    UserEditorCopies& Editors() { return editors_; }
    // Raise EFileError when the file cannot be written.
    void SaveUserDefinitions();
    void SaveUserDefinitionsAs(const std::filesystem::path& file) const;
    void SaveSystemTemplates() const;
    void SaveSystemTemplatesAs(const std::filesystem::path& file) const;

    // Closing: a pending edit is dropped only when the user agrees; the editor copies are applied;
    // changed user definitions are saved, and when that fails the user chooses to close anyway or to stay. The model is
    // marked modified when the editor closes. False: the editor stays open.
    bool Close(UiPrompt& prompt);

    bool quickEdit = false;

private:
    void SetModified(bool modified) { modified_ = modified; }
    void SetSelected(TemplateNode* node);
    void Touch(int level);
    TTemplateList* ListOf(const TemplateNode& node) const { return lists_.ForLevel(node.level); }
    bool Move(TemplateNode* neighbour);
    void DropAdded();

    TemplateLists lists_;
    TemplateTree tree_;
    UserEditorCopies editors_;
    const Clock& clock_;
    std::function<void()> beep_;
    bool expert_;
    std::vector<uint8_t> openedWith_;  // the model's templates and editors when the editor opened
    TemplateNode* selected_ = nullptr;
    TTemplate* added_ = nullptr;  // added in the pending edit, never stored
    bool modified_ = false;
    bool editable_ = false;
    bool loading_ = false;
    bool userChanged_ = false;
};

}  // namespace zentaro
