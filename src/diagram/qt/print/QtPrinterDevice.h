#pragma once

#include <functional>
#include <string>
#include <vector>

#include "diagram/print/PrinterDevice.h"
#include "project/settings/TPrinterParams.h"

class QPrinter;

namespace zentaro {

// The program's QPrinter as the printer settings and the page parameters see it. The installed
// printers come from the system unless a test gives its own list.
class QtPrinterDevice : public PrinterDevice, public PrinterInfo {
public:
    using PrinterList = std::function<std::vector<std::string>()>;

    explicit QtPrinterDevice(QPrinter& printer, PrinterList installed = SystemPrinters);

    static std::vector<std::string> SystemPrinters();
    QPrinter& Printer() const { return printer_; }

    std::vector<std::string> InstalledPrinters() const override { return installed_(); }
    std::string CurrentPrinter() const override;
    void SelectPrinter(const std::string& name) override;
    std::optional<DeviceModeValues> ReadMode() const override;
    bool WriteMode(const DeviceModeValues& values) override;

    // The printable area; false without installed printers.
    bool ReadPage(PrinterPage& page) const override;

private:
    QPrinter& printer_;
    PrinterList installed_;
};

}  // namespace zentaro
