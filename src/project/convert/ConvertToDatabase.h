#pragma once

#include "model/common/Text.h"

namespace zentaro {

class TProjekt;
class ttyp_sady;

// Conversion to another target database, on a model still on its
// source database: types through the user's conversion maps, the types' transform rules or
// the target's default type, names by the target's rules, what the target cannot express
// cleared (user types of another SQL dialect too, each said in the log), text objects moved to the target's kinds; new
// model GUIDs. Progress goes to log.
void ConvertToDatabase(TProjekt& project, ttyp_sady& target, StringList& log);
// The parts the conversion dialog lets the user leave behind.
void ClearEntityTriggerTexts(TProjekt& project);
void ClearIndexes(TProjekt& project);
void ClearRelationIntegrity(TProjekt& project);
void ClearEntityStorage(TProjekt& project);
void ClearIndexStorage(TProjekt& project);
// Every code object of that kind, last to first, with the permissions on it.
void DeleteAllProcedures(TProjekt& project);
void DeleteAllTriggers(TProjekt& project);
void DeleteAllViews(TProjekt& project);

}  // namespace zentaro
