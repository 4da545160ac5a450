/*
 * Runs a template as an HTML report and keeps the dialog's report type and style in step with the
 * object that scripts see as "HTML". LoadReportTypes opens the work: it scans the styles, lets the
 * report type scripts declare their types in html_ and lists them in the view. Later choices
 * change css_ and the current type of html_. Generate checks the output path and starts the run,
 * for which PrepareRun hands path and CSS choice to html_. RunWithoutScript saves the generator's
 * text as the file instead.
 */
#include "scripting/reports/HtmlReport.h"

#include "generator/engine/GeneratorHost.h"
#include "generator/job/ScriptText.h"
#include "model/automation/ZNAO_Exception.h"
#include "model/common/Cp1250.h"
#include "model/objects/TTemplate.h"
#include "project/files/TextFile.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/GlobalSettings.h"
#include "scripting/dialogs/ExecScriptView.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/reports/HtmlReportTypes.h"
#include "scripting/reports/TZNAO_HTML.h"
#include "scripting/runner/GeneratorScriptHost.h"
#include "scripting/runner/ScriptObjects.h"

namespace zentaro {

namespace {

// The generator's texts go to the dialog's log page, one line each.
class HtmlGeneratorLog : public GeneratorLog {
public:
    explicit HtmlGeneratorLog(ExecScriptView& view) : view_(view) {}
    void Write(const std::string& text) override { WriteLine(text); }
    void WriteLine(const std::string& text) override {
        // An empty text adds no blank line to the log page.
        if (!text.empty()) {
            view_.AppendLogLine(cp1250::ToUtf8(text));
        }
    }

private:
    ExecScriptView& view_;
};

// Messages of the generator join its other output in the log instead of going through the prompt.
class HtmlGeneratorHost : public GeneratorHost {
public:
    HtmlGeneratorHost(UiPrompt& prompt, ExecScriptView& view) : prompt_(prompt), log_(view) {}
    UiPrompt& Prompt() override { return prompt_; }
    GeneratorLog& Log() override { return log_; }
    void ShowMessage(const std::string& text) override { log_.WriteLine(text); }

private:
    UiPrompt& prompt_;
    HtmlGeneratorLog log_;
};

}  // namespace

// The base is built first because ModelFolder() is called on it for html_. The style root and the
// extra objects are moved out of options one by one, so neither is read from it again.
HtmlReport::HtmlReport(Setup setup, ExecReportView& reportView, HtmlReportView& htmlView, Options options)
    : ExecReport(std::move(setup), reportView),
      htmlView_(htmlView),
      html_(std::make_unique<TZNAO_HTML>(std::move(options.styleRoot), ModelFolder())),
      category_(options.category),
      extraObjects_(std::move(options.extraObjects)) {}

// Defined here, where TZNAO_HTML is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
HtmlReport::~HtmlReport() = default;

bool HtmlReport::AcceptTemplate(const TTemplate& candidate) {
    // A comparison template without a script would be generated on the new model alone.
    const bool runnable = candidate.LANGUAGE != TTemplate::kNoLanguage || category_ == kHtmlReportCategory;
    // With category_ 8 a template without a language is refused; with 3 it passes if it is an
    // enabled main script of category 3.
    return runnable && candidate.MAINSCRIPT && candidate.ENABLED && candidate.CATEGORY == category_;
}

void HtmlReport::RegisterScriptObjects(ScriptObjects& objects) {
    ExecReport::RegisterScriptObjects(objects);
    objects.Name("HTML", html_.get());
    // These are bare pointers, so the objects must outlive the runs that name them.
    for (const auto& [name, object] : extraObjects_) {
        objects.Name(name, object);
    }
}

void HtmlReport::LoadStyles() {
    // Once styles are listed they stay, and with them the user's choice; while there are none,
    // each call scans again, so a folder filled later is still found.
    if (!css_.Styles().empty()) {
        return;
    }
    html_->ScanStyleFolders();
    if (html_->StyleFolders().Empty()) {
        // Without a style there is nothing to link, so CSS is switched off.
        css_.SetCssState(false);
    } else {
        std::vector<std::string> names;
        for (const HtmlStyle& style : html_->StyleFolders().Styles()) {
            names.push_back(cp1250::ToUtf8(style.name));
        }
        css_.SetStyles(std::move(names));
    }
    ShowCss();
}

void HtmlReport::LoadReportTypes() {
    // Also without a definition pass (a template without a script), so that styled types are offered.
    LoadStyles();
    // The scripts declare their types in html_, so they must have run before the types are listed.
    RunReportTypeScripts(Context(), Model(), CollectReportTypeTemplates(Sources()), *html_,
                         [this](const std::string& line) { View().AppendLogLine(line); });
    // Box item n is reportTypes_[n], because the captions are built from this list in the same
    // order. The pointers lead to the types inside html_.
    reportTypes_ = ListedReportTypes(*html_, !html_->StyleFolders().Empty());
    std::vector<std::string> captions;
    for (const THTMLReportTemplate* type : reportTypes_) {
        captions.push_back(cp1250::ToUtf8(type->Caption()));
    }
    reportType_ = reportTypes_.empty() ? -1 : 0;
    html_->SetCurrentReportTemplate(reportTypes_.empty() ? nullptr : reportTypes_.front());
    // Without types css_ keeps the state that LoadStyles left.
    if (!reportTypes_.empty()) {
        css_.SetCssState(reportTypes_.front()->Css());
    }
    htmlView_.ShowReportTypes(captions, reportType_);
    ShowCss();
}

void HtmlReport::ChooseReportType(int item) {
    // A box without a selection gives -1. During a run the choice is ignored, because the script
    // is working with the same html_.
    if (item < 0 || item >= static_cast<int>(reportTypes_.size()) || Running()) {
        return;
    }
    reportType_ = item;
    html_->SetCurrentReportTemplate(reportTypes_[item]);
    css_.SetCssState(reportTypes_[item]->Css());
    ShowCss();
}

void HtmlReport::SetOthers(bool others) {
    css_.SetOthers(others);
    ShowCss();
}

void HtmlReport::ChooseStyle(int index) {
    css_.ChooseStyle(index);
}

// The definition pass needs just the styles; path and CSS choice are handed over for the real run
// alone.
void HtmlReport::PrepareRun(bool definition) {
    ExecReport::PrepareRun(definition);
    if (definition) {
        LoadStyles();
        return;
    }
    // Generate refuses a path that cp1250 cannot hold before it starts the run, so nothing is lost
    // in this conversion there.
    html_->SetFileName(cp1250::FromUtf8(OutputPath().string()));
    html_->SetCss(css_.CssState());
    html_->SetCssName(cp1250::FromUtf8(css_.CssName()));
}

void HtmlReport::RunWithoutScript() {
    const std::filesystem::path output = OutputPath();
    if (Model() == nullptr || output.empty()) {
        return;
    }
    // The scripting struct keeps pointers to scripts and to the context's languages, so these
    // locals must live until the text is generated.
    HtmlGeneratorHost host(Context().prompt, View());
    GeneratorScriptHost scripts(Context());
    const GeneratorScripting scripting{&scripts, &Context().languages, Context().settings.defaultlanguage};
    try {
        // The text is complete before SaveScript is entered; when the generator throws, SaveScript
        // is not called.
        SaveScript(output, GenerateTemplateText(CurrentTemplate()->NAME, *Model(), host, output, scripting));
    } catch (const EFileError& error) {
        // Logged as it is, while the texts of other exceptions are converted from cp1250.
        View().AppendLogLine(error.what());
    } catch (const std::exception& error) {
        View().AppendLogLine(cp1250::ToUtf8(error.what()));
    }
}

// The file name kept in the model is the first argument, empty without a model. A template must be
// chosen, as its name is read without a check.
std::string HtmlReport::DefaultOutputFile() {
    const std::string stored = Model() != nullptr ? cp1250::ToUtf8(Model()->HtmlFileName) : std::string();
    return ProposedReportFile(stored, cp1250::ToUtf8(CurrentTemplate()->NAME), {".htm", ".html"}, ModelFolder());
}

// Returns false without starting a run when there is no output path or when the path cannot be
// kept as model text.
bool HtmlReport::Generate() {
    const std::filesystem::path output = OutputPath();
    if (output.empty()) {
        return false;
    }
    bool lossy = false;
    std::string stored = cp1250::FromUtf8(output.string(), &lossy);
    if (lossy) {
        // The report object and the model keep file names as model text: no silent change.
        View().AppendLogLine(cp1250::ToUtf8(LostCharactersError(stored).what()));
        return false;
    }
    const bool ran = RunInto(output);
    // The model gets the file name whatever RunInto returned, so a failed run is remembered too.
    if (Model() != nullptr) {
        Model()->HtmlFileName = std::move(stored);
    }
    return ran;
}

}  // namespace zentaro
