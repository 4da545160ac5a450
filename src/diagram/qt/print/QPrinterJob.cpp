/*
 * Runs one print job: Begin opens the painter on the printer and returns the canvas to draw on,
 * NewSheet starts each page after the first, and End closes the job. These three throw when the
 * printer refuses; Abort does not, and once the painter is inactive it leaves the printer alone.
 */
#include "diagram/qt/print/QPrinterJob.h"

#include <QPrinter>
#include <stdexcept>

namespace zentaro {

namespace {

// A PDF is named in error messages by its file.
std::string DeviceName(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        return printer.outputFileName().toStdString();
    }
    return printer.printerName().toStdString();
}

}  // namespace

ICanvas& QPrinterJob::Begin(const std::string& title) {
    printer_.setDocName(QString::fromStdString(title));
    if (!painter_.begin(&printer_)) {
        throw std::runtime_error("The printer \"" + DeviceName(printer_) + "\" cannot start the print job.");
    }
    // A page drawn past the printable area (a PDF's margins) would show the next page's edge.
    painter_.setClipRect(QRect(QPoint(0, 0), printer_.pageLayout().paintRectPixels(printer_.resolution()).size()));
    canvas_.Begin(painter_, QPoint(0, 0));
    return canvas_;
}

void QPrinterJob::NewSheet() {
    if (!printer_.newPage()) {
        throw std::runtime_error("The printer \"" + DeviceName(printer_) + "\" cannot start a new page.");
    }
}

void QPrinterJob::End() {
    canvas_.End();
    if (!painter_.end() || printer_.printerState() == QPrinter::Error) {
        throw std::runtime_error("The printer \"" + DeviceName(printer_) + "\" could not finish the print job.");
    }
}

void QPrinterJob::Abort() noexcept {
    canvas_.End();
    if (painter_.isActive()) {
        // Aborting comes first, as ending the painter would complete the job.
        printer_.abort();
        painter_.end();
    }
}

}  // namespace zentaro
