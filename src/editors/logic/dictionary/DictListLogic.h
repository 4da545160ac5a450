#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zentaro {

class TDict_item;
class TProjekt;

// One shown row of the dictionary list.
struct DictRow {
    TDict_item* type;
    std::string name;
    std::string physicalName;
    std::string dataType;  // the SQL type text with width and scale
};

// The decisions of the dictionary list: it works on copies of all the model's dictionary types
// (same IDs and GUIDs) and replaces the model's dictionary by them on OK. A type in use that the
// user deletes is unlinked from its attributes only then; until OK the model is not touched.
// Every message goes through the model's prompt.
class DictListLogic {
public:
    // fromAttribute: opened by the attribute dialog, which keeps Delete, Load and Save disabled.
    DictListLogic(TProjekt& project, bool fromAttribute, int32_t selectId, bool confirmDiscard = true);
    ~DictListLogic();
    DictListLogic(const DictListLogic&) = delete;
    DictListLogic& operator=(const DictListLogic&) = delete;

    TProjekt& Project() const { return project_; }
    bool FromAttribute() const { return fromAttribute_; }
    // Edit acts on a selected row; Delete too, but not in the list the attribute dialog opened.
    bool MayEdit(bool rowSelected) const { return rowSelected; }
    bool MayDelete(bool rowSelected) const { return rowSelected && !fromAttribute_; }
    // The type to select at the first fill; 0 none.
    int32_t InitialSelection() const { return selectId_; }

    // The working types whose data type the target database has, sorted as text by the column
    // (0 name, 1 physical name, 2 data type); the others stay in the list unseen.
    std::vector<DictRow> Rows(int sortColumn) const;
    const std::vector<std::unique_ptr<TDict_item>>& WorkingTypes() const { return working_; }

    // A new type for the item dialog: the next ID of the model's dictionary, in no list yet.
    std::unique_ptr<TDict_item> NewType() const;
    // Takes a type the item dialog made; it is shown from the next fill on.
    void AddItem(std::unique_ptr<TDict_item> type);
    // Removes the working type; a type that attributes use only after "is in use" was answered
    // Yes. True when it went.
    bool Delete(const TDict_item& type);
    // OK: refused with an error box while two types share a name or a physical name (case and
    // surrounding blanks aside); otherwise the model's dictionary becomes the working types,
    // attributes of deleted types in use take the type's data type first, and the model is
    // modified. True when the dialog is to close. Working types that save as the model's do, in
    // its order and with none deleted, close the dialog unchanged, the model untouched.
    bool Ok();
    // The close of the dialog without OK: a changed list asks "Discard all the changes ?" first.
    bool MayClose();

    // "&Save": the working types into the file; a file that cannot be written is reported.
    bool SaveToFile(const std::filesystem::path& file);
    // "&Load": appends the file's types with names, physical names, IDs and clashing GUIDs made
    // new, converted to the target database when the file is another's. A bad file is reported
    // and adds nothing.
    bool LoadFromFile(const std::filesystem::path& file);

    bool Accepted() const { return accepted_; }
    bool Changed() const { return changed_; }
    void SetChanged() { changed_ = true; }

private:
    bool HasDuplicateNames() const;
    bool Unchanged() const;
    void MakeUnique(TDict_item& loaded);
    void ConvertLoaded(std::vector<std::unique_ptr<TDict_item>>& types, int32_t fileDatabaseId) const;
    void Commit();

    TProjekt& project_;
    bool fromAttribute_;
    int32_t selectId_;
    bool confirmDiscard_;
    bool accepted_ = false;
    bool changed_ = false;
    std::vector<std::unique_ptr<TDict_item>> working_;
    // Deleted types that attributes used, as they were when deleted.
    std::vector<std::unique_ptr<TDict_item>> unlinkOnOk_;
};

}  // namespace zentaro
