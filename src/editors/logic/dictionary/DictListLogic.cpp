/*
 * Works on copies of the model's dictionary types and puts them in place of the model's dictionary
 * when OK is accepted. Deleted types that attributes use wait in unlinkOnOk_, because the
 * attributes are changed only in Commit. Ok looks for an unchanged list first, then refuses
 * duplicate names, then commits, which hands the working types to the model and leaves the working
 * list empty. Types read from a file are converted to the target database and made unique before
 * they join the list.
 */
#include "editors/logic/dictionary/DictListLogic.h"

#include <algorithm>

#include "editors/logic/dictionary/DictionaryFile.h"
#include "model/base/StoredForm.h"
#include "model/common/Cp1250.h"
#include "model/lists/TList_typ.h"
#include "project/definitions/DefinitionStore.h"
#include "project/editing/DictTypeEditing.h"
#include "project/files/TextFile.h"
#include "project/projekt/TProjekt.h"
#include "shell/logic/forms/FormHelpers.h"

namespace zentaro {

namespace {

// The user variables travel as text lines: the constructor has the source store them, and the copy
// parses its lines after Assign.
std::unique_ptr<TDict_item> CopyOfDictType(TProjekt& project, const TDict_item& source) {
    auto copy = std::make_unique<TDict_item>(&project);
    copy->Assign(source);
    copy->UserVariables().ParseLines();
    return copy;
}

// "%s%d" with the first number from 1 on that no other text of the list matches.
std::string NumberedFreeName(const std::string& name, const std::vector<std::string>& taken) {
    auto isTaken = [&taken](const std::string& candidate) {
        return std::any_of(taken.begin(), taken.end(),
                           [&candidate](const std::string& t) { return SameTextTrim(t, candidate); });
    };
    // A free name stays without a number. With "Code" and "Code1" taken, "Code" becomes "Code2".
    if (!isTaken(name)) {
        return name;
    }
    // The loop ends: each taken text can rule out one number at most, so a free one comes after no
    // more than taken.size() + 1 tries.
    for (int n = 1;; ++n) {
        std::string candidate = Format("%s%d", name.c_str(), n);
        if (!isTaken(candidate)) {
            return candidate;
        }
    }
}

}  // namespace

DictListLogic::DictListLogic(TProjekt& project, bool fromAttribute, int32_t selectId, bool confirmDiscard)
    : project_(project), fromAttribute_(fromAttribute), selectId_(selectId), confirmDiscard_(confirmDiscard) {
    // The copies keep the model's order, which Unchanged relies on when it compares the lists
    // place by place.
    for (const TDict_item* type : project.DictTypes.Items()) {
        type->StoreUserVariables();
        working_.push_back(CopyOfDictType(project, *type));
    }
}

DictListLogic::~DictListLogic() = default;

std::vector<DictRow> DictListLogic::Rows(int sortColumn) const {
    std::vector<DictRow> rows;
    const TList_typ* dataTypes = project_.DataTypes();
    if (dataTypes == nullptr) {
        return rows;
    }
    for (const auto& type : working_) {
        // A type whose data type the database lacks gets no row, but it stays in working_ and is
        // still checked, saved and committed.
        if (const TTyp* dataType = dataTypes->FindById(type->DATATYPEID)) {
            // The row points at the working type itself, so rows have to be filled again after a
            // Delete.
            rows.push_back({type.get(), type->NAME, type->DICTNAME, dataType->FormatType(type->LENGTH, type->DECIMAL)});
        }
    }
    // A column other than 1 or 2 sorts by name. The reference return type avoids copying a text
    // for each comparison.
    auto key = [sortColumn](const DictRow& row) -> const std::string& {
        return sortColumn == 1 ? row.physicalName : sortColumn == 2 ? row.dataType : row.name;
    };
    // Upper case in Windows-1250 makes the order ignore letter case; rows with equal keys keep
    // their order in the working list.
    std::stable_sort(rows.begin(), rows.end(), [&key](const DictRow& a, const DictRow& b) {
        return cp1250::UpperCase(key(a)) < cp1250::UpperCase(key(b));
    });
    return rows;
}

std::unique_ptr<TDict_item> DictListLogic::NewType() const {
    return project_.DictTypes.NewTypedItem();
}

void DictListLogic::AddItem(std::unique_ptr<TDict_item> type) {
    working_.push_back(std::move(type));
    changed_ = true;
}

bool DictListLogic::Delete(const TDict_item& type) {
    // Found by address, not by ID: the type must be an object of this list, such as one taken from
    // a DictRow.
    auto found = std::find_if(working_.begin(), working_.end(), [&type](const auto& t) { return t.get() == &type; });
    if (found == working_.end()) {
        return false;
    }
    // Asks the model's attributes, which works for a copy because it has the same ID as the
    // model's type.
    if (project_.Attributes.LastIndexOfDictType(type.ID) != -1) {
        const std::string question = "Dictionary item " + type.NAME +
                                     "is in use.\rShould attributes using this item\r" +
                                     "be transformed into the default form ?\rThis change is irreversible !";
        if (project_.GetPrompt().Ask(question, PromptIcon::Warning, PromptButtons::YesNo) != PromptAnswer::Yes) {
            return false;
        }
        // The object itself is kept, since Commit needs it for unlinking. The erase below then
        // removes an empty slot; for a type not in use it destroys the type, and the caller's
        // reference with it.
        unlinkOnOk_.push_back(std::move(*found));
    }
    working_.erase(found);
    changed_ = true;
    return true;
}

bool DictListLogic::HasDuplicateNames() const {
    // Each pair is compared once, names with names and physical names with physical names.
    for (size_t i = 0; i < working_.size(); ++i) {
        for (size_t j = i + 1; j < working_.size(); ++j) {
            if (SameTextTrim(working_[i]->NAME, working_[j]->NAME) ||
                SameTextTrim(working_[i]->DICTNAME, working_[j]->DICTNAME)) {
                return true;
            }
        }
    }
    return false;
}

bool DictListLogic::Ok() {
    // Compares what would be saved instead of asking changed_, so a list that was edited and then
    // put back closes without modifying the model.
    accepted_ = Unchanged();
    if (accepted_) {
        changed_ = false;
        return true;
    }
    if (HasDuplicateNames()) {
        project_.GetPrompt().Ask("Dictionary contains duplicate names.", PromptIcon::Error, PromptButtons::Ok);
        return false;
    }
    Commit();
    accepted_ = true;
    return true;
}

bool DictListLogic::Unchanged() const {
    // The counts must match before the loop, which reads the model's list at the same indexes.
    if (!unlinkOnOk_.empty() || working_.size() != static_cast<size_t>(project_.DictTypes.Count())) {
        return false;
    }
    for (size_t i = 0; i < working_.size(); ++i) {
        if (StoredForm(*working_[i]) != StoredForm(*project_.DictTypes.GetItem(static_cast<int>(i)))) {
            return false;
        }
    }
    return true;
}

void DictListLogic::Commit() {
    // Attributes let go of the deleted types before the dictionary is replaced, so they do not
    // keep the ID of a type that is gone.
    for (const auto& deleted : unlinkOnOk_) {
        UnlinkDictTypeFromAttributes(project_, *deleted);
    }
    unlinkOnOk_.clear();
    project_.DictTypes.Clear();
    // release gives each object to the model's list and leaves null pointers behind, which is why
    // working_ is cleared afterwards.
    for (auto& type : working_) {
        project_.DictTypes.Add(type.release());
    }
    working_.clear();
    project_.SetModified(true);
}

bool DictListLogic::MayClose() {
    // Evaluated from left to right, so the question appears only for a changed list that was not
    // accepted and only if confirming is on.
    return accepted_ || !changed_ || !confirmDiscard_ || ConfirmDiscard(project_.GetPrompt());
}

bool DictListLogic::SaveToFile(const std::filesystem::path& file) {
    std::vector<const TDict_item*> types;
    // Takes all working types, also those that Rows leaves out.
    for (const auto& type : working_) {
        types.push_back(type.get());
    }
    try {
        SaveTextFileAtomically(file, WriteDictionaryFile(types, project_.DATABASEID));
        return true;
    } catch (const std::exception& error) {
        project_.GetPrompt().Ask(error.what(), PromptIcon::Error, PromptButtons::Ok);
        return false;
    }
}

void DictListLogic::MakeUnique(TDict_item& loaded) {
    std::vector<std::string> names;
    std::vector<std::string> physicalNames;
    for (const auto& type : working_) {
        names.push_back(type->NAME);
        physicalNames.push_back(type->DICTNAME);
        // A GUID is replaced only when it clashes, so a type from another model keeps its
        // identity.
        if (type->GUID == loaded.GUID) {
            loaded.GUID = project_.GetGuidGenerator().NewGuid();
        }
    }
    loaded.NAME = NumberedFreeName(loaded.NAME, names);
    loaded.DICTNAME = NumberedFreeName(loaded.DICTNAME, physicalNames);
    loaded.ID = project_.DictTypes.NextId();
}

// Data type IDs belong to one database's type set, so each type's ID is looked up in the file's
// set and exchanged for its counterpart in the target's.
void DictListLogic::ConvertLoaded(std::vector<std::unique_ptr<TDict_item>>& types, int32_t fileDatabaseId) const {
    const tlist_sady& definitions = project_.Global().Definitions().TypeSets;
    const TList_typ& fileTypes = definitions.GetTypeSet(fileDatabaseId).DataTypes;
    const ttyp_sady& target = definitions.GetTypeSet(project_.DATABASEID);
    const TTyp* defaultType = target.DataTypes.FindById(project_.GetDefaultTypeId());
    for (auto& type : types) {
        const TTyp* oldType = fileTypes.FindById(type->DATATYPEID);
        const TTyp* counterpart =
            oldType != nullptr ? target.DataTypes.FindTransformTarget(oldType->TRANSFORMTO) : nullptr;
        if (counterpart != nullptr) {
            type->ConvertDataType(*oldType, *counterpart);
            // The size step comes second and works on the length and decimals of the type after
            // its conversion.
            oldType->ApplyTransformSize(*counterpart, type->LENGTH, type->DECIMAL);
        } else if (defaultType != nullptr) {
            // Without a counterpart the type gets the project's default data type.
            type->SetDataType(*defaultType);
        }
    }
}

bool DictListLogic::LoadFromFile(const std::filesystem::path& file) {
    UiPrompt& prompt = project_.GetPrompt();
    std::string note;
    try {
        DictionaryFileContent content = ReadDictionaryFile(ReadTextFile(file, kMaxTagFileBytes), project_);
        // Without the database's ID the data type IDs of the file cannot be interpreted.
        if (content.serverId <= 0) {
            prompt.Ask("The file names no database; nothing was loaded.", PromptIcon::Error, PromptButtons::Ok);
            return false;
        }
        if (content.serverId != project_.DATABASEID) {
            ConvertLoaded(content.types, content.serverId);
        }
        // Loaded types are compared with the working list only, not among themselves.
        for (auto& type : content.types) {
            MakeUnique(*type);
        }
        // The types join the list only after all of them were read, converted and renamed, so an
        // error in those steps leaves the list as it was.
        for (auto& type : content.types) {
            working_.push_back(std::move(type));
        }
        note = content.zeroBytesLeftOut.Note(file.string());
    } catch (const std::exception& error) {
        prompt.Ask(error.what(), PromptIcon::Error, PromptButtons::Ok);
        return false;
    }
    // Set for a file without types as well; Ok still finds such a list unchanged, because it
    // compares the contents.
    changed_ = true;
    if (!note.empty()) {
        prompt.Ask(note, PromptIcon::Warning, PromptButtons::Ok);
    }
    return true;
}

}  // namespace zentaro
