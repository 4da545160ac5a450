/*
 * Turns integer codes into fixed display names. Each table lists its names in code order, so a
 * name's position is its code, and the public functions pass their table and the code to Lookup,
 * which checks the range. The returned views point to string literals and stay valid for the whole
 * run.
 */
#include "model/common/DisplayTables.h"

#include <array>

namespace zentaro {

namespace {

// The header's count fixes the size: an extra name does not compile, while a missing one leaves an
// empty entry at the end. The same holds for the tables below.
constexpr std::array<std::string_view, kTemplateCategoryCount> kTemplateCategories = {
    "Default",
    "Global",
    "Database",
    "HTML reports",
    "RTF reports",
    "Events",
    "Reverse engineering",
    "Model verification",
    "Model comparison HTML reports",
    "Model comparison RTF reports",
};

constexpr std::array<std::string_view, kTemplateKindCount> kTemplateKinds = {
    "System templates",
    "User-defined system templates",
    "Database templates",
    "User-defined database templates",
    "Model templates",
    "Entity templates",
    "Error",
};

constexpr std::array<std::string_view, kEditorKindCount> kEditorKinds = {
    "Model editors",
    "Database editors",
    "Database system editors",
};

constexpr std::array<std::string_view, kConnectionKindCount> kConnectionKinds = {
    "Native connection",
    "Native connection (FIB)",
    "Native connection via ODAC",
    "ODBC",
    "ODBC (KVS)",
    "ADO",
    "DAO 3.5",
    "DAO 3.6",
    "local native connection",
    "remote native connection",
    "other connection type",
};

constexpr std::array<std::string_view, kToDoObjectKindCount> kToDoObjectKinds = {
    "Unassigned",   "Model",        "Entity", "Dictionary",  "Dictionary Type",
    "Relationship", "Text Objects", "Users",  "Users Roles",
};

template <size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& table, int code) {
    // Negative codes are refused before the cast to an unsigned index. In kTemplateKinds code 6
    // gives "Error" and 7 the empty view.
    return code >= 0 && static_cast<size_t>(code) < N ? table[static_cast<size_t>(code)] : std::string_view();
}

}  // namespace

std::string_view TemplateCategoryName(int code) {
    return Lookup(kTemplateCategories, code);
}
std::string_view TemplateKindName(int code) {
    return Lookup(kTemplateKinds, code);
}
std::string_view EditorKindName(int code) {
    return Lookup(kEditorKinds, code);
}
std::string_view ConnectionKindName(int code) {
    return Lookup(kConnectionKinds, code);
}
std::string_view ToDoObjectKindName(int code) {
    return Lookup(kToDoObjectKinds, code);
}

}  // namespace zentaro
