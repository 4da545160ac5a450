/*
 * Saves an oversized diagram through the exporter's script properties and checks that the image is
 * made smaller instead of being refused. Each case puts one box in a fresh context, sets the scale
 * by percentage or by height, calls SaveToFile and reads the PNG back. The file, the exporter's
 * Width and Height and the log then have to agree on the reduced size.
 */
#include <gtest/gtest.h>

#include <QImageReader>
#include <memory>
#include <string>
#include <vector>

#include "diagram/export/TExportGraph.h"
#include "diagram/qt/QImageRenderer.h"
#include "project/settings/GlobalSettings.h"
#include "support/DispatchCalls.h"
#include "support/TempFolder.h"
#include "support/diagram/TestContext.h"
#include "support/diagram/TestShapes.h"

// A script's save of a diagram larger than the renderer's bound: the diagram's bounds end at
// (1000, 600), the renderer makes at most 10,000 pixels.
namespace zentaro::testing {
namespace {

TEST(ExportImageBound, ASaveBeyondTheBoundIsMadeWithinItInItsProportionsAndLogged) {
    struct Case {
        const char* name;
        bool inPercent;
        int32_t asked;  // the percentage, or the height
        std::string logged;
    };
    // A height of 500 gives a width of 1000 * 500 / 600 = 833. Both requests have the proportions
    // 5 to 3, so both end at 129 x 77 = 9,933 pixels; 130 x 78 would be 10,140 and over the bound.
    const std::vector<Case> cases = {
        {"at 100 %", true, 100,
         "The image of 1000 x 600 pixels is larger than an image can be (10000 pixels): it is made at 129 x 77 "
         "pixels."},
        {"by its height", false, 500,
         "The image of 833 x 500 pixels is larger than an image can be (10000 pixels): it is made at 129 x 77 "
         "pixels."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestContext context;
        // The image is measured from the origin, not from the box: 1000 x 600, though the box
        // itself is 900 x 500.
        context.AddShape(new TestBox(context, "a", {100, 100, 1000, 600}));
        GlobalSettings settings;
        QImageRenderer renderer(10000);
        auto target = std::make_shared<ExportTarget>(ExportTarget{context, settings, renderer});
        TempFolder folder;
        TExportGraph exporter(target, folder.Path());
        std::vector<std::string> log;
        exporter.OnLog = [&log](const std::string& line) { log.push_back(line); };

        ASSERT_TRUE(PutProp(exporter, "ImageType", Variant::FromI4(2)).Succeeded());
        ASSERT_TRUE(PutProp(exporter, "ScaleInPercentage", Variant::FromBool(c.inPercent)).Succeeded());
        ASSERT_TRUE(
            PutProp(exporter, c.inPercent ? "ScalePercentage" : "Height", Variant::FromI4(c.asked)).Succeeded());
        const DispResult saved = CallProcedure(exporter, "SaveToFile", {Variant::FromString("d.png")});
        ASSERT_TRUE(saved.Succeeded()) << saved.excepInfo.description;

        QImageReader reader(QString::fromStdString((folder / "d.png").string()));
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), 129);
        EXPECT_EQ(image.height(), 77);
        // After the save the properties give the size that was made, not the one asked for.
        EXPECT_EQ(GetProp(exporter, "Width").value, Variant::FromI4(129));
        EXPECT_EQ(GetProp(exporter, "Height").value, Variant::FromI4(77));
        EXPECT_EQ(log, std::vector<std::string>{c.logged});
        EXPECT_FALSE(context.Printing());
    }
}

}  // namespace
}  // namespace zentaro::testing
