/*
 * Compares who may do what on the tables, views and procedures that the comparison has paired. For
 * a pair, AddChanges collects the object's grantees from each model by that model's own id, with
 * their rights as one text, and adds a change where the two texts differ. Grantees are matched by
 * their label, not by id, since owner ids are looked up separately in each model. One walk over
 * the new side finds added and altered rights, a second over the old side finds grantees that are
 * gone.
 */
#include "versions/compare/PermissionChanges.h"

#include <algorithm>
#include <utility>

#include "model/common/Text.h"
#include "model/objects/TEntita.h"
#include "model/objects/TTrigger.h"
#include "model/objects/TUser.h"
#include "model/objects/TUserPermiss.h"
#include "model/objects/TUserRole.h"
#include "project/projekt/TProjekt.h"
#include "versions/compare/TProjZmeny.h"

namespace zentaro {

namespace {

// Grantee label and rights, in the model's order.
using Rights = std::vector<std::pair<std::string, std::string>>;

// An owner id the model cannot resolve gives an empty label, which RightsOn takes as the sign to
// leave that permission out.
std::string OwnerName(const TProjekt& model, const TUserPermiss& p) {
    if (p.OWNERTYPE == TUserPermiss::kOwnerRole) {
        const auto* role = model.UserRoles.FindById(p.OWNERID);
        return role == nullptr ? std::string() : "Role " + TrimBlanks(role->NAME);
    }
    const auto* user = model.Users.FindById(p.OWNERID);
    return user == nullptr ? std::string() : "User " + TrimBlanks(user->NAME);
}

std::string RightsText(const TUserPermiss& p) {
    // A right counts only when its flag is set and the matching Can call agrees. The fixed order
    // lets two texts be compared as strings.
    const std::pair<bool, const char*> rights[] = {
        {p.SELECT && p.CanSelect(), "SELECT"}, {p.INSERT && p.CanInsert(), "INSERT"},
        {p.UPDATE && p.CanUpdate(), "UPDATE"}, {p.DELETE && p.CanDelete(), "DELETE"},
        {p.DRI && p.CanDRI(), "REFERENCES"},   {p.EXECUTE && p.CanExecute(), "EXECUTE"}};
    std::string text;
    for (const auto& [held, name] : rights) {
        if (held) {
            text += (text.empty() ? "" : ", ") + std::string(name);
        }
    }
    return text;
}

Rights RightsOn(const TProjekt& model, uint8_t objectType, int32_t objectId) {
    Rights found;
    for (const TUserPermiss* p : model.UserPermiss.Items()) {
        if (p->OBJECTTYPE != objectType || p->OBJECTID != objectId) {
            continue;
        }
        std::string owner = OwnerName(model, *p);
        if (!owner.empty()) {
            found.emplace_back(std::move(owner), RightsText(*p));
        }
    }
    return found;
}

Rights::const_iterator Named(const Rights& rights, const std::string& grantee) {
    return std::find_if(rights.begin(), rights.end(), [&](const auto& r) { return r.first == grantee; });
}

std::string Find(const Rights& rights, const std::string& grantee) {
    const auto it = Named(rights, grantee);
    return it == rights.end() ? std::string() : it->second;
}

void AddChanges(std::vector<PermissionChange>& out, const TProjZmeny& changes, const std::string& object,
                uint8_t objectType, int32_t oldId, int32_t newId) {
    const Rights before = RightsOn(*changes.OldModel, objectType, oldId);
    const Rights after = RightsOn(*changes.NewModel, objectType, newId);
    for (const auto& [grantee, rights] : after) {
        const std::string old = Find(before, grantee);
        // A grantee the old model does not name has '' as its old text, so a new entry that grants
        // nothing is no change.
        if (old != rights) {
            out.push_back({object, grantee, old, rights});
        }
    }
    for (const auto& [grantee, rights] : before) {
        // Named, not Find: Find gives '' both for a missing grantee and for one listed without
        // rights, and the loop above has already dealt with the latter.
        if (Named(after, grantee) == after.end() && !rights.empty()) {
            out.push_back({object, grantee, rights, ""});
        }
    }
}

}  // namespace

std::vector<PermissionChange> PermissionChanges(const TProjZmeny& changes) {
    std::vector<PermissionChange> out;
    if (changes.NewModel == nullptr || changes.OldModel == nullptr) {
        return out;
    }
    for (const TProjZmenaPredek* pair : changes.Entities) {
        const auto* n = pair->New<TEntita>();
        const auto* o = pair->Old<TEntita>();
        // An object that only one model holds is skipped. A renamed table is listed under its new
        // name.
        if (n != nullptr && o != nullptr) {
            AddChanges(out, changes, "Table " + TrimBlanks(n->TABLENAME), TUserPermiss::kObjectEntity, o->ID, n->ID);
        }
    }
    const std::pair<const TCompareList*, std::pair<uint8_t, const char*>> code[] = {
        {&changes.Views, {TUserPermiss::kObjectView, "View "}},
        {&changes.Procedures, {TUserPermiss::kObjectProcedure, "Procedure "}}};
    for (const auto& [list, kind] : code) {
        for (const TProjZmenaPredek* pair : *list) {
            const auto* n = pair->New<TTrigger>();
            const auto* o = pair->Old<TTrigger>();
            if (n != nullptr && o != nullptr) {
                AddChanges(out, changes, kind.second + TrimBlanks(n->NAME), kind.first, o->ID, n->ID);
            }
        }
    }
    return out;
}

}  // namespace zentaro
