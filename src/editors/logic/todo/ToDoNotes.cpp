/*
 * Cleans up old to-do notes, keeps the recent-value lists and moves a note's fields to and from
 * its dialog form. ReadToDoNote and StoreToDoNote carry the same five fields in opposite
 * directions; the date and the attached object are not among them, and AttachToDoNote sets the
 * latter.
 */
#include "editors/logic/todo/ToDoNotes.h"

#include <algorithm>
#include <cmath>

#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

int RunToDoMaintenance(TProjekt& project, const ToDoMaintenanceSettings& settings) {
    const double today = std::trunc(project.GetClock().Now());
    int deleted = 0;
    // Runs from the end, since deleting item i moves the later ones down; counting up would skip
    // the note after each deleted one.
    for (int i = project.ToDoItems.Count() - 1; i >= 0; --i) {
        const TToDoItem* note = project.ToDoItems.GetItem(i);
        // Both times lose their fraction, so a note from 23:00 yesterday is 1 day old at 01:00
        // today.
        const double age = today - std::trunc(note->DATE);
        bool remove = false;
        // Done is tested first: a note both done and unassigned follows the done settings only.
        if (note->DONE) {
            remove = settings.deleteDone && age >= settings.doneDays;
        } else if (note->PARENTOBJECTTYPE == TToDoItem::kUnassigned) {
            remove = settings.deleteUnassigned && age >= settings.unassignedDays;
        }
        if (remove) {
            project.ToDoItems.DeleteAndFree(i);
            ++deleted;
        }
    }
    if (deleted > 0) {
        project.SetModified(true);
    }
    return deleted;
}

void RememberRecentValue(std::vector<std::string>& values, const std::string& value) {
    if (IsBlank(value) || std::any_of(values.begin(), values.end(),
                                      [&value](const std::string& v) { return cp1250::SameText(v, value); })) {
        return;
    }
    // Makes room before the insert: a full list of 12 shrinks to 11, then grows back to 12.
    while (values.size() >= kRecentValues) {
        values.pop_back();
    }
    values.insert(values.begin(), value);
}

void AttachToDoNote(TToDoItem& note, ToDoBinding binding) {
    note.PARENTOBJECTTYPE = static_cast<uint8_t>(binding.kind);
    note.PARENTOBJECTID = binding.id;
}

ToDoNoteForm ReadToDoNote(const TToDoItem& note) {
    return {note.TEXT, static_cast<double>(note.PRIORITY), note.OWNER, note.CATEGORY, note.DONE};
}

void StoreToDoNote(const ToDoNoteForm& form, TToDoItem& note) {
    note.TEXT = form.text;
    // Clamped while still a double, so the cast cannot overflow: 1500.7 becomes 1000 and -3.2
    // becomes 0.
    note.PRIORITY = static_cast<int32_t>(std::clamp(std::trunc(form.priority), 0.0, 1000.0));
    note.OWNER = form.owner;
    note.CATEGORY = form.category;
    note.DONE = form.done;
}

}  // namespace zentaro
