/*
 * Builds a model from the global settings, ties it to a database definition and tracks its changes
 * and file lock. The constructor enters the model in the list of open models and the destructor
 * takes it out. SetDatabase stores the type set from which TypeSet, DataTypes and
 * ApplyDatabaseDefaults work, so it comes before them. List maps a kind to its list, which lets
 * RecalcMaxIds treat the lists alike. Changes and window requests go to an observer, which may be
 * absent.
 */
#include "project/projekt/TProjekt.h"

#include <algorithm>

#include "model/common/Paths.h"
#include "model/lists/ListScan.h"
#include "project/definitions/DefinitionStore.h"
#include "project/global/TListModels.h"
#include "project/global/VersionNumber.h"

namespace zentaro {

namespace {

// Clamping comes before the cast, which alone would wrap: 300 becomes 255 here, not 44, and -5
// becomes 0.
uint8_t ByteSetting(int32_t value) {
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

}  // namespace

// The global settings serve only as starting values; they are copied, so changing them later
// leaves this model as it is. ZOOM and COLOR are set before the Dfd values that are copied from
// them.
TProjekt::TProjekt(GlobalContext& global) : global_(global), ownerList_(global.OpenModels()) {
    FONT = DefaultDiagramFont();
    DfdFont = DefaultDiagramFont();
    MainProcess.NAME = "Main process";
    ModelGuid = global_.GetGuidGenerator().NewGuid();
    InstanceGuid = global_.GetGuidGenerator().NewGuid();
    ZOOM = ByteSetting(global_.Zoom());
    DfdZoom = ZOOM;
    COLOR = global_.DefaultColor();
    DfdColor = COLOR;
    DISPLAYLEVEL = ByteSetting(global_.WhatView());
    SYNCHRONIZATION = ByteSetting(global_.SynchronAtr());
    RULETABLENAME = global_.RuleTableName();
    RULECOLNAME = global_.RuleColName();
    RULEDICTNAME = global_.RuleDictName();
    RULEPKCONSTRAINTNAME = global_.RulePkConstraintName();
    SCRIPTFILENAME = global_.FileScript();
    RtfFileName = global_.Rtf();
    HtmlFileName = global_.FileHtml();
    LockEnabled = global_.LockFiles();
    // Last, so that the list never holds a model whose construction failed.
    ownerList_.Add(this);
}

// OnDestroy fires first, while the lists and the lock are still intact for its handlers. The index
// test covers a model that is no longer in the list of open models.
TProjekt::~TProjekt() {
    OnDestroy.Fire(*this);
    SetFileLock(false);
    const int index = ownerList_.IndexOf(this);
    if (index >= 0) {
        ownerList_.Delete(index);
    }
}

TListCleared* TProjekt::List(ListKind kind) {
    switch (kind) {
        case ListKind::DictTypes:
            return &DictTypes;
        case ListKind::Entities:
            return &Entities;
        case ListKind::Attributes:
            return &Attributes;
        case ListKind::Indexes:
            return &Indexes;
        case ListKind::IndexItems:
            return &IndexItems;
        case ListKind::Submodels:
            return &Submodels;
        case ListKind::SubmodelItems:
            return &SubmodelItems;
        case ListKind::Relations:
            return &Relations;
        case ListKind::Stamps:
            return &Stamps;
        case ListKind::FreeTexts:
            return &FreeTexts;
        case ListKind::Triggers:
            return &Triggers;
        case ListKind::TextObjects:
            return &TextObjects;
        case ListKind::ModelTemplates:
            return &ModelTemplates;
        case ListKind::CheckDicts:
            return &CheckDicts;
        case ListKind::DefaultDicts:
            return &DefaultDicts;
        case ListKind::NoteList:
            return &NoteList;
        case ListKind::DataStores:
            return &DataStores;
        case ListKind::Terminators:
            return &Terminators;
        case ListKind::Processes:
            return &Processes;
        case ListKind::DataFlows:
            return &DataFlows;
        case ListKind::UserEditors:
            return &UserEditors;
        case ListKind::AlterKeys:
            return &AlterKeys;
        case ListKind::AlterKeyItems:
            return &AlterKeyItems;
        case ListKind::UserRoles:
            return &UserRoles;
        case ListKind::UserPermiss:
            return &UserPermiss;
        case ListKind::Users:
            return &Users;
        case ListKind::UserRoleUsers:
            return &UserRoleUsers;
        case ListKind::ToDoItems:
            return &ToDoItems;
        case ListKind::DataTypes:
            return DataTypes();
    }
    return nullptr;
}

// Copies contents and settings, but does not itself set the database, file name, GUIDs, lock or
// modified state; those remain the target's own. A new setting has to be added here by hand to be
// carried over.
void TProjekt::Assign(const TProjekt& source) {
    // Every owned list, the model templates and both dictionaries included: a converted model
    // must not lose them.
    for (int k = 0; k <= static_cast<int>(ListKind::ToDoItems); ++k) {
        const auto kind = static_cast<ListKind>(k);
        ListOf(kind)->AddCopiesFrom(*source.ListOf(kind));
    }
    TitleBlock.Assign(source.TitleBlock);
    SCRIPTBEFORE = source.SCRIPTBEFORE;
    SCRIPTAFTER = source.SCRIPTAFTER;
    FONT = source.FONT;
    DfdFont = source.DfdFont;
    MessageLines = source.MessageLines;
    COLOR = source.COLOR;
    DfdColor = source.DfdColor;
    LSHADOW = source.LSHADOW;
    ZOOM = source.ZOOM;
    DfdZoom = source.DfdZoom;
    DISPLAYLEVEL = source.DISPLAYLEVEL;
    DATATYPE = source.DATATYPE;
    LFULLROLENAME = source.LFULLROLENAME;
    DEFAULTPHRELNAME = source.DEFAULTPHRELNAME;
    RULETABLENAME = source.RULETABLENAME;
    RULECOLNAME = source.RULECOLNAME;
    RULEDICTNAME = source.RULEDICTNAME;
    RULEPKCONSTRAINTNAME = source.RULEPKCONSTRAINTNAME;
    RULERELNAME = source.RULERELNAME;
    TreeVisible = source.TreeVisible;
    // The current submodel is held by ID, so this relies on the copied submodels having the same
    // IDs as in the source.
    IDSUBMOD = source.IDSUBMOD;
    SYNCHRONIZATION = source.SYNCHRONIZATION;
    NameCase = source.NameCase;
    Integrity = source.Integrity;
    Generation = source.Generation;
    Checks = source.Checks;
    SCRIPTFILENAME = source.SCRIPTFILENAME;
    RtfFileName = source.RtfFileName;
    HtmlFileName = source.HtmlFileName;
    SYNCHPARCIALITY = source.SYNCHPARCIALITY;
    SelectedOnly = source.SelectedOnly;
    GenerSubmodelId = source.GenerSubmodelId;
    VARIABLES.Assign(source.VARIABLES);
}

// DATABASEID and typeSet_ must change together, since CustomTypeSet searches by the ID while
// TypeSet reads the stored definition. The model's own defaults stay as they are until
// ApplyDatabaseDefaults is called. The returned list belongs to the definition.
TList_typ& TProjekt::SetDatabase(int32_t databaseId) {
    // The lookup first: an unknown ID must leave the model on its old database.
    ttyp_sady& definition = global_.Definitions().TypeSets.GetTypeSet(databaseId);
    DATABASEID = databaseId;
    typeSet_ = definition.GetDispatch();
    return definition.DataTypes;
}

// The cast is unchecked and rests on SetDatabase storing the dispatch of a ttyp_sady.
ttyp_sady* TProjekt::TypeSet() const {
    return static_cast<ttyp_sady*>(typeSet_.Get());
}

TList_typ* TProjekt::DataTypes() const {
    ttyp_sady* definition = TypeSet();
    return definition != nullptr ? &definition->DataTypes : nullptr;
}

TCustom_Typ_Sady* TProjekt::CustomTypeSet() const {
    return global_.Definitions().CustomTypeSets.FindTypeSet(DATABASEID);
}

// 0 means that no default is set. A custom default of 7 wins over the type set's 12; a custom 0
// gives 12, and with no type set either the result is 0.
int32_t TProjekt::GetDefaultTypeId() const {
    if (const TCustom_Typ_Sady* custom = CustomTypeSet(); custom != nullptr && custom->DEFAULTTYPEID != 0) {
        return custom->DEFAULTTYPEID;
    }
    const ttyp_sady* definition = TypeSet();
    return definition != nullptr ? definition->DEFAULTTYPEID : 0;
}

// Overwrites the model's integrity settings and foreign key name; without a type set they are left
// unchanged.
void TProjekt::ApplyDatabaseDefaults() {
    ttyp_sady* d = TypeSet();
    if (d == nullptr) {
        return;
    }
    DEFAULTPHRELNAME = d->DEFAULTFOREIGNKEYNAME;
    Integrity.LDRIPARUPDRESTRICT = d->GetDriParUpdRestrict();
    Integrity.LDRIPARUPDCASCADE = d->GetDriParUpdCascade();
    Integrity.LDRIPARUPDSETNULL = d->GetDriParUpdSetNull();
    Integrity.LDRIPARUPDSETDEFAULT = d->GetDriParUpdSetDefault();
    Integrity.LDRIPARDELRESTRICT = d->GetDriParDelRestrict();
    Integrity.LDRIPARDELCASCADE = d->GetDriParDelCascade();
    Integrity.LDRIPARDELSETNULL = d->GetDriParDelSetNull();
    Integrity.LDRIPARDELSETDEFAULT = d->GetDriParDelSetDefault();
    Integrity.LDRICHILDINSRESTRICT = d->GetDriChildInsRestrict();
    Integrity.LDRICHILDUPDRESTRICT = d->GetDriChildUpdRestrict();
}

// The count rises on every call with true, the notices go out only when the flag flips. From an
// unmodified model, the calls true, true, false add 2 to the count, fire OnModified once and tell
// the observer twice.
void TProjekt::SetModified(bool modified) {
    changeCount_ += modified ? 1 : 0;
    if (modified == modified_) {
        return;
    }
    // Set before the notices, so handlers see the new state and a nested call with the same value
    // returns early.
    modified_ = modified;
    if (modified_) {
        OnModified.Fire(*this);
    }
    if (observer_ != nullptr) {
        observer_->ModifiedChanged();
    }
}

// False comes back only when a lock was wanted and could not be had. Turning the lock off, or
// asking for one while LockEnabled is off, releases any held lock and counts as success.
bool TProjekt::SetFileLock(bool on) {
    if (!on || !LockEnabled) {
        lock_.Release();
        fileInUse_ = false;
        return true;
    }
    if (LockActive()) {
        return true;
    }
    std::string error;
    const bool acquired = lock_.Acquire(FileName, error);
    // Set only if the failure came from the file being in use; after any other failure the message
    // leaves out the read-only sentence.
    fileInUse_ = !acquired && lock_.WasInUse();
    if (!acquired) {
        GetPrompt().Ask(Format("Unable to lock file \"%s\": %s%s", ShownPath(FileName).c_str(), error.c_str(),
                               fileInUse_ ? ".\r\nThe model is read-only; it can be saved under another name." : ""),
                        PromptIcon::Warning, PromptButtons::Ok);
        return false;
    }
    return true;
}

// The swap comes first, so the new lock is in place before the model's former one, now in the
// caller's object, is released.
void TProjekt::TakeFileLock(FileLock& lock) {
    lock_.Swap(lock);
    lock.Release();
    fileInUse_ = false;
}

// Without an observer this and the next two methods do nothing, so a model can be used with no
// window.
void TProjekt::CloseDesignWindow() {
    if (observer_ != nullptr) {
        observer_->CloseModel();
    }
}

void TProjekt::RedrawDesignWindow() {
    if (observer_ != nullptr) {
        observer_->RebuildDiagram();
    }
}

void TProjekt::SubmodelViewChanged(const TSubmodel& submodel, ViewChange change) {
    if (observer_ != nullptr) {
        observer_->SubmodelViewChanged(submodel, change);
    }
}

int32_t TProjekt::GetFileVersionNumber() const {
    return VersionToNumber(FILEVERSION);
}

void TProjekt::RecalcMaxIds() {
    for (int k = 0; k <= static_cast<int>(ListKind::ToDoItems); ++k) {
        List(static_cast<ListKind>(k))->RecalcMaxId();
    }
}

// nullopt means that there is no such entity, which an empty table name could not tell apart from
// an entity without one.
std::optional<std::string> TProjekt::EntityTableName(int32_t entityId) const {
    const TEntita* entity = Entities.FindById(entityId);
    return entity != nullptr ? std::optional<std::string>(entity->TABLENAME) : std::nullopt;
}

// Uses the same condition as GetToDoItem; the two must stay alike for the count to match the items
// reachable by index.
int32_t TProjekt::CountToDoItems(int32_t parentType, int32_t parentId) const {
    return CountWhere(&ToDoItems, [=](const TToDoItem& item) {
        return item.PARENTOBJECTTYPE == parentType && item.PARENTOBJECTID == parentId;
    });
}

TBase* TProjekt::GetToDoItem(int32_t parentType, int32_t parentId, int32_t index) const {
    return NthWhere(&ToDoItems, index, [=](const TToDoItem& item) {
        return item.PARENTOBJECTTYPE == parentType && item.PARENTOBJECTID == parentId;
    });
}

// An object that is not a TUserEdit gets an empty default instead of an error.
UserFieldDefault TProjekt::GetUserFieldDefault(const TBase& editor) const {
    const auto* userEdit = dynamic_cast<const TUserEdit*>(&editor);
    return userEdit != nullptr ? userEdit->FieldDefault() : UserFieldDefault{};
}

}  // namespace zentaro
