/*
 * Drives the picture export dialog through its own controls and compares the files it leaves in a
 * temporary pictures folder with the expected names. Most cases build a small diagram in a test
 * context, construct the dialog on it, call Prepare, change controls and click Run; the last one
 * reaches the dialog through the design window's command. Beside the files, the cases check the
 * recorded prompts, the state of the controls, and that settings and diagram are as before once an
 * export ends or fails.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/design/DesignWindow.h"
#include "shell/design/Tf_ExportGraph.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/FolderEntries.h"
#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"
#include "support/shell/AltKeys.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// Sends real key events, so the edit reports the text as typed by a user, which setText would not
// do.
void TypeInto(QLineEdit& edit, const fs::path& text) {
    edit.clear();
    QTest::keyClicks(&edit, QString::fromStdString(text.string()));
}

// Gives each test its own pictures folder and points the setting at it. The member `out` is
// initialized from the base class's `root` before the constructor body runs, so the body can
// already create the folder.
class ExportGraphDialogTest : public MainWindowFixture {
protected:
    ExportGraphDialogTest() {
        fs::create_directories(out);
        global->Settings.bitmaps = out.string();
    }

    // Copies the texts of the prompts recorded so far. Nothing is cleared, so an empty result
    // inside a loop also speaks for the earlier rounds.
    std::vector<std::string> PromptTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : prompt.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    fs::path out = root / "pictures";
};

// Each case gives the boxes of a diagram, the clicks or typing that set the options, and the exact
// folder contents expected afterwards.
TEST_F(ExportGraphDialogTest, ExportsThePagesOrTheWholeDiagramIntoItsFiles) {
    struct Case {
        const char* name;
        std::vector<Rect> boxes;
        std::function<void(Tf_ExportGraph&)> choose;
        std::vector<std::string> files;
    };
    // Page files are named by column, then row, so three columns and two rows run from pict_1_1 to
    // pict_3_2. Without the pages option there is one file, under the name in the file edit:
    // "export.bmp" by default, even for an empty diagram, while a typed name keeps its unusual
    // extension. Button 2 of the image types stands for PNG.
    const std::vector<Case> cases = {
        {"within page 1", {{100, 100, 300, 200}}, [](Tf_ExportGraph& f) { f.PagesBox().click(); }, {"pict_1_1.bmp"}},
        {"three columns, two rows",
         {{100, 100, 300, 200}, {1600, 1200, 1700, 1300}},
         [](Tf_ExportGraph& f) {
             f.PagesBox().click();
             f.ImageTypes().button(2)->click();
         },
         {"pict_1_1.png", "pict_1_2.png", "pict_2_1.png", "pict_2_2.png", "pict_3_1.png", "pict_3_2.png"}},
        {"the file edit's name unchanged",
         {{100, 100, 300, 200}},
         [this](Tf_ExportGraph& f) { TypeInto(f.FileEdit(), out / "diagram.picture"); },
         {"diagram.picture"}},
        {"an empty diagram", {}, [](Tf_ExportGraph&) {}, {"export.bmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, as the comparison below covers the whole folder and leftovers
        // would fail it.
        fs::remove_all(out);
        fs::create_directories(out);
        TestContext context;
        for (const Rect& box : c.boxes) {
            context.AddShape(new TestBox(context, "box", box));
        }
        Tf_ExportGraph form(*global, context);
        form.Prepare();
        c.choose(form);
        form.RunButton().click();
        EXPECT_EQ(FolderEntries(out), c.files);
        EXPECT_TRUE(PromptTexts().empty());
        EXPECT_TRUE(form.PageLabel().text().contains(QString::fromStdString(out.string())))
            << form.PageLabel().text().toStdString();
        // The dialog stays open and usable.
        EXPECT_TRUE(form.RunButton().isEnabled());
        // The export must not leave the context in its printing state, whichever options were
        // chosen.
        EXPECT_FALSE(context.Printing());
    }
}

// With a new configuration the picture goes to the default folder (the model's), not to the
// process's working folder, and the dialog says where it went.
TEST_F(ExportGraphDialogTest, WithoutAPicturesFolderTheModelsFolderTakesThePicture) {
    global->Settings.bitmaps.clear();
    TempFolder working;
    const fs::path before = fs::current_path();
    // A picture saved under a relative name would land in this empty folder, so finding it still
    // empty shows that the full path was used.
    fs::current_path(working.Path());
    TestContext context;
    context.AddShape(new TestBox(context, "box", {100, 100, 300, 200}));
    Tf_ExportGraph form(*global, context, out);
    form.Prepare();
    form.RunButton().click();
    // The current folder belongs to the whole process; it is put back before `working` goes away
    // and before later tests run.
    fs::current_path(before);
    EXPECT_EQ(FolderEntries(out), std::vector<std::string>{"export.bmp"});
    EXPECT_TRUE(FolderEntries(working.Path()).empty());
    EXPECT_EQ(form.PageLabel().text().toStdString(), "Exported to " + (out / "export.bmp").string());
}

// Alt+C moved the focus between Color and Cancel, and never cancelled.
TEST_F(ExportGraphDialogTest, EachAltKeyAnswersOneControl) {
    TestContext context;
    Tf_ExportGraph form(*global, context, out);
    form.Prepare();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // An empty map means that no Alt key was found on more than one control of a page.
    EXPECT_EQ(SharedAltKeysOnEachPage(form), (std::map<std::string, std::vector<std::vector<std::string>>>{}));
}

// The folder and file fields show a path of some depth whole at the dialog's first size.
TEST_F(ExportGraphDialogTest, TheFolderAndFileFieldsShowTheirWholePaths) {
    const fs::path deep = out / "order model" / "version 2";
    fs::create_directories(deep);
    global->Settings.bitmaps = deep.string();
    TestContext context;
    Tf_ExportGraph form(*global, context);
    form.Prepare();
    form.show();
    for (const QLineEdit* edit : {&form.FolderEdit(), &form.FileEdit()}) {
        // An empty text has no width and would pass the comparison below without showing anything.
        ASSERT_FALSE(edit->text().isEmpty());
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        // The style gives the area left for text inside the edit's frame, which is narrower than
        // the widget itself.
        const QRect shown = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
        EXPECT_GE(shown.width(), edit->fontMetrics().horizontalAdvance(edit->text())) << edit->text().toStdString();
    }
}

TEST_F(ExportGraphDialogTest, AMissingFolderIsShownAndEverythingComesBack) {
    WriteFile(out / "pict_1_1.bmp", "earlier");
    TestContext context;
    context.AddShape(new TestBox(context, "box", {100, 100, 300, 200}));
    // Unequal extents and the color setting turned off are values that an export could disturb;
    // the checks at the end want exactly these back after the failure.
    context.SetWindowExtent(100, 100);
    context.SetViewportExtent(125, 125);
    global->Settings.printcolor = false;
    Tf_ExportGraph form(*global, context);
    form.Prepare();
    form.PagesBox().click();
    TypeInto(form.FolderEdit(), out / "missing");
    form.RunButton().click();
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(PromptTexts().size(), 1u);
    EXPECT_NE(PromptTexts()[0].find("does not exist"), std::string::npos) << PromptTexts()[0];
    EXPECT_EQ(FolderEntries(out), std::vector<std::string>{"pict_1_1.bmp"});
    EXPECT_FALSE(global->Settings.printcolor);
    EXPECT_FALSE(context.Printing());
    EXPECT_EQ(context.WindowExtentX(), 100);
    EXPECT_EQ(context.ViewportExtentX(), 125);
    EXPECT_TRUE(form.RunButton().isEnabled());
    EXPECT_TRUE(form.FolderEdit().isEnabled());
    // The file edit stays disabled because the pages option is still on, and page files get their
    // names from their column and row.
    EXPECT_FALSE(form.FileEdit().isEnabled());
}

TEST_F(ExportGraphDialogTest, ControlsFollowTheOptionsAndComeBackNextTime) {
    TestContext context;
    context.AddShape(new TestBox(context, "box", {100, 100, 1000, 600}));
    {
        Tf_ExportGraph form(*global, context);
        form.Prepare();
        EXPECT_EQ(form.OutputWidth().text(), "1000");
        EXPECT_FALSE(form.HeightEdit().isEnabled());
        // At 200 percent the height of 600 becomes 1200. Later the two clicks let the width be set
        // directly, and 640 then counts, not the 2000 that the scale would give.
        form.ScaleEdit().setValue(200);
        EXPECT_EQ(form.OutputHeight().text(), "1200");
        form.ScaleBox().click();
        form.UniformBox().click();
        EXPECT_TRUE(form.WidthEdit().isEnabled());
        form.WidthEdit().setValue(640);
        EXPECT_EQ(form.OutputWidth().text(), "640");
        form.ImageTypes().button(1)->click();
        EXPECT_TRUE(form.FileEdit().text().endsWith("export.jpg"));
        // Cancel closes the dialog but does not drop the choices: the second dialog must start
        // with JPEG, free proportions and a width of 640, and still hold the scale of 200 that is
        // not in use.
        form.CancelButton().click();
    }
    Tf_ExportGraph again(*global, context);
    again.Prepare();
    EXPECT_TRUE(again.ImageTypes().button(1)->isChecked());
    EXPECT_FALSE(again.UniformBox().isChecked());
    EXPECT_EQ(again.OutputWidth().text(), "640");
    EXPECT_EQ(again.Logic().Options().scale, 200);
}

TEST_F(ExportGraphDialogTest, TheWindowsCommandWritesTheSampleDiagram) {
    Tf_mdimain main(*global, Tf_mdimain::Options{{}, false});
    auto* window = dynamic_cast<DesignWindow*>(main.OpenFile(SampleCopy("sample.dm2")));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->CanRun(DesignAction::ExportToImage));
    AreaSize output;
    // Set up before Run, which opens the dialog modally and returns only after it closes. The
    // callback therefore has to click Cancel itself, and it copies the output size while the
    // dialog still exists.
    OnNextModal([&](QWidget& modal) {
        auto& form = dynamic_cast<Tf_ExportGraph&>(modal);
        // The type comes first, since choosing one changes the extension in the file edit; the
        // typed name then stands as it is.
        form.ImageTypes().button(2)->click();
        TypeInto(form.FileEdit(), out / "sample.png");
        form.RunButton().click();
        output = form.Logic().Output();
        if (const char* shot = std::getenv("ZENTARO_SCREENSHOT")) {
            form.grab().save(QString::fromUtf8(shot));
        }
        form.CancelButton().click();
    });
    window->Run(DesignAction::ExportToImage);
    QImageReader reader(QString::fromStdString((out / "sample.png").string()));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.width(), output.width);
    EXPECT_EQ(image.height(), output.height);
    EXPECT_TRUE(PromptTexts().empty());
    EXPECT_FALSE(window->Controller().Printing());
    // With the variable set, the dialog and the exported picture are saved for viewing; the checks
    // do not depend on it.
    if (const char* shot = std::getenv("ZENTARO_SCREENSHOT")) {
        image.save(QString::fromUtf8(shot) + ".export.png");
    }
}

}  // namespace
}  // namespace zentaro::testing
