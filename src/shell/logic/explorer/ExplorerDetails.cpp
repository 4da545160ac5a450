#include "shell/logic/explorer/ExplorerDetails.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

std::string RelationTypeText(uint8_t type) {
    switch (type) {
        case TRelace::kIdentifying:
            return "Identifying";
        case 1:
            return "Specifying";
        default:
            return "";
    }
}

}  // namespace

ExplorerDetailRows BuildDetails(const TProjekt& model, const TBase& object) {
    if (const auto* e = dynamic_cast<const TEntita*>(&object)) {
        return {{"Entity name", e->NAME},
                {"Table name", e->TABLENAME},
                {"Generate", BoolToYesNo(e->GENERATE)},
                {"Note", JoinLines(e->DESCRIPTION)}};
    }
    if (const auto* d = dynamic_cast<const TDict_item*>(&object)) {
        return {{"Name", d->NAME},
                {"Datatype", model.FormatDictType(*d, false)},
                {"Check", d->CHECK},
                {"Default", d->DEFAULT},
                {"Note", d->DESCRIPTION}};
    }
    if (const auto* i = dynamic_cast<const TIndex*>(&object)) {
        return {{"Name", i->NAME},
                {"Entity name", model.GetEntityName(i->ENTITYID)},
                {"Items", model.GetIndexColumns(i->ID)},
                {"Unique", BoolToYesNo(i->UNIQUE)},
                {"Asc/Desc", i->DESCENDING ? "Desc" : "Asc"}};
    }
    if (const auto* r = dynamic_cast<const TRelace*>(&object)) {
        return {{"Name", r->NAME},
                {"Parent entity", model.GetEntityName(r->PARENTENTITYID)},
                {"Child entity", model.GetEntityName(r->CHILDENTITYID)},
                {"Foreign key", model.GetParentKeyNames(r->ID)},
                {"Datatype", RelationTypeText(r->TYPE)}};
    }
    if (const auto* a = dynamic_cast<const TAtribut*>(&object)) {
        const AttributeTypeDetails type = model.GetAttributeTypeDetails(a->ID);
        return {{"Name", a->NAME},
                {"Column name", a->COLNAME},
                {"Entity", model.GetEntityName(a->ENTITYID)},
                {"Datatype", type.physicalType},
                {"Key", BoolToYesNo(a->PK)},
                {"Default", type.defaultValue},
                {"Check", type.check},
                {"Constraint", type.checkConstraint},
                {"Def.", type.def},
                {"Def2.", type.def2},
                {"Description", a->DESCRIPTION}};
    }
    return {};
}

}  // namespace zentaro
