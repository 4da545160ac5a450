#pragma once

#include <cstdint>
#include <vector>

namespace zentaro {

// An image read one row at a time, each pixel 0x00RRGGBB; the writers take it row by row so that
// no second full-size copy is made.
class ImageRows {
public:
    virtual ~ImageRows() = default;
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    // Fills row with Width() pixels.
    virtual void ReadRow(int32_t y, std::vector<uint32_t>& row) const = 0;
};

}  // namespace zentaro
