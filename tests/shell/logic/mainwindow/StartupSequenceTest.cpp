/*
 * Checks the order of the program's first tick and of its closing by comparing logs. A recording
 * object stands in for the program's steps and others for the windows. All of them append to one
 * list, so a step that is missing, repeated or out of place changes the comparison. Options, the
 * answers of the windows and the definitions flag are set before the run, and the expected log
 * then spells out the whole sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/logic/mainwindow/StartupSequence.h"

namespace zentaro {
namespace {

// Records every step in the order it ran.
class RecordingSteps : public StartupSteps {
public:
    // This question leaves no entry, so the logs list actions only.
    bool DefinitionLoadFailed() const override { return definitionsMissing; }
    void OpenSettings() override { log.push_back("settings"); }
    void Quit() override { log.push_back("quit"); }
    void ShowTipOfTheDay() override { log.push_back("tip"); }
    void CreateGallery() override { log.push_back("gallery"); }
    // The returned files have to reach HandleCommandLine, which logs how many it was given.
    std::vector<std::string> RestoreDesktop() override {
        log.push_back("desktop");
        return desktopFiles;
    }
    void HandleCommandLine(const std::vector<std::string>& files) override {
        log.push_back("command line " + std::to_string(files.size()));
    }
    void RunStartScripts() override { log.push_back("scripts"); }
    void UpdateCommands() override { log.push_back("commands"); }
    void ProcessPendingEvents() override { log.push_back("events"); }
    void SaveDesktop() override { log.push_back("save desktop"); }

    bool definitionsMissing = false;
    std::vector<std::string> desktopFiles{"a.dm2", "b.dm2"};
    std::vector<std::string> log;
};

// A window whose answer to the closing question is fixed beforehand. It logs the question and the
// closing separately, so a test can see that a window was asked but left open.
class RecordingWindow : public ClosingWindow {
public:
    RecordingWindow(std::string name, std::vector<std::string>& log, bool agrees)
        : name_(std::move(name)), log_(log), agrees_(agrees) {}
    bool QueryClose() override {
        log_.push_back("ask " + name_);
        return agrees_;
    }
    void CloseNow() override { log_.push_back("close " + name_); }

private:
    std::string name_;
    // Refers to the log of the steps, so questions, closings and program steps interleave in one
    // list. That log must outlive the window, which is why the tests declare the steps first.
    std::vector<std::string>& log_;
    bool agrees_;
};

using Log = std::vector<std::string>;

TEST(FirstTick, RunsTheStepsInOrder) {
    RecordingSteps steps;
    RunFirstTick(steps, {.tipOfTheDay = true, .galleryVisible = true, .saveDesktop = true, .startEventEnabled = true});
    EXPECT_EQ(steps.log, (Log{"tip", "gallery", "desktop", "command line 2", "scripts", "commands"}));
}

TEST(FirstTick, SkipsWhatTheSettingsSwitchOffAndAnAutomationStartShowsNoWindow) {
    const struct {
        StartupOptions options;
        Log steps;
    } cases[] = {
        {{}, {"command line 0", "commands"}},
        {{.tipOfTheDay = true}, {"tip", "command line 0", "commands"}},
        {{.galleryVisible = true}, {"gallery", "command line 0", "commands"}},
        // A client starts the program hidden: neither the tip nor the gallery appears, the rest goes on.
        {{.tipOfTheDay = true, .galleryVisible = true, .startedByAutomation = true, .startEventEnabled = true},
         {"command line 0", "scripts", "commands"}},
    };
    // Options left out of a case are off. None of these cases restores the desktop, so the command
    // line is handled with 0 files, but it is handled every time, as is the update of the
    // commands.
    for (const auto& c : cases) {
        RecordingSteps steps;
        RunFirstTick(steps, c.options);
        EXPECT_EQ(steps.log, c.steps);
    }
}

TEST(FirstTick, MissingDefinitionsOpenTheSettingsAndEndBeforeAnyOtherWindow) {
    RecordingSteps steps;
    steps.definitionsMissing = true;
    RunFirstTick(steps, {.tipOfTheDay = true, .galleryVisible = true, .saveDesktop = true, .startEventEnabled = true});
    // All options are on, yet nothing may follow "quit", not even the command line.
    EXPECT_EQ(steps.log, (Log{"settings", "quit"}));
}

TEST(CloseQuery, AsksEveryWindowOnceAndClosesWhenAllAgree) {
    RecordingSteps steps;
    RecordingWindow version("v", steps.log, true);
    RecordingWindow first("d1", steps.log, true);
    RecordingWindow second("d2", steps.log, true);
    EXPECT_TRUE(RunCloseQuery(steps, {&version}, {&first, &second}, true));
    // The desktop is stored before the diagram windows are asked and while all windows are still
    // open. The first closing comes after the last consent, so a late refusal can still keep
    // everything.
    EXPECT_EQ(steps.log, (Log{"ask v", "events", "save desktop", "ask d1", "ask d2", "close v", "close d1", "close d2",
                              "events"}));
}

TEST(CloseQuery, ARefusalKeepsEveryWindowOpenAndAsksNoOneTwice) {
    RecordingSteps steps;
    RecordingWindow first("d1", steps.log, false);
    RecordingWindow second("d2", steps.log, true);
    EXPECT_FALSE(RunCloseQuery(steps, {}, {&first, &second}, false));
    // The second window is not asked once the first has refused. The final false argument keeps
    // "save desktop" out of the log.
    EXPECT_EQ(steps.log, (Log{"events", "ask d1"}));

    // The same steps serve a second run, so the entries of the first have to go.
    steps.log.clear();
    RecordingWindow third("d3", steps.log, true);
    RecordingWindow fourth("d4", steps.log, false);
    EXPECT_FALSE(RunCloseQuery(steps, {}, {&third, &fourth}, false));
    // The third window had agreed, but the refusal of the fourth keeps it open too: there is no
    // "close d3".
    EXPECT_EQ(steps.log, (Log{"events", "ask d3", "ask d4"}));
}

TEST(CloseQuery, ARefusingVersionWindowStopsBeforeTheDesktopAndTheDiagrams) {
    RecordingSteps steps;
    RecordingWindow version("v", steps.log, false);
    RecordingWindow design("d", steps.log, true);
    EXPECT_FALSE(RunCloseQuery(steps, {&version}, {&design}, true));
    // Saving the desktop was requested, but the refusal comes before the pending events and before
    // the save.
    EXPECT_EQ(steps.log, (Log{"ask v"}));
}

}  // namespace
}  // namespace zentaro
