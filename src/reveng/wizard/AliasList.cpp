/*
 * Connection aliases are kept as lists of "name=value" lines and stored in the settings hive under
 * numbered subkeys, in list order. New and reused aliases go to the front, and when the limit is
 * reached the saved one nearest the end gives way; the entry named kLastConnectionAlias does not
 * count towards it. Passwords can be split off from the lines, including those inside connection
 * strings, and the lines that describe the alias itself can be left out to get plain database
 * parameters.
 */
#include "reveng/wizard/AliasList.h"

#include <strings.h>
#include <algorithm>
#include <array>
#include <map>

#include "project/settings/SettingsHive.h"
#include "reveng/access/odbc/OdbcConnString.h"
#include "reveng/connections/CommaText.h"

namespace zentaro::reveng {
namespace {

// Comparing the lengths first keeps strncasecmp within both views, which need not end in a null
// character.
bool SameAliasText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// A line without '=' gives an empty name, which matches none of the names looked for here. The
// view points into the line and is valid only as long as the line is.
std::string_view NameOfLine(std::string_view line) {
    size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view{} : line.substr(0, eq);
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(), [name](std::string_view n) { return SameAliasText(name, n); });
}

// The connection string without its password attributes; those taken land in secrets as
// "key.attribute=value" with the value as the driver reads it (braces taken off), a further one of
// the same attribute as "key.attribute.2=value" and so on. Where a Password stood before a PWD,
// "key.Order=" names the attributes in their order, so that they come back in it.
std::string WithoutPasswordAttributes(std::string_view key, std::string_view text, StringList& secrets) {
    std::vector<access::TakenPassword> taken;
    std::string kept = access::WithoutPasswordAttributes(text, &taken);
    std::map<std::string, int> seen;
    StringList order;
    bool reordered = false;
    // With key ConString, the passwords Password=a, PWD=b, PWD=c give "ConString.Password=a",
    // "ConString.PWD=b" and "ConString.PWD.2=c", plus an Order line because a PWD came after a
    // Password. In the order PWD, Password no Order line is written.
    for (const access::TakenPassword& password : taken) {
        reordered = reordered || (password.key == "PWD" && seen["Password"] > 0);
        const int n = ++seen[password.key];
        secrets.push_back(std::string(key) + "." + password.key + (n > 1 ? "." + std::to_string(n) : "") + "=" +
                          password.value);
        order.push_back(password.key);
    }
    if (reordered) {
        secrets.push_back(std::string(key) + ".Order=" + ToCommaText(order));
    }
    return kept;
}

}  // namespace

std::string AliasValue(const RevEngAlias& alias, std::string_view name) {
    return ValueOfName(alias.lines, name);
}

AliasList LoadAliases(const SettingsHive& hive, int aliasesMax, bool& found) {
    AliasList aliases;
    std::vector<std::string> keys = hive.SubKeyNames(kAliasesKey);
    // Tells whether the hive holds any alias subkeys, even if none of them turns out to be
    // loadable.
    found = !keys.empty();
    const size_t most = static_cast<size_t>(std::max(aliasesMax, 1));
    size_t saved = 0;
    // The limit is at least 1 and counts saved aliases only. With a limit of 2 and the last
    // connection first, followed by A, B and C, the loop loads the last connection, A and B and
    // then stops.
    for (size_t i = 0; i < keys.size() && saved < most; ++i) {
        std::string key = std::string(kAliasesKey) + "\\" + keys[i];
        RevEngAlias alias;
        for (const std::string& name : hive.ValueNames(key)) {
            alias.lines.push_back(name + "=" + hive.Read(key, name).value_or(""));
        }
        // A subkey without a Name value is skipped and does not use up the limit.
        std::optional<std::string> name = hive.Read(key, "Name");
        if (name) {
            alias.name = *name;
            saved += alias.name == kLastConnectionAlias ? 0 : 1;
            aliases.push_back(std::move(alias));
        }
    }
    return aliases;
}

// The old key is deleted first; otherwise saving two aliases over five would leave subkeys 2 to 4
// behind. Only the lines are written, not the name member, so an alias needs a "Name=" line to be
// loaded again.
void SaveAliases(SettingsHive& hive, const AliasList& aliases) {
    hive.Update([&aliases](SettingsHive& h) {
        h.DeleteKey(kAliasesKey);
        h.CreateKey(kAliasesKey);
        for (size_t n = 0; n < aliases.size(); ++n) {
            std::string key = std::string(kAliasesKey) + "\\" + std::to_string(n);
            h.CreateKey(key);
            for (const std::string& line : aliases[n].lines) {
                // The split is at the first '=', so "ConString=host=x" is stored as ConString with
                // the value "host=x". A line without '=' is not written.
                size_t eq = line.find('=');
                if (eq != std::string::npos) {
                    h.Write(key, line.substr(0, eq), line.substr(eq + 1));
                }
            }
        }
    });
}

