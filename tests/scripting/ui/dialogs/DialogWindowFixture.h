#pragma once

#include <QApplication>
#include <string>
#include <vector>

#include "model/common/Text.h"
#include "model/objects/TTemplate.h"
#include "project/settings/ExceptionHandler.h"
#include "scripting/host/ScriptingContext.h"
#include "scripting/objects/ObjectsFixture.h"
#include "shell/mainwindow/MainWindowFixture.h"

namespace zentaro::testing {

// The template dialogs' windows with the program's object, a scripting context of fakes and the
// exception handler recording what escapes an event.
class DialogWindowFixture : public MainWindowFixture {
protected:
    DialogWindowFixture() {
        context.definitions = &global->Definitions();
        context.ui = &ui;
        context.dates = &dates;
        CurrentExceptionHandler() = [this](const std::exception& error) { escaped.emplace_back(error.what()); };
    }
    ~DialogWindowFixture() override { CurrentExceptionHandler() = nullptr; }

    TTemplate& Script(const std::string& name, const std::string& text, const std::string& language = "---") {
        TTemplate& t = *global->Definitions().TypeSets.SystemTemplates.AddNew();
        t.NAME = name;
        t.CAPTION = name + " caption";
        t.LEVEL = TTemplate::kSystem;
        t.LANGUAGE = TTemplate::kJScript;
        t.LANGUAGEWIN = language;
        t.MAINSCRIPT = true;
        t.VALUE = SplitLines(text);
        return t;
    }

    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& shown : prompt.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    static void WaitUntilHidden(QWidget& window) {
        for (int i = 0; i < 100 && window.isVisible(); ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    SteadyScriptClock scriptClock;
    FakeScriptUi ui;
    ScriptingContext context{.prompt = prompt,
                             .languages = global->ScriptLanguages,
                             .clock = scriptClock,
                             .settings = global->Settings,
                             .processPendingEvents = [] { QCoreApplication::processEvents(); }};
    std::vector<std::string> escaped;
};

}  // namespace zentaro::testing
