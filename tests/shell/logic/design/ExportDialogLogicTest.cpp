#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "project/settings/SettingsHive.h"
#include "shell/logic/design/ExportDialogLogic.h"
#include "support/TempFolder.h"
#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

namespace zentaro::testing {
namespace {

std::vector<std::string> FileNames(const ExportJob& job) {
    std::vector<std::string> names;
    for (const ExportFile& f : job.files) {
        names.push_back(f.file.string());
    }
    return names;
}

// A diagram whose bounds end at (1000, 600) on pages (1, 1) and (2, 1) of 750 x 1000 units.
class ExportDialogLogicTest : public ::testing::Test {
protected:
    ExportDialogLogicTest() : logic("/pictures") {
        context.AddShape(new TestBox(context, "a", {100, 100, 1000, 600}));
        logic.Prepare(context);
    }

    TestContext context;
    ExportDialogLogic logic;
};

TEST_F(ExportDialogLogicTest, StartsScaledAtTheBoundsWithTheExportFile) {
    EXPECT_EQ(logic.Options().fileName, "/pictures/export.bmp");
    EXPECT_EQ(logic.Output(), (AreaSize{1000, 600}));
    EXPECT_EQ(logic.PageCount(), 2);
    logic.SetScale(200);
    EXPECT_EQ(logic.Output(), (AreaSize{2000, 1200}));
    logic.SetScale(500);
    EXPECT_EQ(logic.Options().scale, 200);
}

TEST_F(ExportDialogLogicTest, CouplingAndEnabledStates) {
    using S = ExportControlStates;
    struct Step {
        const char* action;
        std::function<void()> run;
        S enabled;
        AreaSize output;
    };
    const std::vector<Step> steps = {
        {"scaled", [] {}, S{.scaleInPercent = true, .scale = true, .file = true}, {1000, 600}},
        {"scale off: uniform stays, width from height",
         [this] { logic.SetScaleInPercent(false); },
         S{.uniform = true, .scaleInPercent = true, .height = true, .file = true},
         {833, 500}},
        {"uniform off: width is the user's",
         [this] { logic.SetUniform(false); },
         S{.uniform = true, .scaleInPercent = true, .height = true, .width = true, .file = true},
         {500, 500}},
        {"a width edit",
         [this] { logic.SetWidth(700); },
         S{.uniform = true, .scaleInPercent = true, .height = true, .width = true, .file = true},
         {700, 500}},
        {"uniform on again: width from height",
         [this] { logic.SetUniform(true); },
         S{.uniform = true, .scaleInPercent = true, .height = true, .file = true},
         {833, 500}},
        {"a width edit under uniform changes nothing",
         [this] { logic.SetWidth(900); },
         S{.uniform = true, .scaleInPercent = true, .height = true, .file = true},
         {833, 500}},
        {"scale on ticks uniform",
         [this] {
             logic.SetUniform(false);
             logic.SetScaleInPercent(true);
         },
         S{.scaleInPercent = true, .scale = true, .file = true},
         {1000, 600}},
        // A page is 750 x 1000: at height 500 the width is 375.
        {"pages untick the scale",
         [this] { logic.SetPages(true); },
         S{.uniform = true, .height = true, .folder = true},
         {375, 500}},
        {"busy", [this] { logic.SetBusy(true); }, S{.run = false}, {375, 500}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        step.run();
        EXPECT_EQ(logic.Enabled(), step.enabled);
        EXPECT_EQ(logic.Output(), step.output);
    }
    EXPECT_TRUE(logic.Options().uniform);
    EXPECT_FALSE(logic.Options().scaleInPercent);
}

TEST_F(ExportDialogLogicTest, TheImageTypeSetsExtensionFilterAndFormat) {
    struct Case {
        int32_t type;
        std::string file;
        int32_t filterIndex;
        std::string extension;
        int bits;
    };
    // The formats start at 8 bits for BMP and 16 bits for JPEG and PNG.
    const std::vector<Case> cases = {{1, "/pictures/export.jpg", 2, "jpg", 16},
                                     {2, "/pictures/export.png", 3, "png", 16},
                                     {0, "/pictures/export.bmp", 1, "bmp", 8}};
    for (const Case& c : cases) {
        logic.SetImageType(c.type);
        EXPECT_EQ(logic.Options().fileName, c.file);
        EXPECT_EQ(logic.FilterIndex(), c.filterIndex);
        EXPECT_EQ(logic.DefaultExtension(), c.extension);
        EXPECT_EQ(logic.Bits(), c.bits);
    }
    // With "&Pages" the file edit is not used and keeps its name.
    logic.SetPages(true);
    logic.SetImageType(2);
    EXPECT_EQ(logic.Options().fileName, "/pictures/export.bmp");
    logic.SetFormat(ImageType::Png, 5);
    EXPECT_EQ(logic.Job().format.bits, 32);
}

TEST_F(ExportDialogLogicTest, JobsByPagesOrIntoTheFile) {
    TestContext wide;
    // Columns 1 to 3, rows 1 to 2.
    wide.AddShape(new TestBox(wide, "a", {100, 100, 200, 200}));
    wide.AddShape(new TestBox(wide, "b", {1600, 1200, 1700, 1300}));
    ExportDialogLogic pages("/out");
    pages.SetPages(true);
    pages.Prepare(wide);
    const ExportJob job = pages.Job();
    EXPECT_EQ(FileNames(job),
              (std::vector<std::string>{"/out/pict_1_1.bmp", "/out/pict_2_1.bmp", "/out/pict_3_1.bmp",
                                        "/out/pict_1_2.bmp", "/out/pict_2_2.bmp", "/out/pict_3_2.bmp"}));
    EXPECT_EQ(job.source, (AreaSize{750, 1000}));

    // Without pages: the file edit's name unchanged, on the range's first page.
    TestContext later;
    later.AddShape(new TestBox(later, "a", {800, 1100, 900, 1200}));
    ExportDialogLogic single("/out");
    single.SetFileName("/elsewhere/picture.data");
    single.Prepare(later);
    const ExportJob one = single.Job();
    EXPECT_EQ(FileNames(one), std::vector<std::string>{"/elsewhere/picture.data"});
    EXPECT_EQ(one.files[0].page, (PageCode{2, 2}));
    EXPECT_EQ(one.source, (AreaSize{990, 1320}));

    // An empty diagram has one page.
    TestContext empty;
    ExportDialogLogic nothing("/out");
    nothing.SetPages(true);
    nothing.Prepare(empty);
    EXPECT_EQ(FileNames(nothing.Job()), std::vector<std::string>{"/out/pict_1_1.bmp"});
}

TEST_F(ExportDialogLogicTest, StoredOptionsComeBackWithTheCouplingApplied) {
    TempFolder folder;
    SettingsHive hive(folder / "user.ini");
    logic.SetImageType(2);
    logic.SetFormat(ImageType::Png, 4);
    logic.SetColor(false);
    logic.SetScaleInPercent(false);
    logic.SetHeight(321);
    logic.SetFolder("/exports");
    FormStorage storage(hive, kExportFormSection);
    ASSERT_TRUE(storage.Write(logic.Stored()));

    ExportDialogLogic restored("/pictures");
    restored.Restore(storage);
    restored.Prepare(context);
    EXPECT_EQ(restored.Options().imageType, 2);
    EXPECT_EQ(restored.Bits(), 24);
    EXPECT_FALSE(restored.Options().color);
    EXPECT_EQ(restored.Options().folder, "/exports");
    EXPECT_EQ(restored.Options().fileName, "/pictures/export.png");
    EXPECT_EQ(restored.Output(), (AreaSize{535, 321}));

    // Both boxes ticked in the store: "&Pages" wins.
    ASSERT_TRUE(storage.Write({{"ch_pages", "1"}, {"ch_output", "1"}, {"ch_proporce", "0"}}));
    ExportDialogLogic both("/pictures");
    both.Restore(storage);
    both.Prepare(context);
    EXPECT_TRUE(both.Options().pages);
    EXPECT_FALSE(both.Options().scaleInPercent);
    EXPECT_EQ(both.Output(), (AreaSize{500, 321}));
}

// Without a "bitmaps" folder the pictures go to the model's folder (an unsaved model's to the files
// folder or home), never to the process's working folder: names without a folder lie there too.
TEST_F(ExportDialogLogicTest, PicturesGoToTheModelsFolderUnlessTheSettingsNameOne) {
    TempFolder files;
    EXPECT_EQ(ExportDialogLogic::DefaultFolder("/models/sales.dm2", files.Path(), "/home/u"), "/models");
    EXPECT_EQ(ExportDialogLogic::DefaultFolder("", files.Path(), "/home/u"), files.Path());
    EXPECT_EQ(ExportDialogLogic::DefaultFolder("", files / "gone", files.Path()), files.Path());

    struct Case {
        const char* bitmaps;
        std::function<void(ExportDialogLogic&)> choose;
        std::vector<std::string> files;
    };
    const std::vector<Case> cases = {
        {"", [](ExportDialogLogic&) {}, {"/models/export.bmp"}},
        {"/pictures", [](ExportDialogLogic&) {}, {"/pictures/export.bmp"}},
        {"", [](ExportDialogLogic& l) { l.SetFileName("diagram.png"); }, {"/models/diagram.png"}},
        {"pictures", [](ExportDialogLogic&) {}, {"/models/pictures/export.bmp"}},
        {"", [](ExportDialogLogic& l) { l.SetPages(true); }, {"/models/pict_1_1.bmp", "/models/pict_2_1.bmp"}},
        {"",
         [](ExportDialogLogic& l) {
             l.SetPages(true);
             l.SetFolder("sub");
         },
         {"/models/sub/pict_1_1.bmp", "/models/sub/pict_2_1.bmp"}},
    };
    for (const Case& c : cases) {
        ExportDialogLogic l(c.bitmaps, "/models");
        l.Prepare(context);
        c.choose(l);
        EXPECT_EQ(FileNames(l.Job()), c.files) << c.bitmaps;
    }

    ExportDialogLogic one("", "/models");
    one.Prepare(context);
    EXPECT_EQ(ExportDialogLogic::WrittenText(one.Job()), "Exported to /models/export.bmp");
    one.SetPages(true);
    EXPECT_EQ(ExportDialogLogic::WrittenText(one.Job()), "2 pictures exported to /models");
}

}  // namespace
}  // namespace zentaro::testing
