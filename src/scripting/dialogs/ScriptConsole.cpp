/*
 * Edits, loads, saves and runs one script text, with the view holding the text and the log.
 * Loading and closing first pass through SettleChanges, which may save and can veto them. A run
 * copies the editor's text, sends its output through a local TConsole to the view, and lives as
 * long as stop_ is set. Window events are processed during a run, so Run, Load and MayClose check
 * Running() before anything else. Texts for the log and prompts are converted between UTF-8 and
 * Windows-1250 on the way.
 */
#include "scripting/dialogs/ScriptConsole.h"

#include <string_view>

#include "model/common/Cp1250.h"
#include "model/common/Services.h"
#include "model/common/Text.h"
#include "project/files/TextFile.h"
#include "project/files/TextFileCodec.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/dialogs/ScriptConsoleView.h"
#include "scripting/host/FileChooserFilter.h"
#include "scripting/host/ScriptLimits.h"
#include "scripting/host/ScriptPaths.h"
#include "scripting/host/ScriptUi.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/ScriptTextFile.h"
#include "scripting/objects/TConsole.h"
#include "scripting/runner/ConsoleRun.h"

namespace zentaro {

namespace {

constexpr double kLogPumpSeconds = 0.04;

int ConsoleLanguageImage(int32_t id) {
    return id >= 1 && id <= 3 ? id - 1 : 3;
}

FileChooserRequest ConsoleFileRequest(const char* filter, const std::filesystem::path& current) {
    return {ToQtFileFilter(filter), "js", current.parent_path()};
}

// The editor has bare line feeds, the files CR LF; a file's CR alone counts as a line break too.
std::string ConsoleEditorText(std::string_view fileText) {
    // A CR is dropped only when an LF follows, since that LF is copied on its own: "a\r\nb\rc"
    // becomes "a\nb\nc". The size test comes first, so a CR at the very end is not looked past and
    // becomes an LF.
    std::string text;
    text.reserve(fileText.size());
    for (size_t i = 0; i < fileText.size(); ++i) {
        if (fileText[i] != '\r') {
            text += fileText[i];
        } else if (i + 1 == fileText.size() || fileText[i + 1] != '\n') {
            text += '\n';
        }
    }
    return text;
}

// Expects bare line feeds: an LF that already has its CR would come out as CR CR LF.
std::string ConsoleFileText(std::string_view editorText) {
    std::string text;
    // Room for one added CR per 16 characters; text with shorter lines just makes the string grow.
    text.reserve(editorText.size() + editorText.size() / 16);
    for (const char c : editorText) {
        if (c == '\n') {
            text += '\r';
        }
        text += c;
    }
    return text;
}

}  // namespace

std::vector<ConsoleLanguage> ConsoleLanguages(const TListScriptLang& languages) {
    std::vector<ConsoleLanguage> items;
    for (int i = 0; i < languages.Count(); ++i) {
        const auto& [name, id] = languages.Language(i);
        items.push_back({name, id, ConsoleLanguageImage(id)});
    }
    return items;
}

ScriptConsole::ScriptConsole(ScriptingContext& context, ScriptConsoleView& view, TProjekt* model)
    : context_(context), view_(view), model_(model) {
    // With no languages listed, languageId_ stays 0.
    if (context.languages.Count() > 0) {
        languageId_ = context.languages.Language(0).second;
    }
}

ScriptConsole::~ScriptConsole() = default;

std::string ScriptConsole::Caption() const {
    return fileName_.empty() ? kScriptConsoleCaption : std::string(kScriptConsoleCaption) + " - " + fileName_.string();
}

void ScriptConsole::TextChanged() {
    SetModified(true);
}

void ScriptConsole::ChooseLanguage(int32_t id) {
    languageId_ = id;
    SetModified(true);
}

void ScriptConsole::SetModified(bool modified) {
    modified_ = modified;
    view_.StateChanged();
}

bool ScriptConsole::SettleChanges() {
    if (!modified_) {
        return true;
    }
    const std::string question = fileName_.empty()
                                     ? std::string(kSaveNewScriptQuestion)
                                     : Format(kSaveScriptFileQuestion, cp1250::FromUtf8(fileName_.string()).c_str());
    // No leaves modified_ set, so if the user then cancels the file chooser in Load, the kept text
    // still counts as changed. Any answer but Yes or No, such as closing the prompt, counts as
    // Cancel.
    switch (context_.prompt.Ask(question, PromptIcon::Question, PromptButtons::YesNoCancel)) {
        case PromptAnswer::Yes:
            return SaveScript();
        case PromptAnswer::No:
            return true;
        default:
            return false;
    }
}

bool ScriptConsole::Load() {
    if (Running() || !SettleChanges()) {
        return false;
    }
    const std::filesystem::path file = context_.ui->ChooseOpenFile(ConsoleFileRequest(kScriptOpenFilter, fileName_));
    if (file.empty()) {
        return false;
    }
    std::string text;
    try {
        text = LoadTextFile(file).utf8;
    } catch (const EFileError& error) {
        context_.prompt.ShowError(error.what());
        return false;
    }
    // The text and the file name are set before the flag is cleared: a TextChanged raised while
    // the view takes the text is undone, and StateChanged finds the new caption.
    view_.SetScriptText(ConsoleEditorText(text));
    fileName_ = file;
    SetModified(false);
    return true;
}

bool ScriptConsole::SaveScript() {
    if (fileName_.empty()) {
        std::filesystem::path chosen = context_.ui->ChooseSaveFile(ConsoleFileRequest(kScriptSaveFilter, fileName_));
        if (chosen.empty()) {
            return false;
        }
        fileName_ = std::move(chosen);
    }
    try {
        // The text is first reduced to bare line feeds, so line breaks that the editor returns as
        // CR LF are not given a second CR.
        SaveTextFile(fileName_, ConsoleFileText(ConsoleEditorText(view_.ScriptText())), TextEncoding::Utf8);
    } catch (const EFileError& error) {
        context_.prompt.ShowError(error.what());
        return false;
    }
    SetModified(false);
    return true;
}

// During a run this only requests the stop and refuses; the window has to be closed again once the
// run has ended.
bool ScriptConsole::MayClose() {
    if (Running()) {
        Stop();
        return false;
    }
    return SettleChanges();
}

// The handlers capture this console, which is fine because the log is a local of Run and goes away
// before the call returns.
void ScriptConsole::BindLog(TConsole& log) {
    log.OnWrite = [this](TConsole&, const std::string& text) { view_.AppendLog(cp1250::ToUtf8(text)); };
    log.OnWriteln = [this](TConsole&, const std::string& text) { view_.AppendLog(cp1250::ToUtf8(text) + "\n"); };
    log.OnClear = [this](TConsole&) { view_.ClearLog(); };
    log.OnSaveToFile = [this](TConsole&, const std::string& name) {
        SaveScriptTextFile(ScriptFilePath(name, false, context_.settings),
                           SplitLines(cp1250::FromUtf8(view_.LogText())), false);
    };
}

bool ScriptConsole::Run() {
    if (Running()) {
        return false;
    }
    ConsoleScript script;
    // The text is copied here, so edits made while the script runs do not affect the current run.
    script.text = view_.ScriptText();
    script.name = cp1250::FromUtf8(fileName_.filename().string());
    script.languageId = languageId_;
    script.model = model_;
    script.options.timeLimit = false;
    script.options.stop = std::make_shared<ScriptStopSignal>();
    // Stop is a button of the window: the window takes input while the script runs, whatever it does.
    script.options.pump = context_.processPendingEvents;
    // The log lets user input through, so that Stop can be pressed (the window is modal). Not at
    // every line: a repaint per line would make a long log crawl.
    TConsole log(*context_.dates, ThrottledPump(context_.clock, context_.processPendingEvents, kLogPumpSeconds));
    BindLog(log);

    // Ends the running state on every way out, including an exception such as the one for a
    // missing "Main". Otherwise Running() would stay true, and Run, Load and MayClose would refuse
    // from then on.
    struct RunningState {
        ScriptConsole& console;
        ~RunningState() {
            console.stop_.reset();
            console.view_.StateChanged();
        }
    };
    // Shares the signal with the run's options, so a request made by Stop reaches the running
    // script. It is set before StateChanged so that the view already sees Running() as true.
    stop_ = script.options.stop;
    view_.StateChanged();
    const RunningState running{*this};
    return RunConsoleScript(context_, script, log);
}

void ScriptConsole::Stop() {
    if (stop_) {
        stop_->Request();
    }
}

}  // namespace zentaro
