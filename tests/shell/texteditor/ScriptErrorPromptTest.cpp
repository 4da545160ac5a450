#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "model/common/PromptStandIn.h"
#include "model/common/QuietPrompt.h"
#include "project/settings/GlobalSettings.h"
#include "project/settings/TListScriptLang.h"
#include "scripting/host/TScriptEngine.h"
#include "shell/common/MessageBoxPrompt.h"
#include "support/qt/QtApplication.h"

namespace zentaro::testing {
namespace {

// During an automation client's call the program's prompt hands a script's error box to the quiet
// stand-in, which keeps the message.
TEST(ScriptErrorPrompt, UnderTheQuietStandInAScriptErrorShowsNoBox) {
    MessageBoxPrompt boxes;
    TListScriptLang languages{"/nonexistent/ScriptList.ini"};
    SteadyScriptClock clock;
    GlobalSettings settings;
    ScriptingContext context{boxes, languages, clock, settings, [] {}};
    QObject scope;
    bool boxShown = false;
    // Would fire inside a box's own event loop and close it, so a failure cannot hang the test.
    QTimer::singleShot(0, &scope, [&boxShown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            boxShown = true;
            modal->close();
        }
    });

    QuietPrompt quiet;
    EXPECT_TRUE(boxes.CanAnswer());
    {
        const PromptStandIn standIn(quiet);
        EXPECT_FALSE(boxes.CanAnswer()) << "nobody answers a question";
        TScriptEngine engine(context, "JScript");
        EXPECT_FALSE(engine.LoadScript("\nthrow new Error('broken');"));
        TScriptEngine unknown(context, "VBScript");
    }
    // Gives the timer its turn when no box has run an event loop.
    QCoreApplication::processEvents();
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(quiet.Messages(),
              (std::vector<std::string>{"Source: JScript runtime error\r\nDescription: broken\r\nLine 2",
                                        "Scriping language VBScript is not supported."}));
}

}  // namespace
}  // namespace zentaro::testing
