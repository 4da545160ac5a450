/*
 * Carries the current printer's name and nine page values between the printer device and the user
 * settings. Loading selects the stored printer, captures what that device reports, lays the stored
 * values over it and writes the result back to the device. Saving goes the other way, capturing
 * the device afresh and then writing the name and values. The name and values held here are the
 * last successful capture, changed afterwards only by reading stored values.
 */
#include "diagram/print/TPrinterSetup.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <utility>

#include "model/common/Text.h"

namespace zentaro {

namespace {

constexpr const char* kCurrentPrinterValue = "CurrentPrinter";

std::string PrinterChoiceKey() {
    return ConfigSubKey("Printer");
}

std::string PrintersKey() {
    return ConfigSubKey("printer\\printers");
}

// The nine values by their stored names, in their stored order.
std::array<std::pair<const char*, int16_t DeviceModeValues::*>, 9> StoredValues() {
    // Reading and writing both walk this table, so a name changed here leaves values stored under
    // the old name unread.
    return {{{"Orientation", &DeviceModeValues::orientation},
             {"PaperSize", &DeviceModeValues::paperSize},
             {"PaperLength", &DeviceModeValues::paperLength},
             {"PaperWidth", &DeviceModeValues::paperWidth},
             {"Copies", &DeviceModeValues::copies},
             {"DefaultSource", &DeviceModeValues::defaultSource},
             {"PrintQuality", &DeviceModeValues::printQuality},
             {"Color", &DeviceModeValues::color},
             {"Duplex", &DeviceModeValues::duplex}}};
}

bool NeedsEscape(unsigned char c) {
    return c < 0x20 || c == 0x7F || c == '%' || c == '\\' || c == '[' || c == ']' || c == '=' || c == ';' || c == '#' ||
           c == '"';
}

}  // namespace

// Escaping '%' itself keeps two different names from sharing a key. A name such as "A;B" becomes
// "A%3B", and bytes above 0x7F pass unchanged.
std::string PrinterKey(std::string_view printerName) {
    std::string escaped;
    for (size_t i = 0; i < printerName.size(); ++i) {
        const auto c = static_cast<unsigned char>(printerName[i]);
        // Blanks at either end would be trimmed from the key.
        const bool edgeBlank = c == ' ' && (i == 0 || i + 1 == printerName.size());
        if (NeedsEscape(c) || edgeBlank) {
            escaped += Format("%%%02X", c);
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return PrintersKey() + "\\" + escaped;
}

TPrinterSetup::TPrinterSetup(PrinterDevice& device) : device_(device) {
    CaptureCurrent();
}

void TPrinterSetup::CaptureCurrent() {
    if (device_.InstalledPrinters().empty()) {
        return;
    }
    const std::optional<DeviceModeValues> mode = device_.ReadMode();
    if (!mode) {
        return;
    }
    // Name and values are set together, so a failed read leaves the earlier pair untouched.
    printerName_ = device_.CurrentPrinter();
    values_ = *mode;
}

void TPrinterSetup::LoadFromRegistry(const SettingsHive& user) {
    // Blanks are trimmed only for the emptiness test; the installed list is searched for the name
    // exactly as stored.
    const std::string name = user.Read(PrinterChoiceKey(), kCurrentPrinterValue).value_or("");
    if (TrimBlanks(name).empty()) {
        return;
    }
    const std::vector<std::string> installed = device_.InstalledPrinters();
    if (std::find(installed.begin(), installed.end(), name) == installed.end()) {
        return;
    }
    device_.SelectPrinter(name);
    // The values not stored keep the ones of the printer just chosen.
    CaptureCurrent();
    const std::string key = PrinterKey(name);
    // Without a key for this printer it is only selected, and no values are written to it.
    if (user.KeyExists(key)) {
        ReadValues(user, key);
        ApplyToPrinter();
    }
}

void TPrinterSetup::SaveToRegistry(SettingsHive& user) {
    // The device may have changed since the last capture, so its present state is what gets
    // stored.
    CaptureCurrent();
    if (printerName_.empty()) {
        return;  // no printer to keep settings for
    }
    user.Write(PrinterChoiceKey(), kCurrentPrinterValue, printerName_);
    user.CreateKey(PrintersKey());
    const std::string key = PrinterKey(printerName_);
    user.CreateKey(key);
    WriteValues(user, key);
}

void TPrinterSetup::ReadValues(const SettingsHive& user, std::string_view key) {
    for (const auto& [name, field] : StoredValues()) {
        int32_t value = 0;
        const std::optional<std::string> text = user.Read(key, name);
        // Text such as "40000" parses but exceeds 32767, so the field keeps its value rather than
        // wrapping round.
        if (text && TryStrToInt(*text, value) && value >= std::numeric_limits<int16_t>::min() &&
            value <= std::numeric_limits<int16_t>::max()) {
            values_.*field = static_cast<int16_t>(value);
        }
    }
}

void TPrinterSetup::WriteValues(SettingsHive& user, std::string_view key) const {
    for (const auto& [name, field] : StoredValues()) {
        user.Write(key, name, std::to_string(values_.*field));
    }
}

void TPrinterSetup::ApplyToPrinter() {
    // Load swallows this error; a direct caller of LoadFromRegistry receives it.
    if (!device_.WriteMode(values_)) {
        throw std::runtime_error("Printer error");
    }
}

void TPrinterSetup::Load(const SettingsHive& user) {
    try {
        LoadFromRegistry(user);
    } catch (const std::runtime_error&) {
        // The printer keeps its own settings.
    }
}

}  // namespace zentaro
