#include "editors/logic/todo/ToDoFilter.h"

#include "model/common/Cp1250.h"
#include "model/common/DayText.h"
#include "model/common/DisplayTables.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// The ID is looked up on each call, so a relationship that is no longer in the project belongs to
// no entity and its notes match none.
bool RelationshipOfEntity(const TProjekt& project, int32_t relationId, int32_t entityId) {
    const auto* relation = static_cast<const TRelace*>(project.Relations.FindById(relationId));
    return relation != nullptr && (relation->PARENTENTITYID == entityId || relation->CHILDENTITYID == entityId);
}

bool DependsOn(const TProjekt& project, const TToDoItem& note, ToDoBinding binding) {
    const int32_t kind = note.PARENTOBJECTTYPE;
    switch (binding.kind) {
        // The model's list takes every note attached to something, whatever the kind or ID; only
        // unassigned notes stay out.
        case TToDoItem::kModel:
            return kind != TToDoItem::kUnassigned;
        case TToDoItem::kEntity:
            // Notes on a relationship count for the entities at both ends: with a relationship
            // from entity 5 to entity 8, its notes show in the lists of 5 and of 8.
            return (kind == TToDoItem::kEntity && note.PARENTOBJECTID == binding.id) ||
                   (kind == TToDoItem::kRelationship && RelationshipOfEntity(project, note.PARENTOBJECTID, binding.id));
        case TToDoItem::kDictionary:
            return kind == TToDoItem::kDictionary || kind == TToDoItem::kDictionaryType;
        case TToDoItem::kRelationship:
            return kind == TToDoItem::kRelationship && note.PARENTOBJECTID == binding.id;
        // Kinds without a case of their own match by kind alone; the binding's ID plays no part.
        default:
            return kind == binding.kind;
    }
}

}  // namespace

bool ToDoMatchesFilter(const TProjekt& project, const TToDoItem& note, ToDoBinding binding, ToDoFilterMode mode) {
    switch (mode) {
        case ToDoFilterMode::Object:
            return note.PARENTOBJECTTYPE == binding.kind && note.PARENTOBJECTID == binding.id;
        case ToDoFilterMode::All:
            return true;
        case ToDoFilterMode::Category:
            return note.PARENTOBJECTTYPE == binding.kind;
        case ToDoFilterMode::Dependent:
            return DependsOn(project, note, binding);
    }
    // Reached only if the mode holds a number outside the enum; such a mode shows no notes.
    return false;
}

std::string ToDoObjectText(const TProjekt& project, const TToDoItem& note) {
    const std::string kindName(ToDoObjectKindName(note.PARENTOBJECTTYPE));
    const TBase* object = nullptr;
    if (note.PARENTOBJECTTYPE == TToDoItem::kEntity) {
        object = project.Entities.FindById(note.PARENTOBJECTID);
    } else if (note.PARENTOBJECTTYPE == TToDoItem::kRelationship) {
        object = project.Relations.FindById(note.PARENTOBJECTID);
    }
    // An ID that finds nothing falls back to the kind name, so a note whose entity is gone still
    // gets a text.
    return object != nullptr ? Format("%s-%s", object->NAME.c_str(), kindName.c_str()) : kindName;
}

std::vector<ToDoRow> ToDoRows(TProjekt& project, ToDoBinding binding, ToDoFilterMode mode) {
    std::vector<ToDoRow> rows;
    for (TToDoItem* note : project.ToDoItems.Items()) {
        if (!ToDoMatchesFilter(project, *note, binding, mode)) {
            continue;
        }
        // TEXT may have no lines, and front() on an empty vector is undefined, hence the test.
        rows.push_back({note, !note->TEXT.empty() ? note->TEXT.front() : std::string(), note->CATEGORY, note->OWNER,
                        std::to_string(note->PRIORITY), ToDoObjectText(project, *note),
                        DateToDayText(note->DATE, project.GetClock(), project.GetDateFormatter())});
    }
    return rows;
}

// Equal rows give false both ways round, as a sort predicate must. Done and Date read the note
// itself, because a date shown as "Today" or "Yesterday" has no order as text.
bool ToDoRowLess(const ToDoRow& a, const ToDoRow& b, ToDoColumn column) {
    switch (column) {
        case ToDoColumn::Done:
            return !a.note->DONE && b.note->DONE;
        case ToDoColumn::Date:
            return a.note->DATE > b.note->DATE;
        case ToDoColumn::Text:
            return cp1250::CompareText(a.text, b.text) < 0;
        case ToDoColumn::Category:
            return cp1250::CompareText(a.category, b.category) < 0;
        case ToDoColumn::Owner:
            return cp1250::CompareText(a.owner, b.owner) < 0;
        case ToDoColumn::Priority:
            return cp1250::CompareText(a.priority, b.priority) < 0;
        case ToDoColumn::Object:
            return cp1250::CompareText(a.object, b.object) < 0;
    }
    return false;
}

}  // namespace zentaro
