/*
 * Runs an editor for the model's SQL texts as a small state machine over one selected tree node.
 * Show reads the node's text from the model, FieldChanged marks an edit as pending, and Store
 * writes the window's fields back or Drop forgets them. The pending flag gates the rest: it blocks
 * a change of selection unless quickEdit is on, and it empties the menu that Add, Delete and
 * Rename consult first. Operations that succeed change the model and the tree together, so that
 * captions, icons and order stay equal in both.
 */
#include "editors/logic/textobjects/TextObjectEditor.h"

#include <algorithm>
#include <utility>

#include "editors/logic/textobjects/CodeNameNotice.h"
#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/definitions/ttyp_sady.h"
#include "project/editing/CodeObjectEditing.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

using EditorNodeKind = TextObjectNode::Kind;

// The placeholder of the typed name and the default name by the code object's TYPE.
struct CodeObjectKind {
    const char* namePlaceholder;
    const char* defaultName;
};
// TYPE is used directly as the index, so the rows must stand in the order of TTrigger's kTrigger,
// kProcedure and kView values. A new kind needs its row here as well.
constexpr CodeObjectKind kCodeObjectKinds[] = {
    {"%TmplTriggerName%", "Trigger%d"},
    {"%TmplProcedureName%", "Procedure%d"},
    {"%TmplViewName%", "View%d"},
};

// A new object's default name: the lowest number from 1 whose name no object of the list holds, in
// any letter case. Numbering by kind keeps "View1" the first view however many procedures exist.
template <class List, class NameOf>
std::string LowestFreeName(const List& list, const NameOf& nameOf) {
    // The whole list is searched, whatever the objects' TYPE. With two objects named "View1" and
    // "view2", numbers 1 and 2 are taken and 3, the last one tried, gives "View3".
    const auto taken = [&list](const std::string& name) {
        for (const auto* object : list.Items()) {
            if (cp1250::SameText(object->NAME, name)) {
                return true;
            }
        }
        return false;
    };
    // Of Count() + 1 numbers one is free, unless the pattern names no number at all.
    for (int32_t n = 1; n <= list.Count() + 1; ++n) {
        std::string name = nameOf(n);
        if (!taken(name)) {
            return name;
        }
    }
    return nameOf(list.Count() + 1);
}

// The pairs alternate placeholder and replacement. Each line is treated by itself, so a
// placeholder broken over two lines is not found.
void ReplaceInLines(StringList& lines, const StringList& pairs) {
    for (std::string& line : lines) {
        line = ReplaceTextPairs(line, pairs);
    }
}

}  // namespace

TextObjectEditor::TextObjectEditor(TProjekt& model, std::function<void()> beep, ShortTimeFormat shortTime)
    : model_(model), beep_(std::move(beep)), shortTime_(std::move(shortTime)) {
    // The tree must be built before a root can be looked up. Build makes the "User triggers" root
    // even for an empty model, so the selection starts on a real node.
    tree_.Build(model_);
    SetSelected(tree_.Root(EditorNodeKind::UserTriggers));
}

// Every change of selection goes through here, so that editable_ follows the node. It leaves
// modified_ alone: callers store or rule out a pending edit beforehand, since the flag would
// otherwise count for the new node.
void TextObjectEditor::SetSelected(TextObjectNode* node) {
    selected_ = node;
    editable_ = node != nullptr && node->HoldsText();
}

bool TextObjectEditor::Select(TextObjectNode* node, const std::function<TextNodeFields()>& current) {
    if (loading_) {
        return false;
    }
    // Choosing the selected node again succeeds at once, without a beep and without storing a
    // pending edit.
    if (node == selected_) {
        return true;
    }
    if (!MaySelectOther()) {
        // An empty std::function throws when called, so a missing beep has to be tested for.
        if (beep_) {
            beep_();
        }
        return false;
    }
    // Getting here with a pending edit means quickEdit is on. Store writes to selected_, so it has
    // to run before the selection moves, or the text would land in the newly chosen node.
    if (modified_) {
        Store(current());
    }
    SetSelected(node);
    return true;
}

