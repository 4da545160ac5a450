/*
 * Adds entities, relationships, templates, title block items and free texts to a model and marks
 * it modified. Entities and relationships also share a migration pass that KeptMigration holds
 * between calls: each call takes it, extends it with the new object and hands it back. AddEntity
 * drops a pass that does not accept the entity, whereas AddRelation builds a new one and then runs
 * it from the parent entity.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "project/editing/KeptMigration.h"
#include "project/editing/MigrationPass.h"
#include "project/editing/MigrationReport.h"
#include "project/editing/ModelEditing.h"
#include "model/common/Text.h"
#include "project/projekt/TProjekt.h"

// Adding model objects: each is named and placed as the model's rules say.
namespace zentaro {

namespace {

uint8_t ActionCode(int32_t setting) {
    // Clamped before the cast, which would otherwise wrap: 300 becomes 255 here, not 44, and -1
    // becomes 0.
    return static_cast<uint8_t>(std::clamp(setting, 0, 255));
}

// The model's foreign key name for a new relationship, "_2", "_3" ... after it where another
// relationship makes the same name (a second one between the same tables); a blank rule stays blank.
std::string DistinctForeignKeyName(const TProjekt& project, const TRelace& added, const std::string& rule) {
    if (IsBlank(rule)) {
        return rule;
    }
    // The number is added to the rule, not to its expansion, so the name returned still holds its
    // macros. If the expansion of rule R is taken and that of R_2 is free, the result is R_2.
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? rule : rule + "_" + std::to_string(n);
        const std::string made = added.ExpandRelationMacros(name);
        bool taken = false;
        for (const TRelace* other : project.Relations.Items()) {
            // Expanded names are compared, because different rules can expand to the same text.
            // The new relationship is already in Relations and must not clash with itself.
            taken = taken || (other != &added && SameTextTrim(other->ExpandRelationMacros(other->FKCONSTRAINT), made));
        }
        if (!taken) {
            return name;
        }
    }
}

}  // namespace

TEntita* AddEntity(TProjekt& project) {
    std::unique_ptr<MigrationPass> kept = KeptMigration::Take(project);
    TEntita* entity = project.Entities.AddNew();
    entity->TABLENAME = project.MakeTableName(entity->NAME);
    entity->PKCONSTRAINT = project.RULEPKCONSTRAINTNAME;
    entity->STORAGE = project.TitleBlock.STORAGE;
    if (project.IDSUBMOD != 0) {
        project.AddSubmodelItem(*entity);
    }
    project.SetModified(true);
    // No pass is built here when none was kept; AddRelation does that when it needs one. A pass
    // not handed back is destroyed on return.
    if (kept != nullptr && kept->AddEntity(*entity)) {
        KeptMigration::Keep(project, std::move(kept));
    }
    return entity;
}

TRelace* AddRelation(TProjekt& project, int32_t parentEntityId, int32_t childEntityId, uint8_t type) {
    MigrationReport report(project);
    // Only what the new relationship reaches is migrated, the parent's keys and on down its
    // identifying children; what else the model holds is as the last addition left it.
    std::unique_ptr<MigrationPass> pass = KeptMigration::Take(project);
    TRelace* relation = project.Relations.AddRelation(parentEntityId, childEntityId);
    relation->TYPE = type;
    relation->PARENTUPDATEINTEGRITY = ActionCode(project.Global().IntegParentUpdate());
    relation->PARENTDELETEINTEGRITY = ActionCode(project.Global().IntegParentDelete());
    relation->CHILDUPDATEINTEGRITY = ActionCode(project.Global().IntegChildUpdate());
    relation->CHILDINSERTINTEGRITY = ActionCode(project.Global().IntegChildInsert());
    relation->NAME = project.MakeRelationName(*relation, project.RULERELNAME);
    relation->FKCONSTRAINT = DistinctForeignKeyName(project, *relation, project.DEFAULTPHRELNAME);
    relation->GetVariablesWithDefaults();
    for (const TSubmodel* submodel : project.Submodels.Items()) {
        const int32_t id = submodel->ID;
        // The relationship is placed only where both its entities are. With the parent in
        // submodels 1 and 2 and the child in 2 and 3, it gets one item, in 2.
        if (id == 0 || project.SubmodelItems.FindSubmodelItem(parentEntityId, Tsubmod_item::kEntity, id) == nullptr ||
            project.SubmodelItems.FindSubmodelItem(childEntityId, Tsubmod_item::kEntity, id) == nullptr) {
            continue;
        }
        std::unique_ptr<Tsubmod_item> item = project.SubmodelItems.NewTypedItem();
        item->SUBMODELID = id;
        item->OBJECTID = relation->ID;
        item->OBJECTTYPE = Tsubmod_item::kRelation;
        item->COLOR = 0;
        item->SetPlacedObject(relation);
        project.SubmodelItems.Add(item.release());
    }
    // The new pass is made after the links are refreshed and with the relationship already in the
    // model, so AddRelation is not called on it.
    if (pass == nullptr || !pass->AddRelation(*relation)) {
        project.RefreshLinks();
        pass = std::make_unique<MigrationPass>(project, true);
    }
    // An unknown parent skips the run, but the pass is still kept.
    if (TEntita* parent = pass->FindEntity(parentEntityId)) {
        pass->Run({parent});
    }
    project.SetModified(true);
    KeptMigration::Keep(project, std::move(pass));
    return relation;
}

TTemplate* AddTemplate(TProjekt& project) {
    // Unlike title block items and free texts, a template gets no submodel item.
    TTemplate* added = project.ModelTemplates.AddNew();
    project.SetModified(true);
    return added;
}

TRazitko_item* AddTitleBlockItem(TProjekt& project) {
    TRazitko_item* item = project.Stamps.AddNew();
    // Placed whatever IDSUBMOD holds, while AddEntity places its entity only when that is not 0.
    project.AddSubmodelItem(*item);
    project.SetModified(true);
    return item;
}

TFreetext* AddFreetext(TProjekt& project) {
    TFreetext* note = project.FreeTexts.AddNew();
    project.AddSubmodelItem(*note);
    project.SetModified(true);
    return note;
}

}  // namespace zentaro
