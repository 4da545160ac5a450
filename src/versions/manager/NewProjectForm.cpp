#include "versions/manager/NewProjectForm.h"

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

}  // namespace zentaro