bool TextObjectEditor::MayEditCaption(const TextObjectNode& node) const {
    return editable_ && &node == selected_ && node.IsObject();
}

void TextObjectEditor::FieldChanged() {
    // Filling the controls raises the same change events as typing. Without the loading_ test,
    // merely showing a node would leave an edit pending and lock the selection.
    if (!loading_ && editable_) {
        modified_ = true;
    }
}

// The pointer leads into the live model object, so Rename can write through it. It is valid only
// as long as that object exists. Code objects and text objects live in separate lists, hence the
// lookup by kind.
std::string* TextObjectEditor::NameOf(const TextObjectNode& node) const {
    if (node.kind == EditorNodeKind::CodeObject) {
        if (TTrigger* trigger = model_.Triggers.FindById(node.id)) {
            return &trigger->NAME;
        }
    } else if (node.kind == EditorNodeKind::TextObject) {
        if (TTextObject* object = model_.TextObjects.FindById(node.id)) {
            return &object->NAME;
        }
    }
    return nullptr;
}

std::string TextObjectEditor::NameNotice(std::string_view text, std::string_view caption) const {
    if (selected_ == nullptr || selected_->kind != EditorNodeKind::CodeObject) {
        return {};
    }
    // The notice is built from the caption passed in, not from the stored NAME, so a caption still
    // being edited is judged as it stands.
    const TTrigger* code = model_.Triggers.FindById(selected_->id);
    return code != nullptr ? CodeNameNotice(model_, code->TYPE, caption, text) : std::string();
}

// Reads only from the model, so a pending edit does not appear in the result. A group node or no
// selection gives the default view, with everything switched off.
TextNodeView TextObjectEditor::Show() const {
    TextNodeView view;
    if (selected_ == nullptr || !selected_->HoldsText()) {
        return view;
    }
    view.editable = true;
    // Texts without an ENABLED flag of their own, such as Before and After, show as checked; the
    // object cases below overwrite this with the stored flag.
    view.enabledChecked = true;
    switch (selected_->kind) {
        case EditorNodeKind::Before:
            view.text = model_.SCRIPTBEFORE;
            break;
        case EditorNodeKind::After:
            view.text = model_.SCRIPTAFTER;
            break;
        case EditorNodeKind::EntityText:
            if (const TEntita* entity = model_.Entities.FindById(selected_->id)) {
                view.text = entity->USERTRIGGER;
            }
            break;
        case EditorNodeKind::CodeObject:
            if (const TTrigger* trigger = model_.Triggers.FindById(selected_->id)) {
                view.text = trigger->SOURCE;
                view.enabledChecked = trigger->ENABLED;
            }
            break;
        case EditorNodeKind::TextObject:
            if (const TTextObject* object = model_.TextObjects.FindById(selected_->id)) {
                view.text = object->SOURCE;
                view.enabledChecked = object->ENABLED;
            }
            break;
        default:
            break;
    }
    view.enabledUsable = selected_->IsObject();
    view.movable = selected_->IsObject();
    return view;
}

