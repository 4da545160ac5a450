/*
 * Runs a whole script generation on a model inside a temporary folder and returns the script text
 * with the messages and the log. The script macros get a host whose context points at the model's
 * own definitions, and it is handed to the generator before the run. A second helper reduces
 * script text to lines that are easy to compare.
 */
#include "generator/databases/support/CreateScript.h"

#include <stdexcept>

#include "generator/job/ScriptGenerationJob.h"
#include "model/common/Text.h"
#include "support/TempFolder.h"
#include "support/generator/EveryChoice.h"
#include "support/generator/FakeGeneratorHost.h"

namespace zentaro::testing {

// The context is already built by its member initializer; only the definitions depend on the
// model. They are held by pointer, so the model has to outlive this object.
GenerationScripts::GenerationScripts(TProjekt& model) {
    context.definitions = &model.Global().Definitions();
}

CreateScript GenerateCreateScript(TProjekt& model, const std::function<void(GenerationChoices&)>& adjust) {
    TempFolder folder;
    model.FileName = folder / "model.dm2";
    FakeGeneratorHost host;
    GenerationScripts scripts(model);
    ScriptGenerationJob job(model, host, ScriptJobServices{});
    job.Generator().SetScripting(scripts.Scripting());
    GenerationChoices& choices = job.Choices();
    // Everything is chosen first, so that adjust can take choices away again or replace the file
    // name.
    ChooseEverything(choices);
    choices.FileName = "script.sql";
    // The default argument is an empty function, and calling that would throw.
    if (adjust) {
        adjust(choices);
    }
    if (job.Generate() != ScriptGenerationJob::Outcome::Written) {
        throw std::runtime_error("no script written: " + host.log.written);
    }
    // The file is read while the temporary folder is still in scope; the caller gets text, not a
    // path.
    return {ReadFile(job.WrittenFile()), host.messages, host.log.written};
}

std::vector<std::string> ScriptItems(const std::string& text) {
    std::vector<std::string> items;
    for (std::string line : SplitLines(text)) {
        // Checks all three characters on each pass, so mixed endings go too: "a INTEGER , "
        // becomes "a INTEGER" and a line of just ";" disappears. Leading blanks stay.
        while (!line.empty() && (line.back() == ' ' || line.back() == ',' || line.back() == ';')) {
            line.pop_back();
        }
        if (!line.empty()) {
            items.push_back(line);
        }
    }
    return items;
}

}  // namespace zentaro::testing
