#pragma once

#include <ostream>

#include "diagram/export/ImageRows.h"

namespace zentaro {

// A Windows bitmap (BI_RGB, bottom-up) at 1, 4 or 8 bits with a palette, 16 bits as 5-5-5, 24,
// or 32 bits with the fourth byte unused. Throws std::runtime_error for an image beyond the
// format's 4 GB or a stream that fails.
void WriteBmp(const ImageRows& image, int bits, std::ostream& out);

}  // namespace zentaro
