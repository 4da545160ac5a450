#include "versions/manager/NewProjectForm.h"

#include <filesystem>

#include "model/common/Services.h"
#include "model/common/Text.h"

namespace zentaro {

bool AcceptNewProject(UiPrompt& prompt, const NewProjectAnswers& answers) {
    if (TrimBlanks(answers.fileName).empty()) {
        prompt.ShowError("File name missing.");
        return false;
    }
    return true;
}

std::string NewProjectFile(const std::string& typed, const std::string& modelsFolder) {
    std::filesystem::path file = TrimBlanks(typed);
    if (file.empty()) {
        return {};
    }
    if (!file.has_extension()) {
        file += ".dp2";
    }
    if (file.is_relative() && !modelsFolder.empty()) {
        file = std::filesystem::path(modelsFolder) / file;
    }
    return file.string();
}

}  // namespace zentaro
