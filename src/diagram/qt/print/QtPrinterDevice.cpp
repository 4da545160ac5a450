/*
 * Presents a QPrinter's settings as plain device mode numbers and applies such numbers to it.
 * ReadMode and WriteMode use the same codes, with BinOf and SourceOf translating the paper source
 * in each direction. Nothing is cached: each read asks the printer, so it reflects whatever was
 * set last.
 */
#include "diagram/qt/print/QtPrinterDevice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <array>
#include <cmath>
#include <utility>

namespace zentaro {

namespace {

// The system's bin numbers 1 to 11 follow Qt's sources in order; 14 and 15 are the next two.
constexpr int16_t kBinCassette = 14;
constexpr int16_t kBinFormSource = 15;
constexpr int16_t kBinAuto = 7;

// Sources count from 0 and bins from 1, so Auto, source 6, becomes bin 7. Sources beyond those
// known here are reported as kBinAuto.
int16_t BinOf(QPrinter::PaperSource source) {
    if (source <= QPrinter::LargeCapacity) {
        return static_cast<int16_t>(source + 1);
    }
    if (source == QPrinter::Cassette) {
        return kBinCassette;
    }
    return source == QPrinter::FormSource ? kBinFormSource : kBinAuto;
}

// The reverse of BinOf. Bins such as 0, 12 or 13 have no source, and WriteMode then keeps the
// current one.
std::optional<QPrinter::PaperSource> SourceOf(int16_t bin) {
    if (bin >= 1 && bin <= QPrinter::LargeCapacity + 1) {
        return static_cast<QPrinter::PaperSource>(bin - 1);
    }
    if (bin == kBinCassette) {
        return QPrinter::Cassette;
    }
    if (bin == kBinFormSource) {
        return QPrinter::FormSource;
    }
    return std::nullopt;
}

// The print qualities -1 (draft) to -4 (high) as resolutions.
constexpr std::array<int, 4> kQualityResolutions{150, 300, 600, 1200};

// Rounds rather than truncates, so 215.9 mm gives 2159 even if the product falls just below it. An
// int16_t holds up to 3276.7 mm.
int16_t TenthsOfMillimetre(double millimetres) {
    return static_cast<int16_t>(std::lround(millimetres * 10));
}

}  // namespace

QtPrinterDevice::QtPrinterDevice(QPrinter& printer, PrinterList installed)
    : printer_(printer), installed_(std::move(installed)) {}

std::vector<std::string> QtPrinterDevice::SystemPrinters() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        names.push_back(name.toStdString());
    }
    return names;
}

std::string QtPrinterDevice::CurrentPrinter() const {
    return printer_.printerName().toStdString();
}

void QtPrinterDevice::SelectPrinter(const std::string& name) {
    const QString printerName = QString::fromStdString(name);
    // Choosing the printer already in use leaves it untouched.
    if (printer_.printerName() != printerName) {
        printer_.setPrinterName(printerName);
    }
}

std::optional<DeviceModeValues> QtPrinterDevice::ReadMode() const {
    DeviceModeValues values;
    const QPageLayout layout = printer_.pageLayout();
    values.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    const QPageSize size = layout.pageSize();
    const int windowsId = size.windowsId();
    // A size without a Windows number is reported as custom; width and length then carry it.
    values.paperSize =
        static_cast<int16_t>(size.id() == QPageSize::Custom || windowsId <= 0 ? kCustomPaperSize : windowsId);
    const QSizeF millimetres = size.size(QPageSize::Millimeter);
    // The page size is not turned with the orientation: A4 gives 2100 by 2970 in landscape too.
    values.paperWidth = TenthsOfMillimetre(millimetres.width());
    values.paperLength = TenthsOfMillimetre(millimetres.height());
    values.copies = static_cast<int16_t>(printer_.copyCount());
    values.defaultSource = BinOf(printer_.paperSource());
    // The resolution itself, always read back by WriteMode as a positive quality and not as one of
    // the levels -1 to -4.
    values.printQuality = static_cast<int16_t>(printer_.resolution());
    values.color = printer_.colorMode() == QPrinter::Color ? 2 : 1;
    switch (printer_.duplex()) {
        case QPrinter::DuplexNone:
            values.duplex = 1;
            break;
        case QPrinter::DuplexShortSide:
            values.duplex = 3;
            break;
        // Long side, and also the printer's automatic choice, which WriteMode would then set as
        // long side.
        default:
            values.duplex = 2;
            break;
    }
    return values;
}

// Applies the values one by one. One that is out of range leaves its setting as it was, except the
// orientation, where anything but 2 means portrait. The result is true in every case.
bool QtPrinterDevice::WriteMode(const DeviceModeValues& values) {
    if (values.paperSize == kCustomPaperSize) {
        // A size the printer keeps only as length and width, in tenths of a millimetre.
        if (values.paperWidth > 0 && values.paperLength > 0) {
            // ExactMatch keeps a size close to a standard one, such as 2101 by 2970, from being
            // taken for A4.
            printer_.setPageSize(QPageSize(QSizeF(values.paperWidth / 10.0, values.paperLength / 10.0),
                                           QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
        }
    } else if (const QPageSize::PageSizeId id = QPageSize::id(values.paperSize); id != QPageSize::Custom) {
        // Numbers Qt has no size for come back as Custom and do not get here, so the current size
        // stays.
        printer_.setPageSize(QPageSize(id));
    }
    printer_.setPageOrientation(values.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (values.copies > 0) {
        printer_.setCopyCount(values.copies);
    }
    if (const std::optional<QPrinter::PaperSource> source = SourceOf(values.defaultSource)) {
        printer_.setPaperSource(*source);
    }
    if (values.printQuality > 0) {
        printer_.setResolution(values.printQuality);
    } else if (values.printQuality < 0 && values.printQuality >= -4) {
        // Quality -1 takes entry 0, 150 dpi; -3 takes entry 2, 600 dpi.
        printer_.setResolution(kQualityResolutions[static_cast<size_t>(-values.printQuality - 1)]);
    }
    if (values.color == 1 || values.color == 2) {
        printer_.setColorMode(values.color == 2 ? QPrinter::Color : QPrinter::GrayScale);
    }
    // The range check guards the table index: 1 is entry 0, none, and 3 is entry 2, short side, as
    // in ReadMode.
    if (values.duplex >= 1 && values.duplex <= 3) {
        constexpr std::array<QPrinter::DuplexMode, 3> kModes{QPrinter::DuplexNone, QPrinter::DuplexLongSide,
                                                             QPrinter::DuplexShortSide};
        printer_.setDuplex(kModes[static_cast<size_t>(values.duplex - 1)]);
    }
    return true;
}

bool QtPrinterDevice::ReadPage(PrinterPage& page) const {
    // The list is asked for anew at each call; when it is empty, page is left unchanged.
    if (InstalledPrinters().empty()) {
        return false;
    }
    const int resolution = printer_.resolution();
    // The area inside the margins in pixels at the current resolution: 8 inches at 300 dpi are
    // 2400. QPrinterJob clips to the same size.
    const QRect printable = printer_.pageLayout().paintRectPixels(resolution);
    page.pageWidth = printable.width();
    page.pageHeight = printable.height();
    page.pixelsPerInchX = resolution;
    page.pixelsPerInchY = resolution;
    return true;
}

}  // namespace zentaro
