/*
 * Runs the alter-script template on two models' changes and keeps what it logs. The console's
 * callbacks write into lines_, whose change notice makes the view read them again. A non-null
 * stop_ marks a run in progress; RunOrStop and MayClose use it to stop a script while Run is still
 * on the stack.
 */
#include "scripting/dialogs/AlterScriptSession.h"

#include "model/common/Services.h"
#include "scripting/host/ScriptLimits.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/runner/AlterScriptRun.h"

namespace zentaro {

AlterScriptSession::AlterScriptSession(Setup setup)
    : context_(setup.context),
      view_(setup.view),
      changes_(setup.changes),
      oldModel_(setup.oldModel),
      newModel_(setup.newModel),
      tree_(BuildAlterScriptTree(setup.changes)),
      log_(setup.dates, setup.context.processPendingEvents) {
    lines_.OnChange = [this] { view_.LogChanged(); };
    log_.OnWrite = [this](TConsole&, const std::string& text) { lines_.Write(text); };
    log_.OnWriteln = [this](TConsole&, const std::string& text) { lines_.WriteLine(text); };
    log_.OnClear = [this](TConsole&) { lines_.Clear(); };
    log_.OnSaveToFile = [this](TConsole&, const std::string& fileName) { lines_.SaveToFile(fileName); };
}

AlterScriptSession::~AlterScriptSession() = default;

void AlterScriptSession::RunOrStop() {
    if (Running()) {
        stop_->Request();
        return;
    }
    Run();
}

void AlterScriptSession::Run() {
    // The destructor also ends the running state when an exception leaves the block. It resets
    // stop_ first, so a view that asks Running() in StateChanged gets false.
    struct RunningState {
        AlterScriptSession& session;
        ~RunningState() {
            session.stop_.reset();
            session.view_.StateChanged();
        }
    };
    stop_ = std::make_shared<ScriptStopSignal>();
    view_.StateChanged();
    {
        const RunningState running{*this};
        view_.ShowLog();
        AlterScriptRun run{changes_, oldModel_, newModel_, log_, {}, {}};
        run.options.timeLimit = false;
        run.options.stop = stop_;
        run.onScriptError = [this, stop = stop_](TScriptEngine&, const std::string& source,
                                                 const std::string& description, int32_t line, int32_t column) {
            // A requested stop can arrive here as a script error; it becomes a log line instead of
            // a message box.
            if (stop->Requested()) {
                lines_.AddLines(kScriptStoppedMessage);
            } else {
                context_.prompt.Ask(ScriptErrorText(source, description, line, column), PromptIcon::Error,
                                    PromptButtons::Ok);
            }
        };
        try {
            RunAlterScript(context_, run);
        } catch (const EScriptingError& error) {
            lines_.AddLines(error.what());
        }
    }
    // Stands after the inner block, so the session no longer counts as running when the window
    // closes.
    if (closeAfterRun_) {
        view_.CloseLater();
    }
}

bool AlterScriptSession::MayClose() {
    if (!Running()) {
        return true;
    }
    // The window stays open for now; Run reads this flag at its end and asks the view to close.
    closeAfterRun_ = true;
    stop_->Request();
    return false;
}

}  // namespace zentaro
