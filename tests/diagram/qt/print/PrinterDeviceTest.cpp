#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <vector>

#include "diagram/qt/print/QtPrinterDevice.h"

namespace zentaro::testing {
namespace {

class PrinterDeviceTest : public ::testing::Test {
protected:
    PrinterDeviceTest() { printer.setOutputFormat(QPrinter::PdfFormat); }

    QPrinter printer{QPrinter::HighResolution};
    QtPrinterDevice device{printer, [] { return std::vector<std::string>{"PDF"}; }};
};

TEST_F(PrinterDeviceTest, SettingsReachThePrinterAndReadBack) {
    // Orientation, paper, length, width, copies, source, quality, colour, duplex (a PDF file is
    // printed on one side).
    const std::vector<DeviceModeValues> cases{
        {2, 9, 2970, 2100, 3, 14, 600, 1, 1},   // A4 landscape, cassette
        {1, 1, 2794, 2159, 1, 1, 300, 2, 1},    // Letter, upper bin
        {1, 8, 4200, 2970, 2, 15, 1200, 2, 1},  // A3, form source
        {1, 11, 2100, 1480, 1, 11, 150, 1, 1},  // A5, large capacity
    };
    for (const DeviceModeValues& values : cases) {
        ASSERT_TRUE(device.WriteMode(values));
        EXPECT_EQ(device.ReadMode(), values) << values.paperSize;
    }
}

TEST_F(PrinterDeviceTest, ACustomPaperSizeTakesItsLengthAndWidth) {
    ASSERT_TRUE(device.WriteMode({1, kCustomPaperSize, 2500, 1200, 1, 7, 600, 2, 1}));
    const QSizeF size = printer.pageLayout().pageSize().size(QPageSize::Millimeter);
    EXPECT_NEAR(size.width(), 120.0, 0.1);
    EXPECT_NEAR(size.height(), 250.0, 0.1);
    const std::optional<DeviceModeValues> read = device.ReadMode();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->paperSize, kCustomPaperSize);
    EXPECT_EQ(read->paperLength, 2500);
    EXPECT_EQ(read->paperWidth, 1200);
}

TEST_F(PrinterDeviceTest, DraftToHighQualitiesAreResolutions) {
    for (const auto& [quality, resolution] : std::vector<std::pair<int16_t, int>>{{-1, 150}, {-4, 1200}}) {
        DeviceModeValues values = *device.ReadMode();
        values.printQuality = quality;
        device.WriteMode(values);
        EXPECT_EQ(printer.resolution(), resolution);
    }
}

TEST_F(PrinterDeviceTest, ThePageIsThePrintableAreaOnlyWithPrinters) {
    device.WriteMode({1, 1, 0, 0, 1, 7, 1200, 2, 1});  // Letter
    PrinterPage page;
    ASSERT_TRUE(device.ReadPage(page));
    EXPECT_EQ(page.pixelsPerInchX, 1200);
    EXPECT_EQ(page.pageWidth, printer.pageLayout().paintRectPixels(1200).width());
    EXPECT_LT(page.pageWidth, 8.5 * 1200);

    QtPrinterDevice none(printer, [] { return std::vector<std::string>{}; });
    EXPECT_FALSE(none.ReadPage(page));
}

}  // namespace
}  // namespace zentaro::testing