// Writes to whatever selected_ is at the time, so it must be called before the selection changes.
// It does not test modified_: a call without a pending edit still writes the fields and marks the
// model modified.
void TextObjectEditor::Store(const TextNodeFields& fields) {
    if (selected_ == nullptr || !selected_->HoldsText()) {
        return;
    }
    TextObjectNode& node = *selected_;
    switch (node.kind) {
        case EditorNodeKind::Before:
            model_.SCRIPTBEFORE = fields.text;
            break;
        case EditorNodeKind::After:
            model_.SCRIPTAFTER = fields.text;
            break;
        case EditorNodeKind::EntityText:
            if (TEntita* entity = model_.Entities.FindById(node.id)) {
                entity->USERTRIGGER = fields.text;
            }
            break;
        case EditorNodeKind::CodeObject:
            if (TTrigger* trigger = model_.Triggers.FindById(node.id)) {
                trigger->SOURCE = fields.text;
                trigger->ENABLED = fields.enabled;
                trigger->NAME = fields.caption;
            }
            break;
        case EditorNodeKind::TextObject:
            if (TTextObject* object = model_.TextObjects.FindById(node.id)) {
                object->SOURCE = fields.text;
                object->ENABLED = fields.enabled;
                object->NAME = fields.caption;
            }
            break;
        default:
            break;
    }
    // Only objects can be disabled. For Before with an empty text and fields.enabled false,
    // enabled is still true and the icon is 4; an object with the same fields gets 5.
    const bool enabled = !node.IsObject() || fields.enabled;
    node.icon = TextIcon(fields.text, enabled);
    if (node.IsObject()) {
        node.caption = fields.caption;
    }
    // The model's flag asks for a later save of the project, while modified_ concerns only the
    // window's edit, which has now reached the model.
    model_.SetModified(true);
    modified_ = false;
}

