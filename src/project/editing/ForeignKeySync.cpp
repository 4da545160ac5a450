#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TTyp.h"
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

// Def 2 as a foreign key takes it: without the counter clause AUTO_INCREMENT, as a foreign key
// holds its parent's values and makes none (a table takes one counter, and it is the key's).
// Quoted texts (a comment, a collation) are left as written.
CompactText MigratedDef2(const CompactText& def2) {
    static constexpr std::string_view kCounter = "AUTO_INCREMENT";
    if (def2.size() < kCounter.size()) {
        return def2;
    }
    const auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    std::string text = def2.str();
    bool removed = false;
    for (size_t at = 0; at + kCounter.size() <= text.size();) {
        if (text[at] == '\'' || text[at] == '"' || text[at] == '`') {
            const size_t close = text.find(text[at], at + 1);
            if (close == std::string::npos) {
                break;
            }
            at = close + 1;
            continue;
        }
        const size_t end = at + kCounter.size();
        if ((at == 0 || !wordChar(text[at - 1])) && (end == text.size() || !wordChar(text[end])) &&
            cp1250::SameText(std::string_view(text).substr(at, kCounter.size()), kCounter)) {
            text.erase(at, std::min(text.find_first_not_of(' ', end), text.size()) - at);
            removed = true;
        } else {
            ++at;
        }
    }
    return removed ? CompactText(TrimBlanks(text)) : def2;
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
            Set(c.DEF2, MigratedDef2(p.DEF2), changed);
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
            if (force || c.DEF2 == before.DEF2 || c.DEF2 == MigratedDef2(before.DEF2)) {
                Set(c.DEF2, MigratedDef2(p.DEF2), changed);
            }
            Follow(c.DEF3, p.DEF3, before.DEF3, force, changed);
            break;
        default:
            break;
    }

    // Length and scale as the foreign key's type takes them.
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

    if (IsBlank(c.COLNAME)) {
        Set(c.COLNAME, SqueezeChars(TrimBlanks(c.GetRoleNameOrName()), " ", "_"), changed);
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
