/*
 * Runs one script generation from the chosen options to the saved file and reports how it ended.
 * Generate copies the choices into the generator, offers the model check, tests the chosen tables
 * and the model's domains for obstacles, expands the template, applies the letter case and hands
 * the lines to Save. The steps share lines_, the generator's container and its variables, so their
 * order matters: the obstacle test reads options and entities that earlier steps put there.
 * Expected failures end in an Outcome with a log line, and most also show a message.
 */
#include "generator/job/ScriptGenerationJob.h"

#include <chrono>

#include "generator/calc/CalcAbort.h"
#include "generator/job/ScriptLetterCase.h"
#include "generator/job/ScriptText.h"
#include "model/common/CalcError.h"
#include "model/common/Cp1250.h"
#include "model/common/SqlLineBreaks.h"
#include "project/definitions/ttyp_sady.h"
#include "project/files/TextFile.h"
#include "project/projekt/TProjekt.h"
#include "project/verify/ScriptObstacles.h"

namespace zentaro {

// Tells the listener that the run began and, through the destructor, that it ended, so the early
// returns and exceptions in Generate cannot leave running_ set.
class ScriptGenerationJob::RunningScope {
public:
    explicit RunningScope(ScriptGenerationJob& job) : job_(job) {
        job.running_ = true;
        if (job.services_.runningChanged) {
            job.services_.runningChanged(true);
        }
    }
    ~RunningScope() {
        job_.running_ = false;
        if (job_.services_.runningChanged) {
            job_.services_.runningChanged(false);
        }
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    ScriptGenerationJob& job_;
};

ScriptGenerationJob::ScriptGenerationJob(TProjekt& model, GeneratorHost& host, ScriptJobServices services)
    : model_(model), host_(host), services_(std::move(services)), generator_(model, host), choices_(model) {
    model.GenerSelectionActive = true;
}

ScriptGenerationJob::~ScriptGenerationJob() {
    // The flag is cleared, not put back to an earlier value, so two jobs must not live on the same
    // model at once.
    model_.GenerSelectionActive = false;
}

ScriptGenerationJob::Outcome ScriptGenerationJob::Generate() {
    // Comes first because ScriptObstaclesOf later reads the options from the generator's
    // variables, not from choices_.
    generator_.Variables().options = choices_.Options();
    host_.Log().Clear();
    lines_.clear();
    writtenFile_.clear();
    if (choices_.CheckScript && services_.verify) {
        StringList report;
        // True means errors were found; a report without errors is not shown and the run goes on
        // unasked.
        if (services_.verify(model_, report)) {
            if (services_.showLines) {
                services_.showLines(report);
            }
            // Any answer but Yes refuses the run, closing the box included.
            if (host_.Prompt().Ask("Project contains errors. Generate anyway ?", PromptIcon::Question,
                                   PromptButtons::YesNo) != PromptAnswer::Yes) {
                return Outcome::Refused;
            }
        }
    }
    // The clock starts after the model check and its question, so the time the user takes to read
    // the report is not counted.
    const double start = Seconds();
    RunningScope running(*this);
    // ScriptObstaclesOf goes through this container, so it has to be filled before the test.
    choices_.FillContainer(generator_.Container());
    if (Refused(ScriptObstaclesOf())) {
        return Outcome::Failed;
    }
    const std::filesystem::path target = ScriptPath(model_, choices_.FileName);
    generator_.SetOutputFolder(target.empty() ? std::filesystem::path() : target.parent_path());
    generator_.OutputLines().clear();
    // A stop request left from an earlier run would otherwise end this one at its first macro
    // call.
    generator_.SetStopRequest(false);
    generator_.Variables().ClearTypeProblems();
    generator_.Variables().ClearKeptTexts();
    try {
        // A line break inside a literal, a delimited name or a dollar-quoted body is a value's own.
        const SqlLexicon lexicon = DefinitionLexicon(model_.TypeSet());
        generator_.SetSqlLexicon(lexicon);
        // The letter case is applied to the whole text before it is split, since a literal or
        // quoted body may span several lines and must be recognised as one part. If anything here
        // throws, lines_ stays empty as cleared above.
        lines_ = SplitSqlLines(
            ApplyNameCase(generator_.EvaluateToText("template(createdatabase)"), choices_.NameCase, lexicon), lexicon);
    } catch (const ECalcAbort&) {
        host_.Log().WriteLine("Script generating was stopped.");
        return Outcome::Stopped;
    } catch (const std::exception& e) {
        host_.Log().WriteLine(e.what());
        host_.Prompt().ShowError(e.what());
        return Outcome::Failed;
    }
    // The problems are collected while the template is expanded, so they can be looked at only
    // now, when lines_ is already filled.
    if (const StringList& problems = generator_.Variables().TypeProblems(); !problems.empty()) {
        // Columns without a type make no valid SQL: nothing is written.
        lines_.clear();
        Refuse(problems,
               Format("The script was not written: %d data types are missing from the model's database definition.",
                      static_cast<int>(problems.size())));
        return Outcome::Failed;
    }
    // Save adds up the time spent in the file dialog here. With a start at 100 s, an end at 130 s
    // and 20 s in the dialog, the run took 10 s.
    chooserSeconds_ = 0;
    const Outcome saved = Save();
    elapsedSeconds_ = Seconds() - start - chooserSeconds_;
    if (saved == Outcome::Written) {
        const int tables = static_cast<int>(generator_.Container().Entities().size());
        const int lines = ScriptFileLines(lines_);
        host_.Log().WriteLine(Format(kScriptWrittenMessage, tables, tables == 1 ? "table" : "tables", lines,
                                     lines == 1 ? "line" : "lines", cp1250::FromUtf8(writtenFile_.string()).c_str(),
                                     elapsedSeconds_));
    }
    return saved;
}

namespace {

// The names the script writes with the run's options.
WrittenNames NamesWritten(TProjekt& model, const GenerationOptions& options) {
    WrittenNames names = NamesTheDatabaseWrites(model);
    // A constraint name counts when the database writes it, its object is generated and its naming
    // option is on: with LPKGENER set but LPKASCONSTRAINT not, primary key names are not measured.
    names.primaryKeys = names.primaryKeys && options.LPKGENER && options.LPKASCONSTRAINT;
    names.foreignKeys = names.foreignKeys && options.LREFINTEGGENER && options.LFKASCONSTRAINT;
    names.alternateKeys = names.alternateKeys && options.LALTERKEYSGENER;
    names.indexes = options.LINDEXGENER;
    names.domains = names.domains && options.LDOMAINGENER;
    return names;
}

}  // namespace

ScriptFindings ScriptGenerationJob::ScriptObstaclesOf() {
    const ScriptObstacles obstacles(model_, NamesWritten(model_, generator_.Variables().options));
    ScriptFindings found;
    std::vector<const TEntita*> tables;
    for (const TEntita* table : generator_.Container().Entities()) {
        obstacles.Table(*table, found);
        tables.push_back(table);
    }
    // Domains are taken from the whole model, whereas the tables are those in the container.
    for (const TDict_item* domain : model_.DictTypes.Items()) {
        obstacles.LongName(*domain, found);
    }
    // Gets all the tables at once, so it has to follow the loop that gathers them.
    obstacles.ShortenedAlike(tables, found);
    return found;
}

bool ScriptGenerationJob::Refused(const ScriptFindings& obstacles) {
    // Warnings are logged even when errors follow, but alone they do not stop the run.
    for (const std::string& warning : obstacles.warnings) {
        host_.Log().WriteLine("Warning: " + warning);
    }
    if (obstacles.errors.empty()) {
        return false;
    }
    Refuse(obstacles.errors, Format("The script was not written: the database cannot take %d of the model's objects "
                                    "as they stand.",
                                    static_cast<int>(obstacles.errors.size())));
    return true;
}

void ScriptGenerationJob::Refuse(const StringList& problems, const std::string& message) {
    for (const std::string& problem : problems) {
        host_.Log().WriteLine("Error: " + problem);
    }
    host_.Log().WriteLine(message);
    host_.Prompt().ShowError(message + "\r\n" + JoinLines(problems));
}

double ScriptGenerationJob::Seconds() const {
    if (services_.seconds) {
        return services_.seconds();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ScriptGenerationJob::Outcome ScriptGenerationJob::Save() {
    const std::filesystem::path target = ScriptPath(model_, choices_.FileName);
    if (!target.empty() && SaveTo(target)) {
        return Outcome::Written;
    }
    // No folder for a relative name yet, or the save failed: the user chooses.
    while (services_.chooseFile) {
        const double asked = Seconds();
        const std::filesystem::path chosen =
            services_.chooseFile(target.empty() ? std::filesystem::path(cp1250::ToUtf8(choices_.FileName)) : target);
        chooserSeconds_ += Seconds() - asked;
        // An empty path means cancelled and is the way out of the loop without a saved script.
        if (chosen.empty()) {
            break;
        }
        // The name is stored before the file is written, so a file whose name the model cannot
        // hold is never created; if the save then fails, the new name remains in the choices.
        if (SetFileName(chosen) && SaveTo(chosen)) {
            return Outcome::Written;
        }
    }
    host_.Log().WriteLine("The script was not saved.");
    return Outcome::NotSaved;
}

bool ScriptGenerationJob::SaveTo(const std::filesystem::path& file) {
    try {
        SaveScript(file, lines_);
        // Set after the save has succeeded, so WrittenFile stays empty when no file was written.
        writtenFile_ = file;
        return true;
    } catch (const EFileError& e) {
        const std::string message = cp1250::FromUtf8(e.what());
        host_.Log().WriteLine(message);
        host_.Prompt().ShowError(message);
        return false;
    }
}

bool ScriptGenerationJob::SetFileName(const std::filesystem::path& file) {
    bool lossy = false;
    std::string name = cp1250::FromUtf8(file.string(), &lossy);
    // Leaves the earlier name untouched, because a name with replaced characters would point to
    // another file.
    if (lossy) {
        host_.Prompt().ShowError("The file name " + name +
                                 " has characters the model cannot store. Choose another name.");
        return false;
    }
    choices_.FileName = std::move(name);
    return true;
}

}  // namespace zentaro
