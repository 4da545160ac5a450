#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "diagram/export/ImageRows.h"

namespace zentaro {

// The colours of a 1, 4 or 8 bit image (0x00RRGGBB): black and white; the 16 standard colours;
// the image's own colours when there are at most 256, else a fixed palette of the 16 standard
// colours, a 6 x 6 x 6 cube and 24 greys.
std::vector<uint32_t> PaletteFor(const ImageRows& image, int bits);

// Each colour to its nearest palette entry, without dithering, so that colours of the palette
// stay exact.
class NearestColor {
public:
    explicit NearestColor(std::vector<uint32_t> palette) : palette_(std::move(palette)) {}
    uint8_t IndexOf(uint32_t color);
    const std::vector<uint32_t>& Palette() const { return palette_; }

private:
    std::vector<uint32_t> palette_;
    std::unordered_map<uint32_t, uint8_t> known_;
};

// A colour kept to 5 bits per channel, as a 16-bit pixel holds it, back in 8 bits per channel.
uint32_t To555Color(uint32_t color);
// The 16-bit pixel: 0RRRRRGGGGGBBBBB.
uint16_t To555(uint32_t color);

}  // namespace zentaro
