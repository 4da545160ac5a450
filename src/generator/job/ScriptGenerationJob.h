#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "generator/engine/Tgenerator.h"
#include "generator/job/GenerationChoices.h"
#include "project/verify/ScriptObstacles.h"

namespace zentaro {

class GeneratorHost;
class TProjekt;

// The log's last line after a run that wrote its script.
inline constexpr const char* kScriptWrittenMessage = "The script of %d %s (%d %s) was written to %s in %.2f s.";

// What the dialog lends the generation besides the generator's host.
struct ScriptJobServices {
    // "Save script as", starting at the given file; empty when cancelled.
    std::function<std::filesystem::path(const std::filesystem::path& start)> chooseFile;
    // The model check by script: the lines it reports, true when it found errors. Unset: no check.
    std::function<bool(TProjekt& model, StringList& lines)> verify;
    // Shows the model check's lines and waits until the user closes them.
    std::function<void(const StringList& lines)> showLines;
    // The run begins (true) or ends (false).
    std::function<void(bool running)> runningChanged;
    // A steady clock in seconds for the run's time; unset, the program's steady clock.
    std::function<double()> seconds;
};

// The run of the "Script Generating" dialog: the choices into the generator, the optional model
// check, "template(createdatabase)", the letter case, and the script saved beside the model (or
// where the user chooses) in one step. A failing, stopped or refused run writes nothing, and so
// does a run whose templates read the type of a column or dictionary type that the model's
// database definition lacks, or whose tables or domains the database cannot take as they stand
// (ScriptObstacles, found before anything is expanded): each such object is logged as an error,
// and what the database takes with a warning (a long name it shortens) as a warning.
class ScriptGenerationJob {
public:
    enum class Outcome { Written, NotSaved, Refused, Stopped, Failed };

    // While the job lives, the model's entities answer "Generate" with their choice in this run.
    ScriptGenerationJob(TProjekt& model, GeneratorHost& host, ScriptJobServices services);
    ~ScriptGenerationJob();
    ScriptGenerationJob(const ScriptGenerationJob&) = delete;
    ScriptGenerationJob& operator=(const ScriptGenerationJob&) = delete;

    TProjekt& Model() const { return model_; }
    GenerationChoices& Choices() { return choices_; }
    Tgenerator& Generator() { return generator_; }
    bool CanCheckScript() const { return static_cast<bool>(services_.verify); }

    bool Running() const { return running_; }
    // Asked about at the next macro call.
    void Stop() { generator_.SetStopRequest(true); }

    Outcome Generate();
    // A chosen file becomes the script's name; false (with a message) when the model's text cannot
    // hold its name.
    bool SetFileName(const std::filesystem::path& file);
    const StringList& Lines() const { return lines_; }
    // Seconds of the last run, without the time the file dialog was open.
    double ElapsedSeconds() const { return elapsedSeconds_; }
    const std::filesystem::path& WrittenFile() const { return writtenFile_; }

private:
    class RunningScope;
    // The file the script goes to; asks when there is none (the model has no folder yet).
    Outcome Save();
    bool SaveTo(const std::filesystem::path& file);
    // What the database would refuse or warn of in the tables and domains to generate, measuring the
    // names the run's options write (ScriptObstacles).
    ScriptFindings ScriptObstaclesOf();
    // Logs the warnings; logs and shows the errors and answers true when there are any.
    bool Refused(const ScriptFindings& obstacles);
    void Refuse(const StringList& problems, const std::string& message);
    double Seconds() const;

    TProjekt& model_;
    GeneratorHost& host_;
    ScriptJobServices services_;
    Tgenerator generator_;
    GenerationChoices choices_;
    bool running_ = false;
    StringList lines_;
    double elapsedSeconds_ = 0;
    double chooserSeconds_ = 0;
    std::filesystem::path writtenFile_;
};

}  // namespace zentaro
