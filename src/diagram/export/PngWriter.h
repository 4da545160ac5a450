#pragma once

#include <ostream>

#include "diagram/export/ImageRows.h"

namespace zentaro {

// A PNG file: 1, 4 and 8 bits as a palette of that depth; 16 and 24 bits as 8-bit RGB (16 bits
// keep only the 5-5-5 colours, as PNG has no packed 16-bit colour); 32 bits as RGBA, opaque.
// Throws std::runtime_error when compression or the stream fails.
void WritePng(const ImageRows& image, int bits, std::ostream& out);

}  // namespace zentaro
