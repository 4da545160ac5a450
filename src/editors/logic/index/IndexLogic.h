#pragma once

#include <memory>
#include <string>

#include "editors/logic/columns/KeyColumns.h"
#include "model/common/Text.h"

namespace zentaro {

class TIndex;
class TProjekt;

// What the index dialog's controls hold.
struct IndexForm {
    std::string name;
    bool columnMode = true;  // a column index, else an expression index
    bool unique = false;
    bool descending = false;
    bool caseSensitive = false;
    bool clustered = false;
    std::string filter;
    std::string expression;
    StringList storage;
    std::string description;
    std::string notes;
};

// Which controls are usable: the flags and the modes as the target database supports them.
struct IndexStates {
    bool modeButtonVisible = false;
    bool uniqueEnabled = false;
    bool descendingEnabled = false;
    bool caseSensitiveEnabled = false;
    bool clusteredEnabled = false;
    bool filterEnabled = false;
    bool expressionEnabled = false;
    bool columnsEnabled = false;           // the two grids, their buttons and the column text
    bool descendingColumnVisible = false;  // "A/D"
};

// The decisions of the index dialog on one index of the entity dialog: a working copy, its
// columns, validation and the write-back into the entity dialog's working item list. Cancel
// needs nothing: the index and the lists change only on Ok.
class IndexLogic {
public:
    IndexLogic(TProjekt& project, TIndex& index, const WorkingAttributes& attributes, WorkingIndexItems& items);
    ~IndexLogic();
    IndexLogic(const IndexLogic&) = delete;
    IndexLogic& operator=(const IndexLogic&) = delete;

    void Load();
    IndexForm& Form() { return form_; }
    IndexStates States();
    // Column or expression mode as the database allows it; Toggle switches to the other one.
    void SetMode(bool columnMode);
    void ToggleMode() { SetMode(!form_.columnMode); }

    KeyColumns<TIndex_item>& Columns() { return columns_; }
    // The attribute of that row of the choices becomes a column; a full index says so.
    void AddColumn(int attributeRow);
    // "K" for a key attribute, and its role name or name.
    static std::string AttributeKey(const TAtribut& attribute);
    static std::string AttributeText(const TAtribut& attribute);
    // The columns' names joined with ",".
    std::string ColumnsText() const;

    // Validates (one error box, refused on any message), then writes the index and its columns;
    // false keeps the dialog open with the input.
    bool Ok();
    bool Accepted() const { return accepted_; }
    // Where the dialog's user fields read and write.
    TIndex& WorkingCopy() const { return *working_; }

private:
    TProjekt& project_;
    TIndex& edited_;
    std::unique_ptr<TIndex> working_;
    KeyColumns<TIndex_item> columns_;
    IndexForm form_;
    bool accepted_ = false;
};

}  // namespace zentaro
