#pragma once

#include <QPrinter>
#include <functional>
#include <string>

#include "diagram/print/PageRange.h"
#include "diagram/qt/print/QtPrinterDevice.h"

class QWidget;

namespace zentaro {

class TGlobal;
class tgraphcontext;

// The program's one printer and the two dialogs that set it up. The print dialog chooses the
// printer (its "print to file" writes a PDF), the setup dialog the page. Tests give a PDF printer,
// their list of installed printers and dialogs that answer at once.
class PrintEnvironment {
public:
    using Dialog = std::function<bool(QWidget* owner, QPrinter& printer)>;

    explicit PrintEnvironment(QtPrinterDevice::PrinterList installed = QtPrinterDevice::SystemPrinters);
    PrintEnvironment(const PrintEnvironment&) = delete;
    PrintEnvironment& operator=(const PrintEnvironment&) = delete;

    QPrinter& Printer() { return printer_; }
    QtPrinterDevice& Device() { return device_; }
    bool HasPrinters() const { return !device_.InstalledPrinters().empty(); }

    Dialog printDialog;
    Dialog setupDialog;

private:
    QPrinter printer_{QPrinter::HighResolution};
    QtPrinterDevice device_;
};

// The printer's settings kept by the program and the diagram windows' print commands served by
// this printer; the environment outlives the program object's use of it.
void InstallPrinting(TGlobal& global, PrintEnvironment& printing);

// The setup dialog; when confirmed, the page is read again and the setup stored. True when
// confirmed.
bool RunPrinterSetup(QWidget* owner, TGlobal& global, PrintEnvironment& printing);

// Prints one page of the range, or kAllPages, on the program's printer. A failed job is reported
// ("Printer error: ..." with its cause) and answers false; the context is back in its screen state
// either way.
bool PrintDiagramPages(TGlobal& global, PrintEnvironment& printing, tgraphcontext& context, const PageRange& range,
                       int32_t page, const std::string& title);

// Prints every page of the diagram without a dialog. Without printers, or when the job fails,
// the user is told why and the answer is false.
bool PrintDiagramDirect(TGlobal& global, PrintEnvironment& printing, tgraphcontext& context, const std::string& title);

}  // namespace zentaro
