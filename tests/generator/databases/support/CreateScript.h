#pragma once

#include <functional>
#include <string>
#include <vector>

#include "generator/job/GenerationChoices.h"
#include "project/projekt/TProjekt.h"

namespace zentaro::testing {

struct CreateScript {
    std::string text;                   // as written: UTF-8, CR LF
    std::vector<std::string> messages;  // the generator's messages (SHOWMESSAGE)
};

// The script of the "Script Generating" run on the model with every choice (ChooseEverything);
// adjust may change the choices before the run. Throws when the run writes no script.
CreateScript GenerateCreateScript(TProjekt& model, const std::function<void(GenerationChoices&)>& adjust = {});

// The script's lines without blank ones, each without trailing blanks, "," and ";".
std::vector<std::string> ScriptItems(const std::string& text);

}  // namespace zentaro::testing
