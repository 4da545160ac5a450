#include "generator/manager/TemplateManager.h"

#include <algorithm>
#include <cmath>

#include "generator/engine/GeneratorHost.h"
#include "model/common/Cp1250.h"
#include "model/common/DisplayTables.h"
#include "model/stream/ByteWriter.h"
#include "project/definitions/DefinitionStore.h"
#include "project/editing/ModelEditing.h"
#include "project/global/GlobalContext.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

bool IsUserLevel(int level) {
    return level >= TTemplate::kSystem && level <= TTemplate::kUserDatabase;
}

}  // namespace

namespace {

// What the model file keeps of the editor's work: the model's own templates and editors.
std::vector<uint8_t> ModelTemplateBytes(const TProjekt& model) {
    ByteWriter writer;
    model.ModelTemplates.SaveToStream(writer);
    model.UserEditors.SaveToStream(writer);
    return writer.TakeBytes();
}

}  // namespace

TemplateManager::TemplateManager(GlobalContext& program, TProjekt& model, std::function<void()> beep)
    : lists_(program.Definitions(), model),
      editors_(model),
      clock_(program.GetClock()),
      beep_(std::move(beep)),
      expert_(program.ExpertsOnly()),
      openedWith_(ModelTemplateBytes(model)) {
    tree_.Build(lists_);
}

void TemplateManager::Rebuild() {
    SetSelected(nullptr);
    modified_ = false;
    added_ = nullptr;
    tree_.Build(lists_);
}

void TemplateManager::SetSelected(TemplateNode* node) {
    selected_ = node;
    editable_ = node != nullptr && node->templ != nullptr && IsEditableLevel(node->level, expert_);
}

bool TemplateManager::Select(TemplateNode* node, const std::function<TemplateFields()>& current) {
    if (node == selected_) {
        return true;
    }
    if (modified_) {
        if (!quickEdit) {
            if (beep_) {
                beep_();
            }
            return false;
        }
        Store(current());
    }
    SetSelected(node);
    return true;
}

void TemplateManager::FieldChanged() {
    if (!loading_ && editable_) {
        SetModified(true);
    }
}

TemplateCommands TemplateManager::Commands(int32_t chosenLanguage) const {
    const TTemplate* templ = SelectedTemplate();
    TemplateCommands commands;
    commands.ok = modified_;
    commands.generate = !modified_;
    commands.execute = !modified_ && templ != nullptr && templ->LANGUAGE != TTemplate::kNoLanguage && templ->MAINSCRIPT;
    commands.check = templ != nullptr && chosenLanguage != TTemplate::kNoLanguage;
    commands.editable = editable_;
    return commands;
}

TemplateFields TemplateManager::FieldsOf(const TTemplate& templ) const {
    TemplateFields fields;
    fields.name = templ.NAME;
    fields.caption = templ.CAPTION;
    fields.category = templ.CATEGORY < TemplateTree::kCategories ? templ.CATEGORY : -1;
    fields.language = templ.LANGUAGE;
    fields.languageCode = templ.LANGUAGEWIN;
    fields.mainScript = templ.MAINSCRIPT;
    fields.eventType = templ.EVENTSCRIPTTYPE;
    fields.enabled = templ.ENABLED;
    fields.author = templ.AUTHOR;
    fields.company = templ.COMPANY;
    fields.version = templ.VERSION;
    fields.description = templ.DESCRIPTION;
    fields.source = templ.VALUE;
    fields.position = templ.EditorPosition;
    fields.created = templ.CREATED;
    fields.modified = templ.MODIFIED;
    fields.package = lists_.PackageName(templ.PACKAGEGUID);
    return fields;
}

void TemplateManager::Touch(int level) {
    if (IsUserLevel(level)) {
        userChanged_ = true;
    } else {
        Model().SetModified(true);
    }
}

