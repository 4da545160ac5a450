#pragma once

#include <memory>
#include <vector>

#include "generator/manager/ConsoleLines.h"
#include "scripting/objects/TConsole.h"
#include "versions/comparison/AlterScriptTree.h"

namespace zentaro {

struct ScriptingContext;
class DateFormatter;
class ScriptStopSignal;
class TProjekt;
class TProjZmeny;

// What the alter-script dialog's decisions need of its window.
class AlterScriptView {
public:
    virtual ~AlterScriptView() = default;
    // Brings the "Log" page forward.
    virtual void ShowLog() = 0;
    // The log's lines changed (read them from the session).
    virtual void LogChanged() = 0;
    // A run began or ended.
    virtual void StateChanged() = 0;
    // Closes the window once the event in progress has returned.
    virtual void CloseLater() = 0;
};

// The decisions of "Altering scripts": the selection tree whose ticks are the entity pairs'
// Selected, the run of the alter-script template with the dialog's "Log" written into its lines,
// the run button that stops a running script, and a close that waits for the run's end.
class AlterScriptSession {
public:
    struct Setup {
        ScriptingContext& context;
        const DateFormatter& dates;
        AlterScriptView& view;
        TProjZmeny& changes;
        TProjekt& oldModel;
        TProjekt& newModel;
    };

    explicit AlterScriptSession(Setup setup);
    ~AlterScriptSession();
    AlterScriptSession(const AlterScriptSession&) = delete;
    AlterScriptSession& operator=(const AlterScriptSession&) = delete;

    const std::vector<AlterScriptNode>& Tree() const { return tree_; }
    // The run button: runs the template, or stops the script that runs.
    void RunOrStop();
    bool Running() const { return stop_ != nullptr; }
    // Whether the window may close now; during a run the script is stopped and the window closes
    // once the run has returned.
    bool MayClose();

    TConsole& Log() { return log_; }
    const StringList& LogLines() const { return lines_.Lines(); }

private:
    void Run();

    ScriptingContext& context_;
    AlterScriptView& view_;
    TProjZmeny& changes_;
    TProjekt& oldModel_;
    TProjekt& newModel_;
    std::vector<AlterScriptNode> tree_;
    ConsoleLines lines_;
    TConsole log_;
    std::shared_ptr<ScriptStopSignal> stop_;
    bool closeAfterRun_ = false;
};

}  // namespace zentaro
