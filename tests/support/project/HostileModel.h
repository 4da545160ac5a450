#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/project/OrderModel.h"

// A model on a shipped definition whose names are hostile or awkward wherever a script writes a
// name: reserved words, mixed case, blanks, apostrophes, double quotes (not on Oracle, whose
// delimited names cannot hold one), backticks, brackets, semicolons, comment marks, backslashes and
// letters outside ASCII; names that, written raw, would drop the canary table zt_victim. It has
// tables with keys, checks, defaults and a description, a foreign key, an alternate key, indexes, a
// view and a trigger of a table (each in its database's own SQL, which delimits the names itself),
// a domain where the database has them, and a role with rights that holds the login.
namespace zentaro::testing {

inline constexpr const char* kCanaryTable = "zt_victim";

struct HostileNames {
    std::string items;      // "Order Items": blanks and mixed case; the key, check, default, description
    std::string injection;  // a table whose name written raw would drop the canary
    std::string marks;      // apostrophe, brackets, backtick, backslash
    std::string order;      // a reserved word
    std::map<std::string, std::vector<std::string>> columns;  // per table, in their order
    std::vector<std::string> indexes;
    std::string alternateKey;
    std::string foreignKey;
    std::string view;
    std::string trigger;
    std::string role;    // with the dollar quotes of PostgreSQL's blocks
    std::string domain;  // "Money": folds onto PostgreSQL's own type unless delimited
};

const HostileNames& HostileNamesFor(int32_t databaseId);

void BuildHostileModel(ShippedProject& p, const std::string& login = "zentaro_tester");

// The second model of the alter script: the first one read back and changed in every way its names
// take part in: a table renamed and one added, a column renamed and one added, an index dropped and
// one made, the view's text and the domain's check changed.
void ChangeHostileModel(TProjekt& model);

struct HostileChanges {
    std::string renamedTable;  // the reserved word's table, renamed
    std::string newTable;
    std::string renamedColumn;  // "it's" of the items table
    std::string newColumn;      // added to the items table
    std::string newIndex;
};

const HostileChanges& HostileChangesFor(int32_t databaseId);

}  // namespace zentaro::testing
