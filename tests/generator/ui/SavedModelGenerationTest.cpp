/*
 * Builds a model, saves it, generates its script once through the benchmark's run and once through
 * the main window's dialog, and compares the bytes of the two files. Both runs get the same
 * generator from one ProgramScripting object, so a difference has to come from the way each one
 * loads or starts the job.
 */
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RealShapedModel.h"
#include "SavedModelGeneration.h"
#include "generator/ui/Tf_template.h"
#include "project/modelfile/ModelFile.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "shell/program/ProgramScripting.h"
#include "support/generator/FakeGeneratorHost.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are on disk; a text read on Windows would turn CRLF into LF
// and hide a difference. A file that cannot be opened gives an empty string.
std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class SavedModelGenerationTest : public testing::MainWindowFixture {
protected:
    // DesignDialogs() outlives the fixture, so it is emptied here to keep the dialog installed by
    // this test out of the next one.
    ~SavedModelGenerationTest() override { DesignDialogs() = DesignEntries(); }
};

// The generation benchmark measures what a user gets: its run on a saved model writes byte for byte
// the script that F9 in the main window writes for the same file.
TEST_F(SavedModelGenerationTest, TheBenchmarksRunWritesTheScriptOfGenerateScriptOnTheSameFile) {
    ProgramScripting scripting(*global, prompt, dates, clock);
    InstallScriptGenerationDialog(*global, {scripting.Generator(), {}});
    Tf_mdimain window(*global, Tf_mdimain::Options{{}, false});
    window.show();
    const fs::path file = root / "model.dm2";
    {
        // The built model ends with this block, so both runs have to start from the saved file.
        TProjekt built(*global);
        built.SetDatabase(bench::kPostgresId);
        ModelDocument::AdoptBuiltModel(built, window.Environment());
        bench::BuildRealShapedModel(built, 12);
        ASSERT_TRUE(SaveModelToFile(built, file));
    }

    std::string benchScript;
    fs::path benchFile;
    {
        testing::FakeGeneratorHost host;
        bench::SavedModelGeneration run(*global, scripting.Generator(), file, "bench.sql", host);
        ASSERT_EQ(run.Job().Generate(), ScriptGenerationJob::Outcome::Written) << host.log.written;
        benchFile = run.Job().WrittenFile();
        benchScript = FileBytes(benchFile);
    }

    ASSERT_NE(window.OpenFile(file.string()), nullptr);
    window.UpdateCommands();
    fs::path programFile;
    // The dialog is modal and holds trigger() until it closes. The timer is therefore queued first
    // and fires inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Tf_template*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->GenerateButton(), Qt::LeftButton);
        programFile = dialog->Job().WrittenFile();
        dialog->reject();
    });
    window.Action(Command::BtnGenerateScript)->trigger();
    ASSERT_FALSE(programFile.empty());
    EXPECT_NE(programFile, benchFile);
    const std::string programScript = FileBytes(programFile);
    // Two scripts without content would also be equal; this text shows that relations were really
    // generated.
    EXPECT_NE(programScript.find("ON DELETE CASCADE"), std::string::npos);
    EXPECT_EQ(benchScript, programScript);
    EXPECT_TRUE(prompt.shown.empty());
}

}  // namespace
}  // namespace zentaro
