#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/common/SqlTextParts.h"

namespace zentaro {

// A view's text without the column list after its name where the list names the columns its query
// names anyway: "CREATE VIEW v (id, name) AS SELECT t.id, t.label AS name FROM t" makes the view
// "CREATE VIEW v AS SELECT t.id, t.label AS name FROM t" makes. nullopt where the text has no such
// list, or a column of its query is an expression without a name of its own (its name is then the
// database's). sameName compares two names as the database stores them.
std::optional<std::string> WithoutImpliedColumnList(
    std::string_view text, const std::function<bool(std::string_view, std::string_view)>& sameName,
    const SqlLexicon& lexicon = {});

}  // namespace zentaro
