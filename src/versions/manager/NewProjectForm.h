#pragma once

#include <cstdint>
#include <string>

namespace zentaro {

class UiPrompt;

// "New project": the project file's name and the number the versions start from.
struct NewProjectAnswers {
    std::string fileName;
    int32_t startNumber = 1;  // 0 for "0.0", 1 for "1.0"
};

// OK in "New project": a blank file name says "File name missing." and the dialog stays open.
bool AcceptNewProject(UiPrompt& prompt, const NewProjectAnswers& answers);
// The project file of a typed name: blanks around it dropped, ".dp2" added when it has no
// extension, a relative name taken in the models folder.
std::string NewProjectFile(const std::string& typed, const std::string& modelsFolder);

}  // namespace zentaro