void TemplateManager::Store(const TemplateFields& fields) {
    TTemplate* templ = SelectedTemplate();
    if (templ == nullptr) {
        return;
    }
    TemplateNode& node = *selected_;
    templ->VALUE = fields.source;
    templ->EditorPosition = fields.position;
    templ->ENABLED = fields.enabled;
    const int oldCategory = templ->CATEGORY;
    if (IsEditableLevel(node.level, expert_)) {
        templ->MAINSCRIPT = fields.mainScript;
        templ->EVENTSCRIPTTYPE = static_cast<uint8_t>(std::max(fields.eventType, 0));
        templ->CAPTION = fields.caption;
        templ->AUTHOR = fields.author;
        templ->COMPANY = fields.company;
        templ->VERSION = fields.version;
        templ->DESCRIPTION = fields.description;
        templ->LANGUAGE = fields.language;
        if (fields.category >= 0) {
            templ->CATEGORY = static_cast<uint8_t>(fields.category);
        }
        templ->MODIFIED = std::floor(clock_.Now());
        templ->LANGUAGEWIN = fields.languageCode;
        templ->NAME = fields.name;
        node.text = TemplateDisplayName(*templ);
    }
    if (node.level != TTemplate::kSystem && node.level != TTemplate::kDatabase) {
        Touch(node.level);
    }
    if (templ->CATEGORY != oldCategory) {
        TemplateNode* target = node.level == TTemplate::kEntity ? tree_.EntityNode(templ->CATEGORY, node.entityId)
                                                                : tree_.Group(node.level, templ->CATEGORY);
        if (target != nullptr) {
            tree_.MoveTo(node, *target);
        }
    }
    added_ = nullptr;
    SetModified(false);
}

void TemplateManager::DropAdded() {
    TemplateNode* node = tree_.NodeOf(added_);
    TTemplateList* list = node != nullptr ? ListOf(*node) : nullptr;
    if (node == nullptr || list == nullptr) {
        added_ = nullptr;
        return;
    }
    TemplateNode* parent = node->parent;
    const int32_t id = added_->ID;
    added_ = nullptr;
    if (selected_ == node) {
        SetSelected(parent);
    }
    tree_.Remove(*node);
    list->DeleteById(id);
}

void TemplateManager::Revert() {
    if (added_ != nullptr && added_ == SelectedTemplate()) {
        DropAdded();
    }
    SetModified(false);
}

