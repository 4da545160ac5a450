#include "shell/design/PrintEnvironment.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <exception>
#include <memory>

#include "diagram/objects/tgraphcontext.h"
#include "diagram/print/PrintRun.h"
#include "diagram/print/TPrinterSetup.h"
#include "diagram/qt/print/QPrinterJob.h"
#include "model/common/Text.h"
#include "project/settings/TGlobal.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/Tf_tisk.h"

namespace zentaro {

namespace {

constexpr const char* kNoPrinterMessage = "No printer is installed: the diagram cannot be printed.";

bool ShowPrintDialog(QWidget* owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, owner);
    // The pages to print are chosen in the preview.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

bool ShowSetupDialog(QWidget* owner, QPrinter& printer) {
    QPageSetupDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

PrintEnvironment::PrintEnvironment(QtPrinterDevice::PrinterList installed)
    : printDialog(ShowPrintDialog), setupDialog(ShowSetupDialog), device_(printer_, std::move(installed)) {}

void InstallPrinting(TGlobal& global, PrintEnvironment& printing) {
    global.PrinterSetup = std::make_unique<TPrinterSetup>(printing.Device());
    global.LoadPrinterSetup();
    global.PrinterParams.ReadFromPrinter(&printing.Device());
    DesignDialogs().print = [&global, &printing](QWidget* owner, tgraphcontext& context, const std::string& title,
                                                 bool direct) {
        if (direct) {
            return PrintDiagramDirect(global, printing, context, title);
        }
        Tf_tisk form(global, printing, context, title, owner);
        form.exec();
        return true;
    };
}

bool RunPrinterSetup(QWidget* owner, TGlobal& global, PrintEnvironment& printing) {
    if (!printing.setupDialog || !printing.setupDialog(owner, printing.Printer())) {
        return false;
    }
    global.PrinterParams.ReadFromPrinter(&printing.Device());
    global.SavePrinterSetup();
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
