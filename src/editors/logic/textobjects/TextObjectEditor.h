#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editors/logic/textobjects/TextObjectTree.h"

namespace zentaro {

class TProjekt;
class TTrigger;
class UiPrompt;

inline constexpr const char* kTextObjectAbortQuestion = "Are you sure you want to abort editing the text object?";
inline constexpr const char* kTextObjectDeleteQuestion = "Are you sure you want to delete %s ?";
inline constexpr const char* kTextObjectLeaveQuestion =
    "The text of \"%s\" was changed and not stored.\n\nYes: store the change. No: drop it. Cancel: stay here.";

// What the window shows for the selected node.
struct TextNodeView {
    StringList text;
    bool enabledUsable = false;  // the "Enabled" box
    bool enabledChecked = false;
    bool movable = false;   // up and down
    bool editable = false;  // the memo, "Load", "Save" and "Print"
};

// What the window holds for the selected node when it is stored.
struct TextNodeFields {
    StringList text;
    bool enabled = true;
    std::string caption;  // the node's caption, perhaps edited in place
};

// The tree's context menu for the selection.
enum class TextObjectMenu { None, Add, AddTrigger, AddTextObject, Object };

// The decisions of the text objects editor: the tree of the model's hand-written SQL, the
// selected node with its pending edit, and the operations, which act on the live model.
//
// An edit is pending from the first change of the memo, "Enabled" or an object's caption until OK
// stores it or a confirmed Cancel drops it; meanwhile the tree keeps its selection (with a beep)
// unless "Quick Edit" is on, which stores the edit first. Renames and moves mark the model
// modified like every other change, so a close asks to save them.
class TextObjectEditor {
public:
    // The platform's short time of an OLE date.
    using ShortTimeFormat = std::function<std::string(double oleDate)>;

    // beep: the system's refusal sound; shortTime: without one, the formatter's long time. The tree
    // is built with "User triggers" selected.
    TextObjectEditor(TProjekt& model, std::function<void()> beep, ShortTimeFormat shortTime = {});

    TextObjectTree& Tree() { return tree_; }
    TProjekt& Model() const { return model_; }
    TextObjectNode* Selected() const { return selected_; }

    // The tree's selection change. Refused while loading; with an edit pending refused with a
    // beep, or with "Quick Edit" on the edit (current() gives the window's fields) is stored first.
    bool Select(TextObjectNode* node, const std::function<TextNodeFields()>& current);
    // Another node was chosen while an edit is pending: asks whether to store the edit (current()
    // gives the window's fields), drop it or stay. True when nothing is pending any more.
    bool SettlePending(UiPrompt& prompt, const std::function<TextNodeFields()>& current);
    // The object as the window names it: the caption it shows (perhaps edited in place and not yet
    // stored), else the selected node's.
    std::string ShownCaption(std::string_view windowCaption) const;
    // "Save": the file name proposed for the memo, the shown caption ("/" and zero bytes as "_") and
    // ".sql"; empty with no node.
    std::string SaveFileName(std::string_view windowCaption) const;
    // Whether another node may be selected now (Select would not refuse it).
    bool MaySelectOther() const { return !loading_ && (!modified_ || quickEdit); }
    bool MayCollapse() const { return !modified_; }
    // In-place editing of a caption: the selected trigger or text object, while editable.
    bool MayEditCaption(const TextObjectNode& node) const;

    // A change of the memo, "Enabled" or the caption: the edit becomes pending, unless the window
    // is filling its controls or nothing editable is selected.
    void FieldChanged();
    // While one lives, changes are the window filling its controls, and the selection stays.
    class Loading {
    public:
        explicit Loading(TextObjectEditor& editor) : editor_(editor), was_(editor.loading_) { editor.loading_ = true; }
        ~Loading() { editor_.loading_ = was_; }
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        TextObjectEditor& editor_;
        bool was_;
    };

    bool Modified() const { return modified_; }
    bool Editable() const { return editable_; }
    bool IsLoading() const { return loading_; }

    // The selected node's text and controls, as the model holds them.
    TextNodeView Show() const;
    // For a selected view, procedure or trigger whose memo holds the text: what CodeNameNotice
    // says of its label (as the tree shows it) and that text; empty otherwise.
    std::string NameNotice(std::string_view text, std::string_view caption) const;
    // OK: the fields into the selected node's object; the model is marked modified.
    void Store(const TextNodeFields& fields);
    // Cancel: asks first; true when the edit was dropped and the window shows the node again
    // (memo and caption) from the model.
    bool Cancel(UiPrompt& prompt);

    TextObjectMenu MenuForSelection() const;
    // The menu's "Add" or "Add Trigger" for the selection. With "Enter name" on, askName gives the
    // name (nullopt or a blank one: nothing is added). The new node is selected; nullptr when
    // nothing was added.
    TextObjectNode* Add(const std::function<std::optional<std::string>()>& askName);
    // Asks, then deletes the selected object; its parent is selected. False when nothing went.
    bool Delete(UiPrompt& prompt);
    // The selected object's NAME and caption; a blank name changes nothing.
    bool Rename(const std::string& name);
    // The selected object before its previous or after its next sibling, exchanged with that
    // sibling's object in the model's list (the order of generation). False at the group's end.
    bool MoveUp();
    bool MoveDown();

    // Closing with an edit pending asks as SettlePending does: store it, drop it or stay (false).
    bool Close(UiPrompt& prompt, const std::function<TextNodeFields()>& current);

    // Which nodes come back expanded, kept in the model while it is open.
    bool WasExpanded(const TextObjectNode& node) const;
    void SaveExpandedState(const std::function<bool(const TextObjectNode&)>& expanded);

    // "%TmplDate%", "%TmplTime%" and "%TmplNow%" by the model's clock in the short formats.
    std::string ExpandDateTimePlaceholders(std::string_view text) const;

    bool quickEdit = false;
    bool enterName = false;

private:
    void SetSelected(TextObjectNode* node);
    TTrigger* NewCodeObject(uint8_t type);
    TextObjectNode* AddCodeObject(TextObjectNode& parent, const std::optional<std::string>& name);
    TextObjectNode* AddTextObject(TextObjectNode& typeNode, const std::optional<std::string>& name);
    TextObjectNode& Added(TextObjectNode& parent, TextObjectNode::Kind kind, int32_t id, const std::string& caption,
                          int icon);
    bool Move(TextObjectNode* neighbour);
    // The pending edit dropped: the selected object's caption as the model holds it.
    void Drop();
    // The object's NAME; nullptr when the node shows no object.
    std::string* NameOf(const TextObjectNode& node) const;

    TProjekt& model_;
    TextObjectTree tree_;
    std::function<void()> beep_;
    ShortTimeFormat shortTime_;
    TextObjectNode* selected_ = nullptr;
    bool modified_ = false;
    bool editable_ = false;
    bool loading_ = false;
};

}  // namespace zentaro
