#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// What opening a generated file in the user's editor does, by the setting "edit".
struct OpenFileAction {
    enum class Kind : uint8_t { ViewInternally, RunProgram, OpenAssociated, Nothing };
    Kind kind = Kind::Nothing;
    std::vector<std::string> argv;  // RunProgram: the program and its arguments, the file last
};

// 0 the internal viewer, 1 the external editor "extedit" with the file as its own argument,
// 2 the program the desktop associates with the file, any other value nothing. A blank "extedit"
// runs nothing.
OpenFileAction DecideOpenFile(int32_t editSetting, std::string_view externalEditor, const std::string& file);

// The external editor's command as an argument list, the file appended as one argument whatever
// blanks it holds. "extedit" naming an existing file is the program alone (its path may hold
// blanks); otherwise it is split at blanks, double quotes grouping a part that holds blanks.
std::vector<std::string> ExternalEditorArgv(std::string_view externalEditor, const std::string& file);

}  // namespace zentaro
