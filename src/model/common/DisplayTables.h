#pragma once

#include <string_view>

// Display names that several parts of the program index by code. Each lookup gives the empty text
// for a code outside its table.
namespace zentaro {

std::string_view TemplateCategoryName(int code);  // 0 "Default" .. 9 "Model comparison RTF reports"
std::string_view TemplateKindName(int code);      // 0 "System templates" .. 6 "Error"
std::string_view EditorKindName(int code);        // 0 "Model editors" .. 2 "Database system editors"
std::string_view ConnectionKindName(int code);    // 0 "Native connection" .. 10 "other connection type"
std::string_view ToDoObjectKindName(int code);    // 0 "Unassigned" .. 8 "Users Roles"

inline constexpr int kTemplateCategoryCount = 10;
inline constexpr int kTemplateKindCount = 7;
inline constexpr int kEditorKindCount = 3;
inline constexpr int kConnectionKindCount = 11;
inline constexpr int kToDoObjectKindCount = 9;

}  // namespace zentaro
