#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentaro {

// A printer's page settings in the system's device-mode numbering: orientation 1 portrait,
// 2 landscape; paper sizes by their system number (256 custom, with length and width in tenths
// of a millimetre); bins 1-11, 14 cassette, 15 form source; a positive print quality is the
// resolution, -1 to -4 draft to high; colour 1 grey, 2 colour; duplex 1 none, 2 long side,
// 3 short side.
struct DeviceModeValues {
    int16_t orientation = 1;
    int16_t paperSize = 0;
    int16_t paperLength = 0;
    int16_t paperWidth = 0;
    int16_t copies = 1;
    int16_t defaultSource = 0;
    int16_t printQuality = 0;
    int16_t color = 0;
    int16_t duplex = 1;

    bool operator==(const DeviceModeValues&) const = default;
};

inline constexpr int16_t kCustomPaperSize = 256;

// The program's printer as the printer settings see it.
class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;
    // The installed printers' names, as the system spells them.
    virtual std::vector<std::string> InstalledPrinters() const = 0;
    virtual std::string CurrentPrinter() const = 0;
    virtual void SelectPrinter(const std::string& name) = 0;
    // The current printer's settings; none when it has none to give.
    virtual std::optional<DeviceModeValues> ReadMode() const = 0;
    // False when the printer takes no settings.
    virtual bool WriteMode(const DeviceModeValues& values) = 0;
};

}  // namespace zentaro
