#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scripting/objects/TConsole.h"
#include "scripting/objects/TVariables.h"
#include "scripting/objects/TZNAO_Translator.h"

namespace zentaro {

struct ScriptingContext;
class ExecScriptView;
class ScriptObjects;
class ScriptStopSignal;
class TProjekt;
class TTemplate;
class TTemplateList;
class TZNAO;

inline constexpr const char* kAbortRunQuestion = "Executing script !!!\r\nAbort executing process ?";

// A language of the language box: its name and its three-letter code.
using ExecScriptLanguage = std::pair<std::string, std::string>;

// The template lists a dialog walks, in its order: with a model its templates and those of its
// custom and built-in database definitions, then the user's and the built-in system templates.
std::vector<const TTemplateList*> ExecScriptTemplateSources(const ScriptingContext& context, TProjekt* model);

// The decisions of the dialogs that run script templates: which templates and language versions
// they offer, the variables' definition pass, the runs with their log, the enabled states and the
// close during a run. Derived dialogs choose the templates and add objects through the hooks;
// Init runs the opening steps once the derived object is complete.
class ExecScript {
public:
    struct Setup {
        ScriptingContext& context;
        ExecScriptView& view;
        TProjekt* model = nullptr;  // the active model, or none
        std::vector<const TTemplateList*> sources;
        std::vector<ExecScriptLanguage> languages;
        std::string defaultLanguage;
    };

    explicit ExecScript(Setup setup);
    virtual ~ExecScript();
    ExecScript(const ExecScript&) = delete;
    ExecScript& operator=(const ExecScript&) = delete;

    // The opening steps: the "ExportImage" object of the active diagram, then FillTemplates.
    void Init();

    void FillTemplates();
    void FillLanguages();
    // The user chose an entry of the template box, or of the language box (-1: none).
    void ChooseTemplate(int entry);
    void ChooseLanguage(int item);
    // The Run button: false when nothing ran (no version, a run going on, no engine).
    bool Run();
    // Whether the window may close now. During a run Yes stops the script and the window closes
    // once the run has returned; No and Cancel let it go on.
    bool MayClose();
    // Selects the entry of the remembered template's name, if any.
    void RestoreLastTemplate();

    const std::vector<std::string>& TemplateCaptions() const { return captions_; }
    const std::vector<std::string>& LanguageNames() const { return languageNames_; }
    int SelectedTemplate() const { return entry_; }
    int SelectedLanguage() const { return languageItem_; }
    TTemplate* CurrentTemplate() const { return current_; }
    bool Running() const { return stop_ != nullptr; }
    bool TemplatesEnabled() const { return templatesEnabled_; }
    bool LanguagesEnabled() const { return languagesEnabled_; }
    virtual bool RunEnabled() const { return runEnabled_; }
    bool ExitEnabled() const { return exitEnabled_; }

    std::string EntryFunction = "Main";
    std::string LastTemplate;
    TVariables& Variables() { return *variables_; }
    TZNAO_Translator& Translator() { return *translator_; }

protected:
    virtual void UpdateControls();
    virtual void PrepareRun(bool definition);
    virtual bool AcceptTemplate(const TTemplate& candidate) = 0;
    virtual void RegisterScriptObjects(ScriptObjects& objects);
    virtual void TemplateChanged();
    virtual void RunWithoutScript() = 0;
    // Whether Run must not start now (the dialog has told the user why).
    virtual bool RunRefused() { return false; }

    // The question a close during a run asks.
    virtual const char* AbortQuestion() const { return kAbortRunQuestion; }
    // An object the dialog made for its runs ("TextStream" ...), or none.
    TZNAO* Owned(std::string_view name) const;

    // One pass of the current template: false when no engine ran it.
    bool RunTemplateScript(bool definition, const std::string& functionName);

    ScriptingContext& Context() const { return context_; }
    ExecScriptView& View() const { return view_; }
    TProjekt* Model() const { return model_; }
    // The template lists the dialog walks, in their order.
    const std::vector<const TTemplateList*>& Sources() const { return sources_; }

private:
    struct Entry {
        std::string caption;
        TTemplate* shown;
    };
    void BindLog();
    // Another template starts with a new "Schema": nothing one script set stays for the next.
    void RenewSchema();

    ScriptingContext& context_;
    ExecScriptView& view_;
    TProjekt* model_;
    std::vector<const TTemplateList*> sources_;
    std::vector<ExecScriptLanguage> languages_;
    std::string defaultLanguage_;

    std::unique_ptr<TVariables> variables_;
    std::unique_ptr<TZNAO_Translator> translator_;
    std::unique_ptr<TConsole> log_;
    std::vector<std::pair<std::string, std::unique_ptr<TZNAO>>> owned_;  // by name, in naming order

    std::vector<Entry> entries_;
    std::vector<std::string> captions_;
    std::vector<TTemplate*> versions_;
    std::vector<std::string> languageNames_;
    int entry_ = -1;
    int languageItem_ = -1;
    TTemplate* current_ = nullptr;
    std::shared_ptr<ScriptStopSignal> stop_;
    bool closeAfterRun_ = false;
    bool logBound_ = false;
    bool templatesEnabled_ = false;
    bool languagesEnabled_ = false;
    bool runEnabled_ = false;
    bool exitEnabled_ = true;
};

}  // namespace zentaro
