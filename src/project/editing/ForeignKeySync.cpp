#include <optional>
#include <string>
#include <string_view>

#include "model/common/Cp1250.h"
#include "model/common/SqlTextParts.h"
#include "model/common/Text.h"
#include "model/objects/TTyp.h"
#include "project/definitions/ttyp_sady.h"
#include "project/editing/ModelEditing.h"
#include "project/projekt/TProjekt.h"

// Bringing a migrated attribute in step with the parent key it was migrated from.
namespace zentaro {

namespace {

// Sets a value, noting whether it was another.
template <class T>
void Set(T& child, const T& value, bool& changed) {
    if (!(child == value)) {
        child = value;
        changed = true;
    }
}

// Copies one value when forced, or while the child still holds what the parent held when
// values were last recorded: the user has not changed it since.
template <class T>
void Follow(T& child, const T& parent, const T& parentBefore, bool force, bool& changed) {
    if (force || child == parentBefore) {
        Set(child, parent, changed);
    }
}

// Def 2 as a foreign key takes it: without the counter clause AUTO_INCREMENT (and the blanks after
// it), as a foreign key holds its parent's values and makes none (a table takes one counter, and it
// is the key's). Literals (a comment, a collation), delimited names and comments are left as written,
// read as the model's database reads them.
CompactText MigratedDef2(const CompactText& def2, const TProjekt& project) {
    static constexpr std::string_view kCounter = "AUTO_INCREMENT";
    if (def2.size() < kCounter.size()) {
        return def2;
    }
    const std::string text = def2.str();
    std::string out;
    bool removed = false;
    bool afterCounter = false;
    ForEachSqlPart(
        text,
        [&](const SqlPartAt& part) {
            const std::string_view piece = std::string_view(text).substr(part.from, part.to - part.from);
            if (part.kind == SqlPart::Word && cp1250::SameText(piece, kCounter)) {
                removed = afterCounter = true;
            } else if (!(afterCounter && piece == " ")) {
                afterCounter = false;
                out += piece;
            }
        },
        DefinitionLexicon(project.TypeSet()));
    return removed ? CompactText(TrimBlanks(out)) : def2;
}

// The parent's type as a foreign key takes it, with length and scale.
void FollowType(const TProjekt& project, const TAtribut& p, TAtribut& c, bool& changed) {
    auto dataTypeId = p.DATATYPEID;
    auto length = p.LENGTH;
    auto decimal = p.DECIMAL;
    // A type that stands for another in foreign keys (a counter becomes a plain integer).
    const TList_typ* types = project.DataTypes();
    const TTyp* type = types != nullptr ? types->FindById(p.DATATYPEID) : nullptr;
    const TTyp* exported = type != nullptr && type->HasExportType() ? types->FindById(type->EXPORTTO) : nullptr;
    if (exported != nullptr) {
        dataTypeId = exported->ID;
        if (exported->LLENGTH) {
            length = type->EXPORTTOLENGTH;
        }
        if (exported->LDECIMAL) {
            decimal = type->EXPORTTODECIMAL;
        }
        exported->ClampLengthScale(length, decimal);
    }
    Set(c.DATATYPEID, dataTypeId, changed);
    Set(c.DICTTYPEID, p.DICTTYPEID, changed);
    Set(c.LENGTH, length, changed);
    Set(c.DECIMAL, decimal, changed);
}

}  // namespace

bool SyncForeignKeyAttribute(const TProjekt& project, const TAtribut& parentKey, TAtribut& migrated, bool force,
                             bool copyNotNull) {
    bool changed = false;
    const TAtribut& p = parentKey;
    const PropagatedValues& before = p.LastPropagated;
    TAtribut& c = migrated;
    Set(c.NAME, p.GetRoleNameOrName(), changed);
    if (c.COLNAME.empty() || c.COLNAME == before.COLNAME) {
        Set(c.COLNAME, p.COLNAME, changed);
    }
    switch (project.SYNCHRONIZATION) {
        case 0:
            Set(c.DEFAULT, p.DEFAULT, changed);
            Set(c.UNIQUECONSTRAINT, p.UNIQUECONSTRAINT, changed);
            Set(c.DEFAULTCONSTRAINT, p.DEFAULTCONSTRAINT, changed);
            Set(c.DEF, p.DEF, changed);
            Set(c.DEF2, MigratedDef2(p.DEF2, project), changed);
            Set(c.DEF3, p.DEF3, changed);
            break;
        case 1:
            Follow(c.IDCHECK, p.IDCHECK, before.IDCHECK, force, changed);
            Follow(c.IDDEFAULT, p.IDDEFAULT, before.IDDEFAULT, force, changed);
            Follow(c.DEFAULT, p.DEFAULT, before.DEFAULT, force, changed);
            Follow(c.DEFAULTCONSTRAINT, p.DEFAULTCONSTRAINT, before.DEFAULTCONSTRAINT, force, changed);
            Follow(c.UNIQUECONSTRAINT, p.UNIQUECONSTRAINT, before.UNIQUECONSTRAINT, force, changed);
            Follow(c.DEF, p.DEF, before.DEF, force, changed);
            // A column still holding the parent's whole Def 2 (migrated with its counter) is untouched too.
            if (force || c.DEF2 == before.DEF2 || c.DEF2 == MigratedDef2(before.DEF2, project)) {
                Set(c.DEF2, MigratedDef2(p.DEF2, project), changed);
            }
            Follow(c.DEF3, p.DEF3, before.DEF3, force, changed);
            break;
        default:
            break;
    }

    // A column keeps the type it has (as a database gave it, or as the user chose it) while its
    // parent's type stays as recorded.
    const std::optional<PropagatedType>& typeBefore = p.LastPropagated.TYPE;
    const bool typeFollows = force || !typeBefore.has_value() || (c.DATATYPEID == 0 && c.DICTTYPEID == 0) ||
                             *typeBefore != PropagatedType{p.DATATYPEID, p.DICTTYPEID, p.LENGTH, p.DECIMAL};
    if (typeFollows) {
        FollowType(project, p, c, changed);
    }

    if (IsBlank(c.COLNAME)) {
        Set(c.COLNAME, CompactText(SqueezeChars(TrimBlanks(c.GetRoleNameOrName()), " ", "_")), changed);
        Set(c.LastPropagated.COLNAME, c.COLNAME, changed);
    }
    if (copyNotNull) {
        Set(c.NOTNULL, p.NOTNULL, changed);
    }
    return changed;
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
