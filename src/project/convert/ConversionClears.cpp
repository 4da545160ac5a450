#include "model/lists/ListScan.h"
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
        model.UserPermiss.DeleteObjectPermissions(CodeObjectPermissionType(kind), codeObject.ID);
        return true;
    });
}

}  // namespace

void TProjekt::ClearEntityTriggerTexts() {
    for (TEntita* entity : Entities.Items()) {
        entity->USERTRIGGER.clear();
    }
}

void TProjekt::ClearIndexes() {
    Indexes.Clear();
    IndexItems.Clear();
}

void TProjekt::ClearRelationIntegrity() {
    for (TRelace* r : Relations.Items()) {
        r->PARENTUPDATEINTEGRITY = 0;
        r->PARENTDELETEINTEGRITY = 0;
        r->PARENTINSERTINTEGRITY = 0;
        r->CHILDUPDATEINTEGRITY = 0;
        r->CHILDDELETEINTEGRITY = 0;
        r->CHILDINSERTINTEGRITY = 0;
    }
}

void TProjekt::ClearEntityStorage() {
    for (TEntita* entity : Entities.Items()) {
        entity->STORAGE.clear();
    }
}

void TProjekt::ClearIndexStorage() {
    for (TIndex* index : Indexes.Items()) {
        index->STORAGE.clear();
    }
}

void TProjekt::DeleteAllProcedures() {
    DeleteCodeObjectsOfKind(*this, TTrigger::kProcedure);
}

void TProjekt::DeleteAllTriggers() {
    DeleteCodeObjectsOfKind(*this, TTrigger::kTrigger);
}

void TProjekt::DeleteAllViews() {
    DeleteCodeObjectsOfKind(*this, TTrigger::kView);
}

}  // namespace zentaro
