#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "model/objects/TUserRoleUser.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/mssql/MssqlRows.h"
#include "reveng/engines/mssql/TRevBdeMSSQL.h"

namespace zentaro::mssql {

namespace {

struct ActionRight {
    int32_t action;
    const char* name;
    bool (TUserPermiss::*set)(bool);
};

constexpr ActionRight kActionRights[] = {
    {26, "REFERENCES", &TUserPermiss::SetDRI}, {193, "SELECT", &TUserPermiss::SetSelect},
    {195, "INSERT", &TUserPermiss::SetInsert}, {196, "DELETE", &TUserPermiss::SetDelete},
    {197, "UPDATE", &TUserPermiss::SetUpdate}, {224, "EXECUTE", &TUserPermiss::SetExecute},
};

const ActionRight* RightOfAction(int32_t action) {
    for (const ActionRight& right : kActionRights) {
        if (right.action == action) {
            return &right;
        }
    }
    return nullptr;
}

}  // namespace

void TRevBdeMSSQL::MakeCodeObjects() {
    struct Kind {
        bool wanted;
        const char* heading;
        const char* type;
        const char* line;
        uint8_t kind;
    };
    const Kind kinds[] = {{WithTriggers, "Loading Triggers", "TR", "Trigger %s", TTrigger::kTrigger},
                          {WithProcedures, "Loading Procedures", "P", "Procedure %s", TTrigger::kProcedure},
                          {WithViews, "Loading Views", "V", "View %s", TTrigger::kView}};
    for (const Kind& kind : kinds) {
        if (!kind.wanted) {
            continue;
        }
        Log(kind.heading);
        for (const tSpTable* object : Rows<tSpTable>(Tables)) {
            if (TypeCode(object->type) == kind.type && PassesOwnerFilter(*object)) {
                Log(Format(kind.line, object->table_name.c_str()));
                AddCodeObject(*object, kind.kind);
            }
        }
    }
}

void TRevBdeMSSQL::AddCodeObject(const tSpTable& object, uint8_t kind) {
    TTrigger& item = *Project->Triggers.AddNew();
    item.NAME = object.table_name;
    item.TYPE = kind;
    item.SOURCE = SplitLines(PiecesOf(object.id) + "\ngo");
    if (kind != TTrigger::kTrigger) {
        return;
    }
    for (const tSpTable* table : Rows<tSpTable>(Tables)) {
        if (table->id == object.parent_obj) {
            if (table->selected && table->entity != nullptr) {
                item.ENTITYID = table->entity->ID;
            }
            break;
        }
    }
}

void TRevBdeMSSQL::MakeDescriptions() {
    for (const TSysProperty* property : Rows<TSysProperty>(Properties)) {
        if (!SameTextTrim(property->name, "MS_Description")) {
            continue;
        }
        if (property->type == TSysProperty::kTable) {
            for (const tSpTable* table : Rows<tSpTable>(Tables)) {
                if (table->selected && table->entity != nullptr && table->id == property->id) {
                    table->entity->DESCRIPTION = SplitCrLfLines(property->value);
                    break;
                }
            }
        } else if (property->type == TSysProperty::kColumn) {
            for (const tSpColumn* column : Rows<tSpColumn>(Columns)) {
                if (column->id == property->id && column->colid == property->smallid && column->attribute != nullptr) {
                    column->attribute->DESCRIPTION = property->value;
                }
            }
        }
    }
}

void TRevBdeMSSQL::MakeSecurity() {
    for (const tSysUser* user : Rows<tSysUser>(Users)) {
        if (user->IsSqlUser() == user->IsSqlRole()) {
            continue;
        }
        if (user->IsSqlUser()) {
            TUser& added = *Project->Users.AddNew();
            added.NAME = user->name;
            added.USERNAME = user->name;
            added.GENERATE = true;
        } else {
            TUserRole& added = *Project->UserRoles.AddNew();
            added.NAME = user->name;
            added.USERROLENAME = user->name;
            added.GENERATE = true;
        }
    }
    for (const tSysMember* member : Rows<tSysMember>(Members)) {
        const TBase* user = Project->Users.FindByName(member->membername);
        const TBase* role = Project->UserRoles.FindByName(member->groupname);
        if (user != nullptr && role != nullptr) {
            TUserRoleUser& added = *Project->UserRoleUsers.AddNew();
            added.USERID = user->ID;
            added.ROLEID = role->ID;
        }
    }
    for (const tSysProtect* protect : Rows<tSysProtect>(Protects)) {
        const TBase* grantee = Project->Users.FindByName(protect->username);
        uint8_t ownerType = TUserPermiss::kOwnerUser;
        if (grantee == nullptr) {
            grantee = Project->UserRoles.FindByName(protect->username);
            ownerType = TUserPermiss::kOwnerRole;
        }
        if (grantee == nullptr) {
            continue;
        }
        const TBase* object = Project->Entities.FindByName(protect->objectname);
        uint8_t objectType = TUserPermiss::kObjectEntity;
        if (object == nullptr) {
            object = Project->Triggers.FindByNameAndType(protect->objectname, TTrigger::kProcedure);
            objectType = TUserPermiss::kObjectProcedure;
        }
        if (object == nullptr) {
            object = Project->Triggers.FindByNameAndType(protect->objectname, TTrigger::kView);
            objectType = TUserPermiss::kObjectView;
        }
        if (object == nullptr) {
            continue;
        }
        const ActionRight* right = RightOfAction(protect->action);
        if (protect->protecttype == tSysProtect::kDeny) {
            Log(Format("Denied %s on %s to %s",
                       right != nullptr ? right->name : std::to_string(protect->action).c_str(),
                       protect->objectname.c_str(), protect->username.c_str()));
            continue;
        }
        TUserPermiss& permission = *Project->UserPermiss.AddNew();
        permission.OBJECTID = object->ID;
        permission.OWNERID = grantee->ID;
        permission.OBJECTTYPE = objectType;
        permission.OWNERTYPE = ownerType;
        if (right != nullptr) {
            (permission.*(right->set))(true);
        }
    }
}

}  // namespace zentaro::mssql
