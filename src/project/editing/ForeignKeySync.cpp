#include "model/objects/TTyp.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"

// Bringing a migrated attribute in step with the parent key it was migrated from.
namespace zentaro {

namespace {

// Copies one value when forced, or while the child still holds what the parent held when
// values were last recorded: the user has not changed it since.
template <class T>
void Follow(T& child, const T& parent, const T& parentBefore, bool force) {
    if (force || child == parentBefore) {
        child = parent;
    }
}

}  // namespace

void SyncForeignKeyAttribute(const TProjekt& project, const TAtribut& parentKey, TAtribut& migrated, bool force,
                             bool copyNotNull) {
    const TAtribut& p = parentKey;
    const PropagatedValues& before = p.LastPropagated;
    TAtribut& c = migrated;
    c.NAME = p.GetRoleNameOrName();
    if (c.COLNAME.empty() || c.COLNAME == before.COLNAME) {
        c.COLNAME = p.COLNAME;
    }
    switch (project.SYNCHRONIZATION) {
        case 0:
            c.DEFAULT = p.DEFAULT;
            c.UNIQUECONSTRAINT = p.UNIQUECONSTRAINT;
            c.DEFAULTCONSTRAINT = p.DEFAULTCONSTRAINT;
            c.DEF = p.DEF;
            c.DEF2 = p.DEF2;
            c.DEF3 = p.DEF3;
            break;
        case 1:
            Follow(c.IDCHECK, p.IDCHECK, before.IDCHECK, force);
            Follow(c.IDDEFAULT, p.IDDEFAULT, before.IDDEFAULT, force);
            Follow(c.DEFAULT, p.DEFAULT, before.DEFAULT, force);
            Follow(c.DEFAULTCONSTRAINT, p.DEFAULTCONSTRAINT, before.DEFAULTCONSTRAINT, force);
            Follow(c.UNIQUECONSTRAINT, p.UNIQUECONSTRAINT, before.UNIQUECONSTRAINT, force);
            Follow(c.DEF, p.DEF, before.DEF, force);
            Follow(c.DEF2, p.DEF2, before.DEF2, force);
            Follow(c.DEF3, p.DEF3, before.DEF3, force);
            break;
        default:
            break;
    }

    c.DATATYPEID = p.DATATYPEID;
    c.DICTTYPEID = p.DICTTYPEID;
    c.LENGTH = p.LENGTH;
    c.DECIMAL = p.DECIMAL;
    // A type that stands for another in foreign keys (a counter becomes a plain integer).
    const TList_typ* types = project.DataTypes();
    const TTyp* type = types != nullptr ? types->FindById(p.DATATYPEID) : nullptr;
    const TTyp* exported = type != nullptr && type->HasExportType() ? types->FindById(type->EXPORTTO) : nullptr;
    if (exported != nullptr) {
        c.DATATYPEID = exported->ID;
        if (exported->LLENGTH) {
            c.LENGTH = type->EXPORTTOLENGTH;
        }
        if (exported->LDECIMAL) {
            c.DECIMAL = type->EXPORTTODECIMAL;
        }
        exported->ClampLengthScale(c.LENGTH, c.DECIMAL);
    }

    if (IsBlank(c.COLNAME)) {
        c.COLNAME = SqueezeChars(TrimBlanks(c.GetRoleNameOrName()), " ", "_");
        c.LastPropagated.COLNAME = c.COLNAME;
    }
    if (copyNotNull) {
        c.NOTNULL = p.NOTNULL;
    }
}

int FindMigratedAttribute(const TProjekt& project, const TAtribut& parentKey, int32_t relationId,
                          int32_t childEntityId) {
    for (int i = 0; i < project.Attributes.Count(); ++i) {
        const TAtribut& attribute = *project.Attributes.GetItem(i);
        if (attribute.ENTITYID != childEntityId) {
            continue;
        }
        if (attribute.ATTRFKID == parentKey.ID && attribute.RELATIONFKID == relationId) {
            return i;
        }
        for (const ForeignKeyRef& ref : attribute.ExtraForeignKeys) {
            if (ref.attrId == parentKey.ID && ref.relationId == relationId) {
                return i;
            }
        }
    }
    return -1;
}

}  // namespace zentaro
