#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scripting/dialogs/ExecScript.h"
#include "scripting/dialogs/ExecScriptView.h"
#include "scripting/host/TemplateFixture.h"
#include "scripting/objects/ObjectsFixture.h"

namespace zentaro::testing {

// Records what the template dialogs' decisions show.
class FakeExecScriptView : public ExecScriptView {
public:
    void SetTemplateItems(const std::vector<std::string>& captions, int chosen) override {
        templates = captions;
        selectedTemplate = chosen;
    }
    void SetLanguageItems(const std::vector<std::string>& names, int chosen) override {
        languages = names;
        selectedLanguage = chosen;
    }
    void ShowProperties(const TTemplate* shown) override { properties = shown != nullptr ? shown->NAME : ""; }
    void BuildVariableControls() override { ++builds; }
    void ReadVariableValues() override {
        ++reads;
        if (onRead) {
            onRead();
        }
    }
    void ShowPage(Page shown) override { page = shown; }
    void AppendLogLine(const std::string& text) override {
        log.push_back(text);
        if (onLog) {
            onLog();
        }
    }
    void ClearLog() override { log.clear(); }
    void StateChanged() override {
        if (onState) {
            onState();
        }
    }
    void CloseLater() override { ++closes; }

    std::vector<std::string> templates;
    std::vector<std::string> languages;
    int selectedTemplate = -2;
    int selectedLanguage = -2;
    std::string properties = "<unset>";
    int builds = 0;
    int reads = 0;
    Page page = Page::Properties;
    std::vector<std::string> log;
    int closes = 0;
    std::function<void()> onRead;
    std::function<void()> onState;
    std::function<void()> onLog;
};

inline const std::vector<ExecScriptLanguage> kExecScriptLanguages = {
    {"Language independent", "---"}, {"Czech", "CSY"}, {"English", "ENU"}, {"German", "DEU"}};

// A report run's log without the lines in which the dialog says what the run wrote.
inline std::vector<std::string> TemplateLog(const std::vector<std::string>& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log) {
        if (line.rfind("The report was written to ", 0) != 0 &&
            line.rfind("The report template wrote nothing", 0) != 0 &&
            line.find(" more files were written to ") == std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Template dialogs on a test model: script templates with captions and languages, a recording view.
struct ExecScriptFixture : TemplateFixture {
    ExecScriptFixture() {
        context.ui = &ui;
        context.dates = &dates;
        settings.defaultlanguage = "DEU";
    }
    TTemplate& Script(TTemplateList& list, uint8_t level, const std::string& name, const std::string& caption,
                      const std::string& language, const std::string& text = "") {
        TTemplate& t = Add(list, level, name, text, language);
        t.CAPTION = caption;
        t.MAINSCRIPT = true;
        return t;
    }
    TTemplate& Global(const std::string& name, const std::string& caption, const std::string& language = "---",
                      const std::string& text = "") {
        return Script(p.global.Definitions().TypeSets.SystemTemplates, TTemplate::kSystem, name, caption, language,
                      text);
    }
    ExecScript::Setup SetupFor(bool withModel) {
        TProjekt* model = withModel ? &p.model : nullptr;
        return {context,
                view,
                model,
                ExecScriptTemplateSources(context, model),
                kExecScriptLanguages,
                settings.defaultlanguage};
    }

    FakeScriptUi ui;
    FakeDateFormatter dates;
    FakeExecScriptView view;
};

}  // namespace zentaro::testing
