#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "project/definitions/SqlNames.h"

namespace zentaro {

// Names that name their owner first, as "sales.customer": the schema (or database, or user) an
// object belongs to. A name's parts are split at each "." outside a delimited part, so
// `sales."a.b"` has two parts and `"a.b"` one; a name with an empty part ("a..b", ".a") is one
// part. A database without delimited names splits at every ".".

// The parts, each as the name holds it (delimiters kept).
std::vector<std::string> SqlNameParts(const SqlNames& rules, std::string_view name);
// Each part written through SqlNames::Name, joined by "."; the last part is of the kind given (a
// domain's name in its schema is of kind Type). Raises ESqlName as Name does.
std::string SqlQualifiedName(const SqlNames& rules, std::string_view name,
                             SqlNames::Kind kind = SqlNames::Kind::Object);
// Whether the name is one name in the database's delimiters, as a model read from a database holds a
// name the database keeps only when delimited.
bool IsSqlDelimitedName(const SqlNames& rules, std::string_view name);
// Whether two names, each perhaps naming its owner first, name one object once a script made it:
// part by part, their stored names (SqlNames::StoredName; the last part of the kind given) are equal,
// exactly where the database folds plain names, without letter case where it keeps them as written.
// Blanks around a name do not count; a part the database cannot write compares as it stands,
// without letter case.
bool SameSqlName(const SqlNames& rules, std::string_view a, std::string_view b,
                 SqlNames::Kind kind = SqlNames::Kind::Object);
// A text equal for two names exactly when SameSqlName holds for them.
std::string StoredNameKey(const SqlNames& rules, std::string_view name, SqlNames::Kind kind = SqlNames::Kind::Object);
// Whether two SQL texts (a column list, a check, a default, a type) read the same to the database:
// part by part, blanks between parts not counting, their names (words and delimited names) by
// StoredNameKey, everything else as written.
bool SameSqlText(const SqlNames& rules, std::string_view a, std::string_view b);
// Every part but the last, as the name holds them, joined by "."; empty for a name of one part.
std::string SqlOwnerOf(const SqlNames& rules, std::string_view name);

}  // namespace zentaro
