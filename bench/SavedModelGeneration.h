#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "generator/job/ScriptGenerationJob.h"
#include "project/projekt/TProjekt.h"
#include "shell/logic/design/ModelDocument.h"

namespace zentaro::bench {

// The program's generation run on a model file: the file opened as File > Open opens it, and the job
// of the "Script Generating" dialog (F9) on it with the choices the model stores, as the dialog comes
// up, and the program's scripting for script macros. The script goes beside the model under the given
// name.
class SavedModelGeneration {
public:
    SavedModelGeneration(GlobalContext& program, const GeneratorScripting& scripting, const std::filesystem::path& file,
                         const std::string& scriptName, GeneratorHost& host)
        : model_(ModelDocument::LoadModel(program, file)) {
        if (!model_) {
            throw std::runtime_error("the model file " + file.string() + " did not open");
        }
        job_ = std::make_unique<ScriptGenerationJob>(*model_, host, ScriptJobServices{});
        job_->Generator().SetScripting(scripting);
        job_->Choices().FileName = scriptName;
    }

    TProjekt& Model() { return *model_; }
    ScriptGenerationJob& Job() { return *job_; }

private:
    std::unique_ptr<TProjekt> model_;
    std::unique_ptr<ScriptGenerationJob> job_;
};

}  // namespace zentaro::bench
