#pragma once

#include <QPainter>
#include <string>

#include "diagram/print/PrintRun.h"
#include "diagram/qt/QPainterCanvas.h"
#include "diagram/qt/QtTextMetrics.h"

class QPrinter;

namespace zentaro {

// A print job on a QPrinter: a native printer, or a PDF file.
class QPrinterJob : public PrintJob {
public:
    explicit QPrinterJob(QPrinter& printer) : printer_(printer) {}
    ~QPrinterJob() override { Abort(); }
    QPrinterJob(const QPrinterJob&) = delete;
    QPrinterJob& operator=(const QPrinterJob&) = delete;

    ICanvas& Begin(const std::string& title) override;
    void NewSheet() override;
    void End() override;
    void Abort() noexcept override;

private:
    QPrinter& printer_;
    QPainter painter_;
    QtTextMetrics metrics_;
    QPainterCanvas canvas_{metrics_};
};

}  // namespace zentaro
