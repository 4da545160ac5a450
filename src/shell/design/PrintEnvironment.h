#pragma once

#include <QPrinter>
#include <filesystem>
#include <functional>
#include <string>

#include "diagram/print/PageRange.h"
#include "diagram/qt/print/QtPrinterDevice.h"
#include "shell/logic/design/FileChooser.h"

class QWidget;

namespace zentaro {

class TGlobal;
class tgraphcontext;

// The program's one printer and the dialogs that set it up. The print dialog chooses the
// printer (its "print to file" writes a PDF), the setup dialog the page; without printers a save
// dialog names the PDF file to print to. Tests give a PDF printer, their list of installed
// printers and dialogs that answer at once.
class PrintEnvironment {
public:
    using Dialog = std::function<bool(QWidget* owner, QPrinter& printer)>;
    // The file chosen; empty when cancelled.
    using FileDialog = std::function<std::filesystem::path(QWidget* owner, const FileRequest& request)>;

    explicit PrintEnvironment(QtPrinterDevice::PrinterList installed = QtPrinterDevice::SystemPrinters);
    PrintEnvironment(const PrintEnvironment&) = delete;
    PrintEnvironment& operator=(const PrintEnvironment&) = delete;

    QPrinter& Printer() { return printer_; }
    QtPrinterDevice& Device() { return device_; }
    bool HasPrinters() const { return !device_.InstalledPrinters().empty(); }

    Dialog printDialog;
    Dialog setupDialog;
    FileDialog pdfFileDialog;

private:
    QPrinter printer_{QPrinter::HighResolution};
    QtPrinterDevice device_;
};

// The printer's settings kept by the program and the diagram windows' print commands served by
// this printer; the environment outlives the program object's use of it.
void InstallPrinting(TGlobal& global, PrintEnvironment& printing);

// The setup dialog; when confirmed, the page is read again and the setup stored. True when
// confirmed. Without printers the user is told where prints go instead.
bool RunPrinterSetup(QWidget* owner, TGlobal& global, PrintEnvironment& printing);

// Without printers: the PDF file that the program's printer writes next, chosen in the save dialog
// that starts beside the printed file, named after it. Its sheets are the locale's paper (A4 or Letter) with the page
// of the preview (hundredths of an inch) centred on them. False when cancelled.
bool ChoosePdfFile(QWidget* owner, PrintEnvironment& printing, const std::filesystem::path& printed, int32_t pageWidth,
                   int32_t pageHeight);

// Prints one page of the range, or kAllPages, on the program's printer. A failed job is reported
// ("Printer error: ..." with its cause) and answers false; the context is back in its screen state
// either way.
bool PrintDiagramPages(TGlobal& global, PrintEnvironment& printing, tgraphcontext& context, const PageRange& range,
                       int32_t page, const std::string& title);

// Prints every page of the diagram without a dialog. Without printers, or when the job fails,
// the user is told why and the answer is false.
bool PrintDiagramDirect(TGlobal& global, PrintEnvironment& printing, tgraphcontext& context, const std::string& title);

}  // namespace zentaro