bool TemplateManager::CancelAsked(UiPrompt& prompt) {
    if (prompt.Ask(kCancelEditQuestion, PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    Revert();
    return true;
}

TemplateTreeMenu TemplateManager::MenuForSelection() const {
    TemplateTreeMenu menu;
    if (modified_ || selected_ == nullptr) {
        return menu;
    }
    const TemplateNode& node = *selected_;
    switch (node.kind) {
        case TemplateNode::Kind::Entity:
            menu.kind = TemplateTreeMenu::Kind::Add;
            break;
        case TemplateNode::Kind::Group:
            if (node.category != TemplateTree::kOtherCategories && GroupOffersAdd(node.level, expert_)) {
                menu.kind = TemplateTreeMenu::Kind::Add;
            }
            break;
        case TemplateNode::Kind::Template:
            menu.kind = TemplateTreeMenu::Kind::Template;
            menu.deleteEnabled = IsEditableLevel(node.level, expert_);
            menu.copyTargets = CopyTargetsFor(node.level, expert_);
            break;
        case TemplateNode::Kind::Category:
            break;
    }
    return menu;
}

TemplateNode* TemplateManager::Add() {
    if (MenuForSelection().kind != TemplateTreeMenu::Kind::Add) {
        return nullptr;
    }
    TemplateNode& parent = *selected_;
    TTemplateList* list = ListOf(parent);
    if (list == nullptr) {
        return nullptr;
    }
    TTemplate* templ = parent.level >= TTemplate::kModel ? AddTemplate(Model()) : list->AddNew();
    templ->LEVEL = static_cast<uint8_t>(parent.level);
    templ->CATEGORY = static_cast<uint8_t>(parent.category);
    if (parent.kind == TemplateNode::Kind::Entity) {
        templ->IDPARENT = parent.entityId;
    }
    if (IsUserLevel(parent.level)) {
        userChanged_ = true;
    }
    TemplateNode& node = tree_.AddTemplateNode(parent, *templ);
    SetSelected(&node);
    added_ = templ;
    SetModified(true);
    return &node;
}

bool TemplateManager::Delete(UiPrompt& prompt) {
    const TemplateTreeMenu menu = MenuForSelection();
    TTemplate* templ = SelectedTemplate();
    TTemplateList* list = templ != nullptr ? ListOf(*selected_) : nullptr;
    if (menu.kind != TemplateTreeMenu::Kind::Template || !menu.deleteEnabled || list == nullptr) {
        return false;
    }
    const bool packaged = templ->HasPackage();
    const std::string question =
        Format(packaged ? kDeletePackageTemplateQuestion : kDeleteTemplateQuestion, templ->NAME.c_str());
    if (prompt.Ask(question, packaged ? PromptIcon::Warning : PromptIcon::Question, PromptButtons::YesNoCancel) !=
        PromptAnswer::Yes) {
        return false;
    }
    TemplateNode& node = *selected_;
    const int level = node.level;
    SetSelected(node.parent);
    tree_.Remove(node);
    list->DeleteById(templ->ID);
    Touch(level);
    return true;
}

TemplateNode* TemplateManager::CopyTo(int level) {
    const TemplateTreeMenu menu = MenuForSelection();
    if (menu.kind != TemplateTreeMenu::Kind::Template || level < 0 || level > TTemplate::kUserDatabase ||
        !menu.copyTargets[level].visible || !menu.copyTargets[level].enabled) {
        return nullptr;
    }
    TTemplateList* list = lists_.ForLevel(level);
    const TTemplate& source = *SelectedTemplate();
    TemplateNode* group = tree_.Group(
        level, source.CATEGORY < TemplateTree::kCategories ? source.CATEGORY : TemplateTree::kOtherCategories);
    if (list == nullptr || group == nullptr) {
        return nullptr;
    }
    TTemplate* copy = list->AddNew();
    copy->LEVEL = static_cast<uint8_t>(level);
    copy->CATEGORY = source.CATEGORY;
    copy->NAME = source.NAME;
    copy->CAPTION = source.CAPTION;
    copy->VALUE = source.VALUE;
    copy->LANGUAGE = source.LANGUAGE;
    copy->LANGUAGEWIN = source.LANGUAGEWIN;
    copy->MAINSCRIPT = source.MAINSCRIPT;
    TemplateNode& node = tree_.AddTemplateNode(*group, *copy);
    SetSelected(&node);
    userChanged_ = true;
    return &node;
}

bool TemplateManager::Move(TemplateNode* neighbour) {
    TTemplate* templ = SelectedTemplate();
    if (templ == nullptr || !editable_ || modified_ || neighbour == nullptr || neighbour->templ == nullptr) {
        return false;
    }
    TTemplateList* list = ListOf(*selected_);
    if (list == nullptr) {
        return false;
    }
    tree_.Swap(*selected_, *neighbour);
    list->Exchange(list->IndexOf(templ), list->IndexOf(neighbour->templ));
    Touch(selected_->level);
    return true;
}

bool TemplateManager::MoveUp() {
    return selected_ != nullptr && Move(selected_->PreviousSibling());
}

bool TemplateManager::MoveDown() {
    return selected_ != nullptr && Move(selected_->NextSibling());
}

bool TemplateManager::CheckDuplicity(GeneratorLog& log) const {
    bool found = false;
    for (int level : {TTemplate::kModel, TTemplate::kUserDatabase, TTemplate::kUserSystem}) {
        log.WriteLine(Format(kDuplicityHeader, std::string(TemplateKindName(level)).c_str()));
        const TTemplateList* list = lists_.ForLevel(level);
        if (list == nullptr) {
            continue;
        }
        for (int i = 0; i < list->Count(); ++i) {
            const TTemplate& a = *list->GetItem(i);
            if (!a.ENABLED) {
                continue;
            }
            for (int j = i + 1; j < list->Count(); ++j) {
                const TTemplate& b = *list->GetItem(j);
                // Entity templates of different entities never meet in a lookup.
                const bool sameOwner =
                    a.LEVEL != TTemplate::kEntity || (b.LEVEL == a.LEVEL && b.IDPARENT == a.IDPARENT);
                if (b.ENABLED && sameOwner && (a.LEVEL == TTemplate::kEntity) == (b.LEVEL == TTemplate::kEntity) &&
                    SameTextTrim(a.NAME, b.NAME) && SameTextTrim(a.LANGUAGEWIN, b.LANGUAGEWIN)) {
                    log.WriteLine(Format(kDuplicityLine, a.NAME.c_str(),
                                         std::string(TemplateCategoryName(a.CATEGORY)).c_str(),
                                         std::string(TemplateCategoryName(b.CATEGORY)).c_str()));
                    found = true;
                    break;
                }
            }
        }
    }
    return found;
}

std::vector<CopyListEntry> TemplateManager::CopyList(bool sorted) const {
    std::vector<CopyListEntry> entries;
    for (int level = TTemplate::kSystem; level <= TTemplate::kModel; ++level) {
        if (const TTemplateList* list = lists_.ForLevel(level)) {
            for (TTemplate* templ : list->Items()) {
                entries.push_back({CopyListText(*templ), templ});
            }
        }
    }
    if (sorted) {
        std::stable_sort(entries.begin(), entries.end(), [](const CopyListEntry& a, const CopyListEntry& b) {
            return cp1250::CompareText(a.text, b.text) < 0;
        });
    }
    return entries;
}

TemplateFields TemplateManager::CopyFrom(const TTemplate& chosen, TemplateFields current) {
    if (!editable_) {
        return current;
    }
    current.source = chosen.VALUE;
    current.name = chosen.NAME;
    SetModified(true);
    return current;
}

void TemplateManager::SaveUserDefinitions() {
    lists_.Definitions().SaveCustomTypeSets();
    userChanged_ = false;
}

void TemplateManager::SaveUserDefinitionsAs(const std::filesystem::path& file) const {
    lists_.Definitions().CustomTypeSets.SaveToFile(file);
}

void TemplateManager::SaveSystemTemplates() const {
    lists_.Definitions().SaveTypeSets();
}

void TemplateManager::SaveSystemTemplatesAs(const std::filesystem::path& file) const {
    lists_.Definitions().TypeSets.SaveToFile(file);
}

bool TemplateManager::Close(UiPrompt& prompt) {
    if (modified_) {
        if (prompt.Ask(kCloseWithPendingEditQuestion, PromptIcon::Warning, PromptButtons::YesNoCancel) !=
            PromptAnswer::Yes) {
            return false;
        }
        Revert();
    }
    editors_.Apply();
    if (userChanged_ || lists_.Definitions().CustomTypeSetsChanged()) {
        try {
            SaveUserDefinitions();
        } catch (const std::exception& error) {
            const std::string file = lists_.Definitions().UserFile().string();
            if (prompt.Ask(Format(kCloseWithUnsavedTemplatesQuestion, file.c_str(), error.what()), PromptIcon::Warning,
                           PromptButtons::YesNo) != PromptAnswer::Yes) {
                return false;
            }
        }
    }
    // Only a change the model file keeps marks the model: opening and closing alone do not.
    if (ModelTemplateBytes(Model()) != openedWith_) {
        Model().SetModified(true);
    }
    return true;
}

}  // namespace zentaro
