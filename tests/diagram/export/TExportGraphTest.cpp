/*
 * Drives TExportGraph the way a script does, with properties and procedures called by name, and
 * checks the values read back, the files written and the renders recorded. The fixture links the
 * exporter to a context, settings and a fake renderer through a shared target, which one test
 * drops to stand for a closed window. Properties set before a save decide its format and size, so
 * the order of puts and calls inside a test matters. Errors come back in a DispResult and are
 * checked there, not caught as exceptions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "diagram/export/TExportGraph.h"
#include "project/files/TextFile.h"
#include "support/DispatchCalls.h"
#include "support/TempFolder.h"
#include "support/diagram/FakeImageRenderer.h"
#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

uint32_t LittleEndianAt(const std::string& bytes, size_t at) {
    // The top byte is widened to unsigned first, because shifting an int left by 24 could reach
    // the sign bit.
    return static_cast<uint8_t>(bytes.at(at)) | static_cast<uint8_t>(bytes.at(at + 1)) << 8 |
           static_cast<uint8_t>(bytes.at(at + 2)) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(at + 3))) << 24;
}

// A diagram whose bounds end at (1000, 600), spanning pages (1, 1) and (2, 1); relative file
// names point into the temp folder.
class TExportGraphTest : public ::testing::Test {
protected:
    // Pages are 750 x 1000 units, so a right edge at 1000 reaches the second column while a bottom
    // edge at 600 stays in the first row.
    TExportGraphTest() : renderer(context, settings) {
        context.AddShape(new TestBox(context, "a", {100, 100, 1000, 600}));
        // The exporter must not keep the target alive: the closed-window cases reset this pointer
        // and expect the exporter to notice.
        target = std::make_shared<ExportTarget>(ExportTarget{context, settings, renderer});
        exporter = std::make_unique<TExportGraph>(target, folder.Path());
    }

    DispResult Put(const std::string& name, Variant value) { return PutProp(*exporter, name, std::move(value)); }
    DispResult Get(const std::string& name) { return GetProp(*exporter, name); }
    DispResult Save(const std::string& file) {
        return CallProcedure(*exporter, "SaveToFile", {Variant::FromString(file)});
    }
    // Width and height from a bitmap's header.
    std::pair<uint32_t, uint32_t> BmpSize(const std::string& file) {
        const std::string bytes = ReadTextFile(folder / file);
        // In a BMP the info header's width is at byte 18 and its height at byte 22.
        return {LittleEndianAt(bytes, 18), LittleEndianAt(bytes, 22)};
    }

    TestContext context;
    GlobalSettings settings;
    FakeImageRenderer renderer;
    TempFolder folder;
    std::shared_ptr<ExportTarget> target;
    std::unique_ptr<TExportGraph> exporter;
};

TEST_F(TExportGraphTest, ANewObjectHasItsDefaultsAndListsItsMembersInOrder) {
    // CountPages is 0 on a new object; for this diagram it reads 2 once CalculateSize has run.
    const std::vector<std::pair<std::string, Variant>> defaults = {
        {"PixelFormat", Variant::FromI4(5)},
        {"CompressionQuality", Variant::FromI4(100)},
        {"Width", Variant::FromI4(500)},
        {"Height", Variant::FromI4(500)},
        {"ScalePercentage", Variant::FromI4(100)},
        {"Color", Variant::FromBool(true)},
        {"ImageType", Variant::FromI4(0)},
        {"Extension", Variant::FromString("bmp")},
        {"CountPages", Variant::FromI4(0)},
        {"Pages", Variant::FromBool(false)},
        {"ScaleInPercentage", Variant::FromBool(false)},
        {"FileName", Variant::FromString("")},
    };
    for (const auto& [name, value] : defaults) {
        EXPECT_EQ(Get(name).value, value) << name;
    }
    // Compares the whole list, so a member added, renamed or moved in the class must be changed
    // here too.
    std::vector<std::string> names;
    for (const MemberRecord& record : TExportGraph::ClassMembers().Records()) {
        names.push_back(record.spelling);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"InterfaceName",
                                               "Members",
                                               "FileName",
                                               "Directory",
                                               "ImageType",
                                               "PixelFormat",
                                               "CompressionQuality",
                                               "GrayScaleJpeg",
                                               "Color",
                                               "Pages",
                                               "Proportional",
                                               "CalculateSize",
                                               "Width",
                                               "Height",
                                               "SaveToFile",
                                               "SavePageToFile",
                                               "ScaleInPercentage",
                                               "CountPages",
                                               "ScalePercentage",
                                               "Extension"}));
}

TEST_F(TExportGraphTest, PropertiesReadBackAndPixelFormatFallsBackTo32Bits) {
    // Each row holds the value written, the value read back and the bits in the saved file. Values
    // outside the range, 9 and -1, read back as 5, which means 32 bits.
    const std::vector<std::tuple<int32_t, int32_t, uint32_t>> formats = {
        {0, 0, 1}, {3, 3, 16}, {9, 5, 32}, {-1, 5, 32}};
    for (const auto& [written, read, bits] : formats) {
        ASSERT_TRUE(Put("PixelFormat", Variant::FromI4(written)).Succeeded());
        EXPECT_EQ(Get("PixelFormat").value, Variant::FromI4(read)) << written;
        ASSERT_TRUE(Save("p.bmp").Succeeded());
        // Byte 28 of a BMP starts the bit count; its low byte is enough, as the largest value is
        // 32.
        EXPECT_EQ(static_cast<uint8_t>(ReadTextFile(folder / "p.bmp").at(28)), bits) << written;
    }
    ASSERT_TRUE(Put("Proportional", Variant::FromBool(true)).Succeeded());
    ASSERT_TRUE(Put("Directory", Variant::FromString("out")).Succeeded());
    EXPECT_EQ(Get("Proportional").value, Variant::FromBool(true));
    EXPECT_EQ(Get("Directory").value, Variant::FromString("out"));
}

TEST_F(TExportGraphTest, TheSizeFollowsTheHeightOrTheScale) {
    // CalculateSize: the width from the height in the source's proportions (1100 x 660).
    ASSERT_TRUE(Put("Height", Variant::FromI4(300)).Succeeded());
    // A width of 123 is put in to be overwritten: 300 * 1100 / 660 = 500, where 1100 x 660 is the
    // box's far corner plus 10 %.
    ASSERT_TRUE(Put("Width", Variant::FromI4(123)).Succeeded());
    ASSERT_TRUE(CallProcedure(*exporter, "CalculateSize", {Variant::FromI4(7)}).Succeeded());
    EXPECT_EQ(Get("Width").value, Variant::FromI4(500));
    EXPECT_EQ(Get("CountPages").value, Variant::FromI4(2));

    // At 50 % the image is half the bounds whatever Width and Height say.
    ASSERT_TRUE(Put("ScaleInPercentage", Variant::FromBool(true)).Succeeded());
    ASSERT_TRUE(Put("ScalePercentage", Variant::FromI4(50)).Succeeded());
    ASSERT_TRUE(Put("Width", Variant::FromI4(77)).Succeeded());
    ASSERT_TRUE(Put("Height", Variant::FromI4(88)).Succeeded());
    ASSERT_TRUE(Save("half.bmp").Succeeded());
    // Half of 1000 x 600, the bounds without the extra 10 % that CalculateSize works with.
    EXPECT_EQ(BmpSize("half.bmp"), (std::pair<uint32_t, uint32_t>{500, 300}));
}

TEST_F(TExportGraphTest, SavesWriteTheNamedFileOfTheChosenPage) {
    ASSERT_TRUE(Put("ImageType", Variant::FromI4(1)).Succeeded());
    EXPECT_EQ(Get("Extension").value, Variant::FromString("jpg"));
    ASSERT_TRUE(Save("first").Succeeded());
    ASSERT_TRUE(
        CallProcedure(*exporter, "SavePageToFile", {Variant::FromString("zero"), Variant::FromI4(0)}).Succeeded());
    // No extension is added, and page 0 is the page SaveToFile writes.
    EXPECT_EQ(ReadTextFile(folder / "first"), ReadTextFile(folder / "zero"));
    ASSERT_TRUE(
        CallProcedure(*exporter, "SavePageToFile", {Variant::FromString("second"), Variant::FromI4(1)}).Succeeded());
    // Beyond the range, the page counted on row by row.
    ASSERT_TRUE(
        CallProcedure(*exporter, "SavePageToFile", {Variant::FromString("far"), Variant::FromI4(2)}).Succeeded());
    ASSERT_EQ(renderer.renders.size(), 4u);
    EXPECT_EQ(renderer.renders[0].column, 1);
    EXPECT_EQ(renderer.renders[1].column, 1);
    EXPECT_EQ(renderer.renders[2].column, 2);
    EXPECT_EQ(renderer.renders[3].column, 1);
    // Index 2 on a range two columns wide: column 1 + 2 % 2 = 1, row 1 + 2 / 2 = 2, though the
    // diagram has no page there.
    EXPECT_EQ(renderer.renders[3].row, 2);
    EXPECT_TRUE(renderer.renders[0].printColor);
    // Color is on by default, so the render saw print colour; the setting itself must be off again
    // afterwards.
    EXPECT_FALSE(settings.printcolor);
    EXPECT_FALSE(context.Printing());
}

TEST_F(TExportGraphTest, BadSavesRaiseTheirErrorsAndWriteNothing) {
    // The call is kept as a function because the cases build on each other and must run in table
    // order: the second puts back the image type that the first changed, and once the third has
    // reset the target it stays closed for the fourth.
    struct Case {
        const char* name;
        std::function<DispResult()> call;
        std::string message;
        std::string source;
    };
    const std::vector<Case> cases = {
        {"image type",
         [this] {
             // The bad type is reported by the save, as the expected source SAVETOFILE shows; the
             // result of the put is not looked at.
             Put("ImageType", Variant::FromI4(3));
             return Save("x.bmp");
         },
         "ImageType 3 is no image type (0 BMP, 1 JPEG, 2 PNG).", "SAVETOFILE"},
        {"negative page",
         [this] {
             Put("ImageType", Variant::FromI4(0));
             return CallProcedure(*exporter, "SavePageToFile", {Variant::FromString("x.bmp"), Variant::FromI4(-1)});
         },
         "The page index -1 is negative.", "SAVEPAGETOFILE"},
        {"closed window",
         [this] {
             target.reset();
             return Save("x.bmp");
         },
         "The diagram window of the image export is closed.", "SAVETOFILE"},
        {"closed window, size", [this] { return CallProcedure(*exporter, "CalculateSize", {}); },
         "The diagram window of the image export is closed.", "CALCULATESIZE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectScriptError(c.call(), c.message, c.source);
    }
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    // No render either: these errors are raised before drawing begins.
    EXPECT_TRUE(renderer.renders.empty());
}

TEST_F(TExportGraphTest, AMissingFolderIsAScriptErrorAndTheStateComesBack) {
    const DispResult result = Save("missing/x.bmp");
    // A file error from the export reaches the script as an exception result instead of leaving
    // the call as a C++ exception.
    EXPECT_EQ(result.status, DispStatus::Exception);
    EXPECT_NE(result.excepInfo.description.find("does not exist"), std::string::npos) << result.excepInfo.description;
    EXPECT_FALSE(settings.printcolor);
    EXPECT_FALSE(context.Printing());
    EXPECT_EQ(context.PageColumn(), 1);
}

}  // namespace
}  // namespace zentaro::testing
