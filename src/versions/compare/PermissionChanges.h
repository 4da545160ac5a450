#pragma once

#include <string>
#include <vector>

namespace zentaro {

class TProjZmeny;

// One grantee's rights on one object both models hold, where they differ: a role's or a user's
// SELECT, INSERT, UPDATE, DELETE, REFERENCES and EXECUTE as the models hold them (no grant options,
// no columns' rights), each side written "SELECT, UPDATE" ('' for none).
struct PermissionChange {
    std::string object;   // "Table customer", "View v_customers", "Procedure calc"
    std::string grantee;  // "Role clerk", "User ann"
    std::string oldRights;
    std::string newRights;
    bool operator==(const PermissionChange&) const = default;
};

// The changed rights on the tables, views and procedures paired by the comparison, in the order of
// its lists (tables, views, procedures), each object's grantees in the new model's order, then those
// only the old model names.
std::vector<PermissionChange> PermissionChanges(const TProjZmeny& changes);

}  // namespace zentaro
