/*
 * Empties parts of a model in place: each function walks one list of the model and blanks fields
 * or removes rows. The three deletes of code objects share one helper, because procedures,
 * triggers and views live in the same Triggers list and differ there by TYPE. ConvertToDatabase
 * also calls two of the clears itself, when the target cannot express indexes or referential
 * integrity.
 */
#include "model/lists/ListScan.h"
#include "project/convert/ConvertToDatabase.h"
#include "project/editing/CodeObjectEditing.h"
#include "project/projekt/TProjekt.h"

// The parts of a converted model that the user chose not to keep.
namespace zentaro {

namespace {

// With the permissions on them: a later code object given the same ID must not inherit them.
void DeleteCodeObjectsOfKind(TProjekt& model, uint8_t kind) {
    DeleteWhere(model.Triggers, [&](const TTrigger& codeObject) {
        if (codeObject.TYPE != kind) {
            return false;
        }
        // Done inside the predicate, while the object and its ID are still there to name the
        // permissions.
        model.UserPermiss.DeleteObjectPermissions(CodeObjectPermissionType(kind), codeObject.ID);
        return true;
    });
}

}  // namespace

void ClearEntityTriggerTexts(TProjekt& project) {
    for (TEntita* entity : project.Entities.Items()) {
        entity->USERTRIGGER.clear();
    }
}

void ClearIndexes(TProjekt& project) {
    project.Indexes.Clear();
    // Index items sit in a list of their own, cleared together with the indexes so that no item
    // outlasts its index.
    project.IndexItems.Clear();
}

void ClearRelationIntegrity(TProjekt& project) {
    for (TRelace* r : project.Relations.Items()) {
        r->PARENTUPDATEINTEGRITY = 0;
        r->PARENTDELETEINTEGRITY = 0;
        r->PARENTINSERTINTEGRITY = 0;
        r->CHILDUPDATEINTEGRITY = 0;
        r->CHILDDELETEINTEGRITY = 0;
        r->CHILDINSERTINTEGRITY = 0;
    }
}

void ClearEntityStorage(TProjekt& project) {
    for (TEntita* entity : project.Entities.Items()) {
        entity->STORAGE.clear();
    }
}

void ClearIndexStorage(TProjekt& project) {
    for (TIndex* index : project.Indexes.Items()) {
        index->STORAGE.clear();
    }
}

void DeleteAllProcedures(TProjekt& project) {
    DeleteCodeObjectsOfKind(project, TTrigger::kProcedure);
}

void DeleteAllTriggers(TProjekt& project) {
    DeleteCodeObjectsOfKind(project, TTrigger::kTrigger);
}

void DeleteAllViews(TProjekt& project) {
    DeleteCodeObjectsOfKind(project, TTrigger::kView);
}

}  // namespace zentaro
