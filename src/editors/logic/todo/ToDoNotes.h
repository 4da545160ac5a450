#pragma once

#include <string>
#include <vector>

#include "editors/logic/todo/ToDoFilter.h"

namespace zentaro {

class TProjekt;
class TToDoItem;

// What the maintenance run deletes: per group whether it runs and the least age in days.
struct ToDoMaintenanceSettings {
    bool deleteUnassigned = false;
    int unassignedDays = 10;
    bool deleteDone = false;
    int doneDays = 10;
};

// Deletes the done notes, then the unassigned ones, at least as old (whole days by the project's
// clock) as their group asks; a note dated in the future is never old enough. The project is
// marked modified when a note went. Returns how many went.
int RunToDoMaintenance(TProjekt& project, const ToDoMaintenanceSettings& settings);

// The most recent values a combo box offers: a non-blank value not yet listed (case aside) goes
// to the top, the oldest dropping out so that at most kRecentValues remain.
constexpr size_t kRecentValues = 12;
void RememberRecentValue(std::vector<std::string>& values, const std::string& value);

// A new note starts on the list's object.
void AttachToDoNote(TToDoItem& note, ToDoBinding binding);

// The item dialog's controls.
struct ToDoNoteForm {
    std::vector<std::string> text;
    double priority = 0;
    std::string owner;
    std::string category;
    bool done = false;
};
ToDoNoteForm ReadToDoNote(const TToDoItem& note);
// Priority truncated and held to 0..1000.
void StoreToDoNote(const ToDoNoteForm& form, TToDoItem& note);

}  // namespace zentaro