bool TextObjectEditor::Cancel(UiPrompt& prompt) {
    if (prompt.Ask(kTextObjectAbortQuestion, PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    Drop();
    return true;
}

// Nothing in the model needs undoing, because a pending edit has not been written there. Only the
// node's caption is set back to the stored NAME; the window gets the old text by calling Show
// again.
void TextObjectEditor::Drop() {
    if (selected_ != nullptr) {
        if (const std::string* name = NameOf(*selected_)) {
            selected_->caption = *name;
        }
    }
    modified_ = false;
}

bool TextObjectEditor::SettlePending(UiPrompt& prompt, const std::function<TextNodeFields()>& current) {
    // With nothing pending the answer is true without a question. An edit pending while the
    // controls are being filled gives false, also without a question.
    if (!modified_ || loading_) {
        return !modified_;
    }
    // The fields are read once, before the question, so the caption named in it and the values
    // stored on Yes come from the same moment.
    const TextNodeFields fields = current();
    const std::string caption = ShownCaption(fields.caption);
    switch (prompt.Ask(Format(kTextObjectLeaveQuestion, caption.c_str()), PromptIcon::Question,
                       PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            Store(fields);
            return true;
        case PromptAnswer::No:
            Drop();
            return true;
        // Cancel, like any answer other than Yes or No, leaves the edit pending and the selection
        // as it is.
        default:
            return false;
    }
}

std::string TextObjectEditor::ShownCaption(std::string_view windowCaption) const {
    // A caption edited in place is the window's until stored: the object is named as shown.
    if (!windowCaption.empty()) {
        return std::string(windowCaption);
    }
    return selected_ != nullptr ? selected_->caption : std::string();
}

std::string TextObjectEditor::SaveFileName(std::string_view windowCaption) const {
    if (selected_ == nullptr) {
        return {};
    }
    // A "/" would name a folder in the dialog, a zero byte end the name.
    std::string name = ShownCaption(windowCaption);
    // For example, a caption "a/b" is proposed as "a_b.sql". Other characters are passed on
    // unchanged.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '/' || c == '\0'; }, '_');
    return name + ".sql";
}

TextObjectMenu TextObjectEditor::MenuForSelection() const {
    // A pending edit yields None, and since Add, Delete and Rename test this result, none of them
    // can run until the edit is stored or dropped. Add and Delete rely on that when they move the
    // selection.
    if (modified_ || selected_ == nullptr) {
        return TextObjectMenu::None;
    }
    switch (selected_->kind) {
        case EditorNodeKind::Triggers:
        case EditorNodeKind::Procedures:
        case EditorNodeKind::Views:
            return TextObjectMenu::Add;
        case EditorNodeKind::Entity:
            return TextObjectMenu::AddTrigger;
        case EditorNodeKind::TextObjectType:
            return TextObjectMenu::AddTextObject;
        case EditorNodeKind::CodeObject:
        case EditorNodeKind::TextObject:
            return TextObjectMenu::Object;
        default:
            return TextObjectMenu::None;
    }
}

std::string TextObjectEditor::ExpandDateTimePlaceholders(std::string_view text) const {
    // The clock is read once per call, so "%TmplNow%" is put together from the very date and time
    // that the other two placeholders receive, even if the minute turns meanwhile.
    const double now = model_.GetClock().Now();
    const DateFormatter& dates = model_.GetDateFormatter();
    const std::string date = dates.ShortDate(now);
    const std::string time = shortTime_ ? shortTime_(now) : dates.LongTime(now);
    return ReplaceTextPairs(text, {"%TmplDate%", date, "%TmplTime%", time, "%TmplNow%", date + " " + time});
}

// The default name is set here in any case; AddCodeObject overwrites it when a name was typed.
TTrigger* TextObjectEditor::NewCodeObject(uint8_t type) {
    TTrigger* trigger = model_.Triggers.AddNew();
    trigger->TYPE = type;
    trigger->NAME =
        LowestFreeName(model_.Triggers, [type](int32_t n) { return Format(kCodeObjectKinds[type].defaultName, n); });
    if (const TCustom_Typ_Sady* patterns = model_.CustomTypeSet()) {
        // The pattern is copied into the object, so the placeholders replaced in SOURCE later stay
        // untouched in the customisation. Without a customisation SOURCE stays as AddNew left it.
        trigger->SOURCE = type == TTrigger::kTrigger     ? patterns->DEFAULTTRIGGER
                          : type == TTrigger::kProcedure ? patterns->DEFAULTSTOREDPROCEDURE
                                                         : patterns->DEFAULTVIEW;
    }
    return trigger;
}

// The common last step of both kinds of addition, called once the object is complete, since the
// caption and icon are taken from it here and not looked up again.
TextObjectNode& TextObjectEditor::Added(TextObjectNode& parent, EditorNodeKind kind, int32_t id,
                                        const std::string& caption, int icon) {
    TextObjectNode& node = tree_.Append(parent, kind, id, caption, icon);
    SetSelected(&node);
    model_.SetModified(true);
    return node;
}

TextObjectNode* TextObjectEditor::AddCodeObject(TextObjectNode& parent, const std::optional<std::string>& name) {
    // Entity and Triggers nodes both lead to kTrigger; the parent's kind is tested again below to
    // bind the trigger to its entity.
    const uint8_t type = parent.kind == EditorNodeKind::Procedures ? TTrigger::kProcedure
                         : parent.kind == EditorNodeKind::Views    ? TTrigger::kView
                                                                   : TTrigger::kTrigger;
    TTrigger& trigger = *NewCodeObject(type);
    StringList pairs{kCodeObjectKinds[type].namePlaceholder, name.value_or("")};
    if (parent.kind == EditorNodeKind::Entity) {
        trigger.ENTITYID = parent.id;
        const TEntita* entity = model_.Entities.FindById(parent.id);
        // The table name is known only under an entity node, so the pair is added only there. An
        // entity that is not found replaces the placeholder with empty text.
        pairs.insert(pairs.begin(), {"%TmplTableName%", entity != nullptr ? entity->TABLENAME : std::string()});
    }
    ReplaceInLines(trigger.SOURCE, pairs);
    for (std::string& line : trigger.SOURCE) {
        line = ExpandDateTimePlaceholders(line);
    }
    // A typed name is taken as it is, without the search for a free number that default names go
    // through.
    if (name) {
        trigger.NAME = *name;
    }
    return &Added(parent, EditorNodeKind::CodeObject, trigger.ID, trigger.NAME, TextIcon(trigger.SOURCE));
}

TextObjectNode* TextObjectEditor::AddTextObject(TextObjectNode& typeNode, const std::optional<std::string>& name) {
    const ttyp_sady* definition = model_.TypeSet();
    // The type is looked up before AddNew, so a missing definition or an unknown type returns
    // nullptr with the model unchanged.
    const TTextObjectType* type = nullptr;
    for (int i = 0; definition != nullptr && i < definition->TextObjectTypes.Count(); ++i) {
        if (definition->TextObjectTypes.GetItem(i)->TEXTOBJECTTYPE == typeNode.id) {
            type = definition->TextObjectTypes.GetItem(i);
            break;
        }
    }
    if (type == nullptr) {
        return nullptr;
    }
    TTextObject& object = *model_.TextObjects.AddNew();
    object.NAME =
        name ? *name : LowestFreeName(model_.TextObjects, [type](int32_t n) { return type->DefaultNameFor(n); });
    object.TYPE = type->TEXTOBJECTTYPE;
    return &Added(typeNode, EditorNodeKind::TextObject, object.ID, object.NAME, TextIcon(object.SOURCE));
}

TextObjectNode* TextObjectEditor::Add(const std::function<std::optional<std::string>()>& askName) {
    const TextObjectMenu menu = MenuForSelection();
    if (menu != TextObjectMenu::Add && menu != TextObjectMenu::AddTrigger && menu != TextObjectMenu::AddTextObject) {
        return nullptr;
    }
    std::optional<std::string> name;
    // The name is asked for before anything is created, so giving up leaves no half-made object
    // behind. With enterName off, name stays empty and the numbered default is used; a missing
    // askName counts as giving up.
    if (enterName) {
        name = askName ? askName() : std::nullopt;
        if (!name || IsBlank(*name)) {
            return nullptr;
        }
    }
    // The reference is taken now because Added moves selected_ to the new node.
    TextObjectNode& parent = *selected_;
    return menu == TextObjectMenu::AddTextObject ? AddTextObject(parent, name) : AddCodeObject(parent, name);
}

bool TextObjectEditor::Delete(UiPrompt& prompt) {
    if (MenuForSelection() != TextObjectMenu::Object) {
        return false;
    }
    TextObjectNode& node = *selected_;
    const std::string* name = NameOf(node);
    // A node whose object is gone from the model ends here without a question. Past this test the
    // object was found, which the dereference of FindById below depends on.
    if (name == nullptr || prompt.Ask(Format(kTextObjectDeleteQuestion, name->c_str()), PromptIcon::Question,
                                      PromptButtons::YesNoCancel) != PromptAnswer::Yes) {
        return false;
    }
    if (node.kind == EditorNodeKind::CodeObject) {
        DeleteCodeObject(model_, *model_.Triggers.FindById(node.id));
    } else {
        model_.TextObjects.DeleteById(node.id);
        model_.SetModified(true);
    }
    // The parent must be selected first: Remove destroys the node, after which node.parent could
    // not be read and selected_ would point to freed memory.
    SetSelected(node.parent);
    tree_.Remove(node);
    return true;
}

// Changes NAME and the node's caption together, so the tree needs no rebuild. The SQL in SOURCE
// keeps whatever name it creates.
bool TextObjectEditor::Rename(const std::string& name) {
    if (MenuForSelection() != TextObjectMenu::Object || IsBlank(name)) {
        return false;
    }
    std::string* current = NameOf(*selected_);
    if (current == nullptr) {
        return false;
    }
    *current = name;
    selected_->caption = name;
    model_.SetModified(true);
    return true;
}

// Does not consult the menu, so it also works with an edit pending; the same node stays selected,
// and the edit still belongs to it.
bool TextObjectEditor::Move(TextObjectNode* neighbour) {
    if (selected_ == nullptr || !selected_->IsObject() || neighbour == nullptr) {
        return false;
    }
    // The lambda is generic because the two lists hold different types. Only the two positions
    // change: in a list of trigger A, procedure P, view V and procedure Q, moving Q up gives A, Q,
    // V, P, and the objects of other groups keep their places.
    const auto exchange = [this, neighbour](auto& list) {
        const int at = list.IndexOfId(selected_->id);
        const int other = list.IndexOfId(neighbour->id);
        if (at < 0 || other < 0) {
            return false;
        }
        list.Exchange(at, other);
        return true;
    };
    const bool exchanged =
        selected_->kind == EditorNodeKind::CodeObject ? exchange(model_.Triggers) : exchange(model_.TextObjects);
    if (!exchanged) {
        return false;
    }
    // The tree follows only after the list was changed, so a failed exchange leaves both in their
    // old order.
    tree_.Swap(*selected_, *neighbour);
    model_.SetModified(true);
    return true;
}

bool TextObjectEditor::MoveUp() {
    return selected_ != nullptr && Move(selected_->PreviousSibling());
}

bool TextObjectEditor::MoveDown() {
    return selected_ != nullptr && Move(selected_->NextSibling());
}

bool TextObjectEditor::Close(UiPrompt& prompt, const std::function<TextNodeFields()>& current) {
    return SettlePending(prompt, current);
}

// Kinds without a stored flag, such as CodeObject, Before and After, count as collapsed.
bool TextObjectEditor::WasExpanded(const TextObjectNode& node) const {
    const TTriggerEditorTree& state = model_.TriggerTree;
    switch (node.kind) {
        case EditorNodeKind::Triggers:
            return state.TriggersExpanded;
        case EditorNodeKind::UserTriggers:
            return state.UserTriggersExpanded;
        case EditorNodeKind::Procedures:
            return state.ProceduresExpanded;
        case EditorNodeKind::Others:
            return state.OthersExpanded;
        case EditorNodeKind::Views:
            return state.ViewsExpanded;
        case EditorNodeKind::Entity:
            return state.IsEntityExpanded(node.id);
        case EditorNodeKind::TextObjectType:
            return state.IsTextObjectTypeExpanded(node.id);
        default:
            return false;
    }
}

void TextObjectEditor::SaveExpandedState(const std::function<bool(const TextObjectNode&)>& expanded) {
    TTriggerEditorTree& state = model_.TriggerTree;
    // The ids below are only added, so without clearing, entities and types collapsed since the
    // last save would stay recorded as expanded.
    state.Clear();
    const auto rootExpanded = [this, &expanded](EditorNodeKind kind) {
        const TextObjectNode* root = tree_.Root(kind);
        // The "Triggers" root is made only when some trigger needs it; a root that does not exist
        // is stored as collapsed.
        return root != nullptr && expanded(*root);
    };
    state.TriggersExpanded = rootExpanded(EditorNodeKind::Triggers);
    state.UserTriggersExpanded = rootExpanded(EditorNodeKind::UserTriggers);
    state.ProceduresExpanded = rootExpanded(EditorNodeKind::Procedures);
    state.OthersExpanded = rootExpanded(EditorNodeKind::Others);
    state.ViewsExpanded = rootExpanded(EditorNodeKind::Views);
    if (const TextObjectNode* userTriggers = tree_.Root(EditorNodeKind::UserTriggers)) {
        // The entities are asked one by one even if their root is collapsed, so their own state is
        // kept for when it is opened again.
        for (const auto& entity : userTriggers->children) {
            if (expanded(*entity)) {
                state.AddExpandedEntity(entity->id);
            }
        }
    }
    // There can be several roots of this kind, one for each type in the definition, so they are
    // recorded by id and not by a single flag.
    for (const auto& root : tree_.Roots()) {
        if (root->kind == EditorNodeKind::TextObjectType && expanded(*root)) {
            state.AddExpandedTextObjectType(root->id);
        }
    }
}

}  // namespace zentaro
