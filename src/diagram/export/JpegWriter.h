#pragma once

#include <ostream>

#include "diagram/export/ImageRows.h"

namespace zentaro {

// A JPEG file through libjpeg. The colours are reduced to the pixel format first (4 and 8 bits to
// their palette, 16 bits to 5-5-5); greyscale gives one component, else three. The quality is
// kept within 1 to 100. A libjpeg error (an image wider than JPEG allows ...) is thrown as
// std::runtime_error and nothing is written.
void WriteJpeg(const ImageRows& image, int bits, int quality, bool greyscale, std::ostream& out);

}  // namespace zentaro
