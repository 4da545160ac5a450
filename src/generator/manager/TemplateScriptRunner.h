#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generator/engine/Tgenerator.h"
#include "model/objects/TTemplateVariable.h"

namespace zentaro {

class ConsoleLines;
class TProjekt;
class TTemplate;
class UiPrompt;

inline constexpr const char* kScriptRunningMessage = "Script is running";
inline constexpr const char* kScriptErrorText = "Source: %s\r\nDescription: %s\r\nLine: %d\r\nColumn: %d\r\n";

// A place in the memo, both counted from 1.
struct CaretPlace {
    int32_t line = 1;
    int32_t column = 1;
    bool operator==(const CaretPlace&) const = default;
};

// The syntax check and the test runs of script templates in the templates editor: "DefineVariables"
// when a template is selected, "Main" on "Execute script". Runs go through the program's script
// host with the editor's "Log" and "Variables"; one run at a time.
class TemplateScriptRunner {
public:
    TemplateScriptRunner(const GeneratorScripting& scripting, UiPrompt& prompt, ConsoleLines& log);

    TTemplateVariableList& Variables() { return variables_; }
    bool Running() const { return running_; }
    bool HasHost() const { return scripting_.host != nullptr; }

    // Compiles the text in that language without running it; on an error (which the engine has
    // shown) the place to put the caret.
    std::optional<CaretPlace> Check(int32_t language, const std::string& code);

    // Whether selecting the template defines its variables: an executable script, and for one
    // that came with the model only once the user allowed the model's scripts.
    static bool DefinesOnSelect(const TTemplate& templ, const TProjekt& model);
    // "DefineVariables" after emptying the variables; false when nothing ran.
    bool DefineVariables(TTemplate& templ, TProjekt& model);
    // "Main" with the variables as the user set them.
    bool RunMain(TTemplate& templ, TProjekt& model);

    // The warning box of a script error (line and column from 0), also written to the log.
    void ShowScriptError(const std::string& source, const std::string& description, int32_t line, int32_t column);

private:
    bool Run(TTemplate& templ, TProjekt& model, const char* function);

    GeneratorScripting scripting_;
    UiPrompt& prompt_;
    ConsoleLines& log_;
    TTemplateVariableList variables_;
    bool running_ = false;
};

}  // namespace zentaro
