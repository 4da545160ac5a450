/*
 * Edits one index through a form and a column list, leaving the index itself alone until Ok. Load
 * fills the form from a working copy, SetMode chooses between columns and an expression as far as
 * the database allows, and States derives from both what the dialog enables. Ok checks the form,
 * then writes it through the working copy into the edited index and commits the columns.
 */
#include "editors/logic/index/IndexLogic.h"

#include "model/objects/TIndex.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

IndexLogic::IndexLogic(TProjekt& project, TIndex& index, const WorkingAttributes& attributes, WorkingIndexItems& items)
    : project_(project),
      edited_(index),
      working_(CopyOf(index, &project)),
      columns_(project.IndexItems, index.ID, attributes, items) {}

IndexLogic::~IndexLogic() = default;

void IndexLogic::Load() {
    const TIndex& w = *working_;
    form_.name = w.NAME;
    form_.columnMode = w.STAND;
    // The stored mode may be one the database does not support, so SetMode decides what the form
    // finally holds.
    SetMode(w.STAND);
    form_.unique = w.UNIQUE;
    form_.descending = w.DESCENDING;
    form_.caseSensitive = w.CASESENSITIVE;
    form_.clustered = w.CLUSTERED;
    form_.filter = w.FILTER;
    form_.expression = w.EXPRESSION;
    form_.storage = w.STORAGE;
    form_.description = w.DESCRIPTION;
    form_.notes = w.NOTES;
}

// A mode is switched only when the request cannot be met. With expressions alone supported, true
// becomes false; with neither supported, false becomes true and true stays.
void IndexLogic::SetMode(bool columnMode) {
    const bool columns = project_.GetIndexStandSupp();
    const bool expressions = project_.GetIndexExprSupp();
    // A database that supports neither keeps column indexes.
    if (columnMode && !columns && expressions) {
        columnMode = false;
    } else if (!columnMode && !expressions) {
        columnMode = true;
    }
    form_.columnMode = columnMode;
}

IndexStates IndexLogic::States() {
    IndexStates s;
    // With fewer than two supported modes SetMode leaves no choice, so the button is hidden.
    s.modeButtonVisible = project_.GetIndexStandSupp() && project_.GetIndexExprSupp();
    s.uniqueEnabled = project_.GetIndexUniqueSupp();
    s.descendingEnabled = project_.GetIndexDescendSupp();
    s.caseSensitiveEnabled = project_.GetIndexCaseSensitiveSupp();
    s.clusteredEnabled = project_.GetIndexClusterSupp();
    s.filterEnabled = project_.GetIndexFilterSupp();
    // Exactly one of the expression and the columns is enabled. Both follow the form's current
    // mode, so the states must be fetched again after SetMode.
    s.expressionEnabled = !form_.columnMode;
    s.columnsEnabled = form_.columnMode;
    s.descendingColumnVisible = project_.GetIndexItDescendSupp();
    return s;
}

void IndexLogic::AddColumn(int attributeRow) {
    const WorkingAttributes& attributes = columns_.Attributes();
    if (attributeRow < 0 || attributeRow >= static_cast<int>(attributes.size())) {
        return;
    }
    if (columns_.Add(*attributes[attributeRow]) == KeyColumns<TIndex_item>::AddResult::Full) {
        // The number shown is the current column count, taken after the refused addition.
        project_.GetPrompt().Ask(Format("An index holds at most %d columns.", static_cast<int>(columns_.Count())),
                                 PromptIcon::Error, PromptButtons::Ok);
    }
}

std::string IndexLogic::AttributeKey(const TAtribut& attribute) {
    return attribute.PK ? "K" : "";
}

std::string IndexLogic::AttributeText(const TAtribut& attribute) {
    return attribute.GetRoleNameOrName();
}

std::string IndexLogic::ColumnsText() const {
    std::string text;
    for (const std::unique_ptr<TIndex_item>& item : columns_.Items()) {
        // The comma goes before every name but the first, giving "A,B" for two columns.
        text += (text.empty() ? "" : ",") + item->NAME;
    }
    return text;
}

bool IndexLogic::Ok() {
    // Problems are gathered and shown in one box. Nothing is written before this check passes, so
    // a refusal leaves the index and its columns as they were.
    StringList messages;
    if (IsBlank(form_.name)) {
        messages.push_back("Index name is empty");
    }
    // Only the active mode's content is required; an expression left over in column mode is
    // neither checked nor cleared, and is stored below.
    if (form_.columnMode ? columns_.Count() == 0 : IsBlank(form_.expression)) {
        messages.push_back("Index is empty");
    }
    const ttyp_sady* definition = project_.TypeSet();
    std::string message;
    if (definition != nullptr && !definition->CheckIndexName(form_.name, message)) {
        messages.push_back(message);
    }
    if (!messages.empty()) {
        project_.GetPrompt().Ask(TrimRightBlanks(JoinLines(messages)), PromptIcon::Error, PromptButtons::Ok);
        return false;
    }
    TIndex& w = *working_;
    // The typed name is set first so that it stands when the project has no definition to derive
    // one from.
    w.NAME = form_.name;
    if (definition != nullptr) {
        definition->MakeIndexName(form_.name, w.NAME);
    }
    w.UNIQUE = form_.unique;
    w.DESCENDING = form_.descending;
    w.CASESENSITIVE = form_.caseSensitive;
    w.CLUSTERED = form_.clustered;
    w.EXPRESSION = form_.expression;
    w.FILTER = form_.filter;
    w.STORAGE = form_.storage;
    w.STAND = form_.columnMode;
    w.DESCRIPTION = form_.description;
    w.NOTES = form_.notes;
    // The working copy must be complete here, since Assign carries it over to the edited index;
    // the columns are held apart and need their own commit.
    edited_.Assign(w);
    columns_.Commit();
    accepted_ = true;
    return true;
}

}  // namespace zentaro
