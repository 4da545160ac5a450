#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>

#include "project/projekt/TProjekt.h"
#include "scripting/host/ScriptUi.h"
#include "scripting/host/ScriptingContext.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "shell/program/ProgramScripting.h"
#include "shell/program/WindowScripting.h"

// The program's script choosers over a real main window (offscreen).
namespace zentaro {
namespace {

namespace fs = std::filesystem;

class ScriptChooserTest : public testing::MainWindowFixture {
protected:
    // The folder the save chooser shows first when the script names none; the chooser is cancelled.
    fs::path SaveChooserFolder() {
        fs::path shown;
        QTimer::singleShot(0, [&shown] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->directory().absolutePath().toStdString();
            dialog->reject();
        });
        EXPECT_TRUE(scripting.Context().ui->ChooseSaveFile({}).empty());
        return shown;
    }

    ProgramScripting scripting{*global, prompt, dates, clock};
};

// A template's save chooser (an altering script's "Save as") starts beside the active model's
// file; a model never saved starts in the program's files folder.
TEST_F(ScriptChooserTest, ASaveChooserStartsInTheActiveModelsFolder) {
    const fs::path files = root / "files";
    fs::create_directories(files);
    global->Settings.files = files.string();
    const fs::path models = root / "models";
    fs::create_directories(models);
    fs::copy_file(SampleCopy("model.dm2"), models / "model.dm2");

    Tf_mdimain window(*global, Tf_mdimain::Options{{}, false});
    WindowScripting windowScripting(scripting.Context(), *global, window);
    window.show();
    IDesignWindow* design = window.OpenFile((models / "model.dm2").string());
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(SaveChooserFolder(), fs::canonical(models));

    design->Project().FileName.clear();
    EXPECT_EQ(SaveChooserFolder(), fs::canonical(files));
    design->Project().SetModified(false);
}

}  // namespace
}  // namespace zentaro
