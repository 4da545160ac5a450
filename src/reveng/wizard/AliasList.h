#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/Text.h"

namespace zentaro {
class SettingsHive;
}

namespace zentaro::reveng {

// Where the wizard's stored connections live: one sub-key per alias, "0", "1" ... in list order.
inline constexpr const char* kAliasesKey = "software\\kelvora\\zentaro2\\config\\Aliases";

// The alias a connection is remembered under when it is none of the user's aliases as they stand.
// It is the program's own entry: it never counts against the most aliases kept, and the program
// keeps it without pushing out an alias the user saved.
inline constexpr const char* kLastConnectionAlias = "Last connection";

// A stored connection: its display name and its name=value lines (Name, Template, ConType,
// User, SavePwd and the setup form's values). It never holds a password.
struct RevEngAlias {
    std::string name;
    StringList lines;
};
using AliasList = std::vector<RevEngAlias>;

// The value of a line of the alias; empty when none.
std::string AliasValue(const RevEngAlias& alias, std::string_view name);

// The stored aliases, at most `aliasesMax` besides the kLastConnectionAlias entry, in stored order;
// a sub-key without "Name" is passed over. `found` tells whether the key held any sub-key at all.
AliasList LoadAliases(const SettingsHive& hive, int aliasesMax, bool& found);

// Replaces the stored aliases by the list in one write of the settings file; on failure the
// stored list stays as it was and the file error passes on.
void SaveAliases(SettingsHive& hive, const AliasList& aliases);

// One example connection per shipped reverse-engineering template, with local values and no
// password. `templateGuid` gives a template's GUID text by its name ("" when not shipped: the
// example then names no template).
AliasList ExampleAliases(const std::function<std::string(std::string_view name)>& templateGuid);

// The lines a connection is stored with: what the caller gives, with any password taken out
// (Password, DbPwd, and every PWD or Password attribute of a connection string, in any letter
// case); the secrets taken out land in `secrets` as key=value lines ("Password", "DbPwd",
// "ConString.PWD", "AdoConString.Password" ...), a connection string's value without its braces.
StringList WithoutSecrets(const StringList& lines, StringList& secrets);

// Inserts the alias at the top: one of the same name is replaced; without one, a full list
// (`aliasesMax` entries besides the kLastConnectionAlias entry) drops its last saved entry. The
// kLastConnectionAlias entry drops none.
void InsertAlias(AliasList& aliases, RevEngAlias alias, int aliasesMax);

// The list holds `aliasesMax` entries besides the kLastConnectionAlias entry.
bool AliasListFull(const AliasList& aliases, int aliasesMax);

// Moves the entry at `index` to the top.
void MoveAliasToTop(AliasList& aliases, size_t index);

// The parameters handed to the "Database" object: the alias's lines without Name, Template,
// User, Password and SavePwd.
StringList DatabaseParams(const StringList& lines);

}  // namespace zentaro::reveng
