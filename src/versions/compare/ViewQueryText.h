#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/common/SqlTextParts.h"

namespace zentaro {

// Which server's rewriting of a view's query to undo besides the forms both write.
enum class ViewQueryDialect { PostgreSQL, MySQL };

// The keys of a table's columns in their order, by the table's name key; none for a table not known.
using ViewTableColumns = std::function<std::vector<std::string>(std::string_view tableKey)>;

// A CREATE VIEW statement in one form for the text a user wrote and the text the server keeps
// after rebuilding the query from its parse: names by nameKey (delimiters and letter case as the
// database stores them), "AS" of an alias left out and "x AS x" read as "x", the qualifier of a
// query's only table dropped, brackets round a whole FROM, ON, WHERE or HAVING part and round one
// term of an AND/OR chain dropped, joins as plain JOIN (a FROM's comma too), a later UNION branch's
// aliases dropped, "!=" as "<>", IN of one value as "=", the header's default options left out.
// PostgreSQL: CAST(x AS type) as x::type under the type's own name (int as integer), the text casts
// it adds to literals and columns, a number literal's cast and a negative one's quotes
// ('-1'::integer), ~~ for LIKE and "= ANY (ARRAY[...])" for IN (list). MySQL: COUNT(0),
// UCASE, LCASE, OCTET_LENGTH, CURRENT_TIMESTAMP(), 1 and 0 for TRUE and FALSE, and LIMIT 1 in
// EXISTS. "*" and "t.*" of a SELECT from one table alone as the table's columns (columnsOf), as
// both servers list them. A real change (another column, condition or literal) keeps its own form.
// nullopt for another statement.
std::optional<std::string> ViewQueryKey(std::string_view statement,
                                        const std::function<std::string(std::string_view)>& nameKey,
                                        ViewQueryDialect dialect, const SqlLexicon& lexicon = {},
                                        const ViewTableColumns& columnsOf = {});

// An expression (a check's condition, a default) in the form ViewQueryKey gives it in a query's
// WHERE, in brackets of its own: a condition the server rebuilds and the one written have one key.
// nullopt where it does not read as an expression.
std::optional<std::string> ExpressionKey(std::string_view expression,
                                         const std::function<std::string(std::string_view)>& nameKey,
                                         ViewQueryDialect dialect, const SqlLexicon& lexicon = {});

// Two texts of a view, each its CREATE VIEW statement and those that follow it (its comment, a
// materialized view's indexes): the first by ViewQueryKey (each with the columns of its own model's
// tables), the others each by sameText.
bool SameViewStatements(std::string_view a, std::string_view b,
                        const std::function<std::string(std::string_view)>& nameKey, ViewQueryDialect dialect,
                        const std::function<bool(std::string_view, std::string_view)>& sameText,
                        const SqlLexicon& lexicon = {}, const ViewTableColumns& aColumns = {},
                        const ViewTableColumns& bColumns = {});

}  // namespace zentaro