AliasList ExampleAliases(const std::function<std::string(std::string_view name)>& templateGuid) {
    struct Example {
        const char* name;
        const char* templateName;
        const char* conType;
        const char* user;
        StringList values;
    };
    const std::array<Example, 4> examples{{
        {"PostgreSQL - example", "PostgreSQL", "0", "postgres", {"ConString=localhost:postgres"}},
        {"MariaDB - example", "MariaDB", "0", "root", {"ConString=localhost:mysql"}},
        {"SQLite - example", "SQLite", "4", "", {"DSN=SQLite", "Version=3"}},
        {"Firebird - example", "Firebird", "0", "sysdba", {"ConString=localhost:employee"}},
    }};
    AliasList aliases;
    for (const Example& example : examples) {
        RevEngAlias alias{example.name, {std::string("Name=") + example.name}};
        std::string guid = templateGuid(example.templateName);
        // If the caller knows no such template, the example is still added, just without a
        // Template line.
        if (!guid.empty()) {
            alias.lines.push_back("Template=" + guid);
        }
        alias.lines.push_back(std::string("ConType=") + example.conType);
        if (*example.user != '\0') {
            alias.lines.push_back(std::string("User=") + example.user);
        }
        alias.lines.push_back("SavePwd=0");
        alias.lines.insert(alias.lines.end(), example.values.begin(), example.values.end());
        aliases.push_back(std::move(alias));
    }
    return aliases;
}

StringList WithoutSecrets(const StringList& lines, StringList& secrets) {
    StringList kept;
    for (const std::string& line : lines) {
        std::string_view name = NameOfLine(line);
        // An empty line has an empty name, and skipping one character for '=' would start past its
        // end, where substr throws; the minimum brings the start back to 0.
        std::string_view value = std::string_view(line).substr(std::min(line.size(), name.size() + 1));
        if (IsOneOf(name, {"Password", "DbPwd"})) {
            // An empty password line goes into neither list.
            if (!value.empty()) {
                secrets.push_back(line);
            }
        } else if (IsOneOf(name, {"ConString", "AdoConString"})) {
            kept.push_back(std::string(name) + "=" + WithoutPasswordAttributes(name, value, secrets));
        } else {
            kept.push_back(line);
        }
    }
    return kept;
}

// An alias of the same name is replaced, so the count does not grow and the limit is not checked.
// With a limit of 2, adding C to [last connection, A, B] removes B and gives [C, last connection,
// A].
void InsertAlias(AliasList& aliases, RevEngAlias alias, int aliasesMax) {
    auto same =
        std::find_if(aliases.begin(), aliases.end(), [&alias](const RevEngAlias& a) { return a.name == alias.name; });
    if (same != aliases.end()) {
        aliases.erase(same);
    } else if (alias.name != kLastConnectionAlias && AliasListFull(aliases, aliasesMax)) {
        const auto lastSaved = std::find_if(aliases.rbegin(), aliases.rend(),
                                            [](const RevEngAlias& a) { return a.name != kLastConnectionAlias; });
        // A full list holds at least one saved alias, so the search has found one. The base of a
        // reverse iterator lies one element further on, hence the step before converting.
        aliases.erase(std::next(lastSaved).base());
    }
    aliases.insert(aliases.begin(), std::move(alias));
}

// A limit below 1 means the list is not treated as full, whatever its length.
bool AliasListFull(const AliasList& aliases, int aliasesMax) {
    const auto saved = std::count_if(aliases.begin(), aliases.end(),
                                     [](const RevEngAlias& a) { return a.name != kLastConnectionAlias; });
    return aliasesMax >= 1 && saved >= aliasesMax;
}

void MoveAliasToTop(AliasList& aliases, size_t index) {
    // Rotating keeps the order of the rest: index 2 in [A, B, C, D] gives [C, A, B, D]. Index 0 or
    // one past the end changes nothing.
    if (index > 0 && index < aliases.size()) {
        std::rotate(aliases.begin(), aliases.begin() + static_cast<std::ptrdiff_t>(index),
                    aliases.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    }
}

// Names are matched regardless of case and the remaining lines keep their order. DbPwd is not in
// the list, so it stays among the parameters, as does a line without '='.
StringList DatabaseParams(const StringList& lines) {
    StringList params;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(params), [](const std::string& line) {
        return !IsOneOf(NameOfLine(line), {"Name", "Template", "User", "Password", "SavePwd"});
    });
    return params;
}

}  // namespace zentaro::reveng
