#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zentaro {

struct ScriptingContext;
class ScriptConsoleView;
class ScriptStopSignal;
class TConsole;
class TListScriptLang;
class TProjekt;

inline constexpr const char* kScriptConsoleCaption = "Script console";
// The question before changes are dropped, with the script's file (%s), or without one yet.
inline constexpr const char* kSaveScriptFileQuestion = "Save the changes to %s?";
inline constexpr const char* kSaveNewScriptQuestion = "Save the script to a file?";
// The choosers' filters in the scripts' form ("description|mask;mask|...").
inline constexpr const char* kScriptOpenFilter =
    "JScript files (*.js)|*.js|VBScript fiels (*.vbs)|*.vbs|Perl Script files (*.pl)|*.pl|"
    "All scripting languages|*.js;*.vbs;*.pl|All files (*.*)|*.*";
inline constexpr const char* kScriptSaveFilter =
    "JScript file (*.js)|*.js|VBScript file (*.vbs)|*.vbs|Perl Script file (*.pl)|*.pl|"
    "Any scripting language|*.js;*.vbs;*.pl|Any file (*.*)|*.*";

// An entry of the console's language box: image 0 for JScript, 1 for VBScript, 2 for language 3,
// 3 for any other.
struct ConsoleLanguage {
    std::string name;
    int32_t id = 0;
    int image = 0;
};
std::vector<ConsoleLanguage> ConsoleLanguages(const TListScriptLang& languages);

// The decisions of the script console: its file, the modified flag, loading, saving, closing and
// the runs of the editor's text with the log going to the window's log page. The context must
// have its date texts and choosers.
class ScriptConsole {
public:
    // model: the active model, or none.
    ScriptConsole(ScriptingContext& context, ScriptConsoleView& view, TProjekt* model);
    ~ScriptConsole();
    ScriptConsole(const ScriptConsole&) = delete;
    ScriptConsole& operator=(const ScriptConsole&) = delete;

    const std::filesystem::path& FileName() const { return fileName_; }
    bool Modified() const { return modified_; }
    bool Running() const { return stop_ != nullptr; }
    // The window's title (UTF-8): what it is, and the file once there is one.
    std::string Caption() const;
    int32_t LanguageId() const { return languageId_; }

    // The user changed the text, or chose a language: either marks the text modified.
    void TextChanged();
    void ChooseLanguage(int32_t id);

    // Replaces the text by a file's (UTF-8 or Windows-1250), after asking to save changes. False
    // when nothing was loaded; a file that cannot be read is reported and the text stays.
    bool Load();
    // Writes the text as UTF-8 to the file, asking a name the first time. False when cancelled or
    // the write failed (reported); the text then stays modified.
    bool SaveScript();
    // Whether the window may close: changes ask whether to save them, naming the file (Yes saves, No
    // drops them, Cancel stays). A running script is asked to stop and the window stays.
    bool MayClose();

    // Runs the text's global code and "Main" on the model. False when the language has no engine
    // (the host has told the user) or a run is going on; a missing "Main" raises EScriptingError.
    bool Run();
    // Ends the running script at its next step.
    void Stop();

private:
    // Yes/No/Cancel on changes: false when the user keeps them unsaved by Cancel or a failed save.
    bool SettleChanges();
    void BindLog(TConsole& log);
    void SetModified(bool modified);

    ScriptingContext& context_;
    ScriptConsoleView& view_;
    TProjekt* model_;
    std::filesystem::path fileName_;
    bool modified_ = false;
    int32_t languageId_ = 0;
    std::shared_ptr<ScriptStopSignal> stop_;
};

}  // namespace zentaro
