#pragma once

#include <unistd.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "model/common/Guid.h"
#include "model/common/SystemClock.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/ProgramServices.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "shell/program/ProgramScripting.h"
#include "shell/program/WindowScripting.h"
#include "support/ServiceFakes.h"

namespace zentaro::bench {

// Made once and never destroyed: Qt's objects outlive the benchmarks.
inline QApplication& App() {
    static int argc = 1;
    static char name[] = "zentaro-bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        setenv("ZENTARO_SOURCE_DIR", ZENTARO_SOURCE_ROOT, 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// A folder of this process's own: runs side by side must not remove each other's files. It goes at
// the exit, before the path itself does (the removal is registered after the path is made).
inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path f =
            std::filesystem::temp_directory_path() / ("zentaro-bench-program-" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    static const int removal = std::atexit([] { std::filesystem::remove_all(folder); });
    (void)removal;
    return folder;
}

// Runs what Qt has queued, deferred deletions included.
inline void RunEvents() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Closes a model window of the main window without asking, as after a save.
inline void CloseModelWindow(IDesignWindow& design) {
    design.Project().SetModified(false);
    QWidget* frame = design.Widget()->parentWidget();
    (qobject_cast<QMdiSubWindow*>(frame) != nullptr ? frame : design.Widget())->close();
    RunEvents();
}

// The program as main() makes it, on the offscreen platform, fresh settings and the shipped data:
// the program-wide object, the scripting set-up, the main window shown and what scripts reach of
// it. Prompts are answered Ok and recorded; no tip of the day and no gallery window.
struct Program {
    Program() {
        App();
        global = CreateGlobal(
            // ZENTARO_SOURCE_DIR (App() sets it to this checkout unless given) names the data's checkout.
            ConfigLocations::Under(Folder() / "config",
                                   std::filesystem::path(std::getenv("ZENTARO_SOURCE_DIR")) / "data"),
            GlobalServices{prompt, DefaultGuidGenerator(), clock, dates, rng});
        global->ProcessPendingEvents = [] { QCoreApplication::processEvents(); };
        global->Settings.TipOfTheDay = false;
        global->Settings.GalleryVisible = false;
        scripting = std::make_unique<ProgramScripting>(*global, prompt, dates, clock);
        window = std::make_unique<Tf_mdimain>(*global, Tf_mdimain::Options{{}, false});
        windowScripting = std::make_unique<WindowScripting>(scripting->Context(), *global, *window);
        window->resize(1280, 900);
        window->show();
        RunEvents();
    }
    ~Program() {
        windowScripting.reset();
        window.reset();
        RunEvents();
    }

    testing::FakeUiPrompt prompt;
    SystemClock clock;
    QtDateFormatter dates;
    SeededRng rng;
    std::unique_ptr<TGlobal> global;
    std::unique_ptr<ProgramScripting> scripting;
    std::unique_ptr<Tf_mdimain> window;
    std::unique_ptr<WindowScripting> windowScripting;
};

// One for the process, never destroyed: Qt's objects outlive the benchmarks.
inline Program& TheProgram() {
    static Program* program = new Program;
    return *program;
}

}  // namespace zentaro::bench
