#include "shell/design/PrintEnvironment.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <algorithm>
#include <exception>
#include <memory>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/print/PrintRun.h"
#include "diagram/print/TPrinterSetup.h"
#include "diagram/qt/print/QPrinterJob.h"
#include "diagram/qt/window/SaveFileDialog.h"
#include "model/common/Text.h"
#include "project/settings/TGlobal.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/Tf_tisk.h"
#include "shell/logic/design/PdfPrintRequest.h"

namespace zentaro {

namespace {

constexpr const char* kNoPrinterMessage = "No printer is installed: the diagram cannot be printed.";
constexpr const char* kNoPrinterSetupMessage =
    "No printer is installed, so there is no printer to set up: Print writes the pages to a PDF file, 7.5 by 10 "
    "inches each.";

bool ShowPrintDialog(QWidget* owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, owner);
    // The pages to print are chosen in the preview.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

// The locale's paper whose printable area is the page (hundredths of an inch), in its middle.
QPageLayout CentredPageLayout(int32_t pageWidth, int32_t pageHeight) {
    const QPageSize paper(QLocale().measurementSystem() == QLocale::MetricSystem ? QPageSize::A4 : QPageSize::Letter);
    const QPageLayout::Orientation orientation =
        pageWidth > pageHeight ? QPageLayout::Landscape : QPageLayout::Portrait;
    QSizeF sheet = paper.size(QPageSize::Inch);
    if (orientation == QPageLayout::Landscape) {
        sheet.transpose();
    }
    const double horizontal = std::max(0.0, (sheet.width() - pageWidth / 100.0) / 2);
    const double vertical = std::max(0.0, (sheet.height() - pageHeight / 100.0) / 2);
    return QPageLayout(paper, orientation, QMarginsF(horizontal, vertical, horizontal, vertical), QPageLayout::Inch);
}

bool ShowSetupDialog(QWidget* owner, QPrinter& printer) {
    QPageSetupDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

PrintEnvironment::PrintEnvironment(QtPrinterDevice::PrinterList installed)
    : printDialog(ShowPrintDialog),
      setupDialog(ShowSetupDialog),
      pdfFileDialog(ShowSaveFileDialog),
      device_(printer_, std::move(installed)) {}

void InstallPrinting(TGlobal& global, PrintEnvironment& printing) {
    global.PrinterSetup = std::make_unique<TPrinterSetup>(printing.Device());
    global.LoadPrinterSetup();
    global.PrinterParams.ReadFromPrinter(&printing.Device());
    DesignDialogs().print = [&global, &printing](QWidget* owner, tgraphcontext& context,
                                                 const std::filesystem::path& file, bool direct) {
        if (direct) {
            return PrintDiagramDirect(global, printing, context, file.filename().string());
        }
        Tf_tisk form(global, printing, context, file, owner);
        form.exec();
        return true;
    };
}

bool RunPrinterSetup(QWidget* owner, TGlobal& global, PrintEnvironment& printing) {
    // The page is read from a printer only: a setup without one would change nothing.
    if (!printing.HasPrinters()) {
        global.GetPrompt().Ask(kNoPrinterSetupMessage, PromptIcon::Information, PromptButtons::Ok);
        return false;
    }
    if (!printing.setupDialog || !printing.setupDialog(owner, printing.Printer())) {
        return false;
    }
    global.PrinterParams.ReadFromPrinter(&printing.Device());
    global.SavePrinterSetup();
    return true;
}

bool ChoosePdfFile(QWidget* owner, PrintEnvironment& printing, const std::filesystem::path& printed, int32_t pageWidth,
                   int32_t pageHeight) {
    if (!printing.pdfFileDialog) {
        return false;
    }
    const std::filesystem::path file = printing.pdfFileDialog(owner, PdfPrintRequest(printed));
    if (file.empty()) {
        return false;
    }
    printing.Printer().setOutputFormat(QPrinter::PdfFormat);
    printing.Printer().setOutputFileName(QString::fromStdString(file.string()));
    printing.Printer().setPageLayout(CentredPageLayout(pageWidth, pageHeight));
    return true;
}

bool PrintDiagramPages(TGlobal& global, PrintEnvironment& printing, tgraphcontext& context, const PageRange& range,
                       int32_t page, const std::string& title) {
    QPrinterJob job(printing.Printer());
    try {
        PrintPages(context, job, range, page, title);
        return true;
    } catch (const std::exception& error) {
        global.GetPrompt().ShowError(Format("Printer error: %s", error.what()));
        return false;
    }
}

bool PrintDiagramDirect(TGlobal& global, PrintEnvironment& printing, tgraphcontext& context, const std::string& title) {
    if (!printing.HasPrinters()) {
        global.GetPrompt().ShowError(kNoPrinterMessage);
        return false;
    }
    context.ReadPageAndGrid();
    return PrintDiagramPages(global, printing, context, PageRange::Of(context), kAllPages, title);
}

}  // namespace zentaro
