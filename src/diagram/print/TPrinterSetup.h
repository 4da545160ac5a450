#pragma once

#include <string>
#include <string_view>

#include "diagram/print/PrinterDevice.h"
#include "project/settings/TGlobal.h"

namespace zentaro {

// The chosen printer and its page settings, kept in the user settings: the printer's name under
// "printer" and the nine values under a key of their own per printer, so every printer keeps its
// own settings.
class TPrinterSetup : public PrinterSetupStore {
public:
    // Captures the current printer's settings.
    explicit TPrinterSetup(PrinterDevice& device);

    // Nothing without printers, or when the printer gives no settings.
    void CaptureCurrent();
    // Selects the stored printer when it is installed and applies its stored values over its own
    // (a missing or non-numeric value keeps the printer's); a stored printer that is not installed
    // changes nothing. Throws "Printer error" when the printer takes no settings.
    void LoadFromRegistry(const SettingsHive& user);
    // Nothing without a printer.
    void SaveToRegistry(SettingsHive& user);
    void ReadValues(const SettingsHive& user, std::string_view key);
    void WriteValues(SettingsHive& user, std::string_view key) const;
    void ApplyToPrinter();

    // PrinterSetupStore: at start-up a printer that refuses its settings keeps its own.
    void Load(const SettingsHive& user) override;
    void Save(SettingsHive& user) override { SaveToRegistry(user); }

    const std::string& PrinterName() const { return printerName_; }
    const DeviceModeValues& Values() const { return values_; }

private:
    PrinterDevice& device_;
    std::string printerName_;
    DeviceModeValues values_;
};

// The key of a printer's values. The name is escaped, so that a backslash or a character the
// settings file treats specially stays within the printer's own key.
std::string PrinterKey(std::string_view printerName);

}  // namespace zentaro
