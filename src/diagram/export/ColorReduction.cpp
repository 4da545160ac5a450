#include "diagram/export/ColorReduction.h"

#include <algorithm>
#include <array>
#include <limits>

namespace zentaro {

namespace {

constexpr std::array<uint32_t, 16> kStandardColors{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

std::vector<uint32_t> FixedPalette256() {
    std::vector<uint32_t> palette(kStandardColors.begin(), kStandardColors.end());
    for (uint32_t r = 0; r < 6; ++r) {
        for (uint32_t g = 0; g < 6; ++g) {
            for (uint32_t b = 0; b < 6; ++b) {
                palette.push_back((r * 51) << 16 | (g * 51) << 8 | b * 51);
            }
        }
    }
    for (uint32_t i = 1; i <= 24; ++i) {
        const uint32_t level = i * 255 / 25;
        palette.push_back(level << 16 | level << 8 | level);
    }
    return palette;
}

int ColorDistance(uint32_t a, uint32_t b) {
    const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

}  // namespace

std::vector<uint32_t> PaletteFor(const ImageRows& image, int bits) {
    if (bits == 1) {
        return {0x000000, 0xFFFFFF};
    }
    if (bits == 4) {
        return {kStandardColors.begin(), kStandardColors.end()};
    }
    std::vector<uint32_t> own;
    std::vector<uint32_t> row;
    for (int32_t y = 0; y < image.Height(); ++y) {
        image.ReadRow(y, row);
        for (const uint32_t color : row) {
            if (std::find(own.begin(), own.end(), color) == own.end()) {
                if (own.size() == 256) {
                    return FixedPalette256();
                }
                own.push_back(color);
            }
        }
    }
    std::sort(own.begin(), own.end());
    return own;
}

uint8_t NearestColor::IndexOf(uint32_t color) {
    if (const auto it = known_.find(color); it != known_.end()) {
        return it->second;
    }
    size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (size_t i = 0; i < palette_.size() && bestDistance != 0; ++i) {
        const int distance = ColorDistance(color, palette_[i]);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    const auto index = static_cast<uint8_t>(best);
    known_.emplace(color, index);
    return index;
}

uint16_t To555(uint32_t color) {
    const uint32_t r = (color >> 19) & 0x1F;
    const uint32_t g = (color >> 11) & 0x1F;
    const uint32_t b = (color >> 3) & 0x1F;
    return static_cast<uint16_t>(r << 10 | g << 5 | b);
}

uint32_t To555Color(uint32_t color) {
    const uint16_t pixel = To555(color);
    const auto expand = [](uint32_t five) { return five << 3 | five >> 2; };
    return expand((pixel >> 10) & 0x1F) << 16 | expand((pixel >> 5) & 0x1F) << 8 | expand(pixel & 0x1F);
}

}  // namespace zentaro
