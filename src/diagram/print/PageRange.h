#pragma once

#include <cstdint>
#include <string>

namespace zentaro {

class tgraphcontext;

// A page of the raster: column and row from 1.
struct PageCode {
    int32_t column = 1;
    int32_t row = 1;

    // Row in the high byte, column in the low byte, as tgraphcontext::PageOfPoint answers.
    static PageCode FromPacked(int32_t packed) { return {packed & 0xFF, (packed >> 8) & 0xFF}; }
    int32_t Packed() const { return (row << 8) | column; }
    // "[column,row]", the page label.
    std::string Label() const;

    bool operator==(const PageCode&) const = default;
};

// The block of pages between the page of the diagram's top-left corner and that of its
// bottom-right corner, numbered from 1 row by row, left to right; an empty diagram has the one
// page (1, 1).
class PageRange {
public:
    PageRange() = default;
    PageRange(PageCode first, int32_t lastColumn, PageCode last);
    // The range over the context's diagram bounds on its current page size.
    static PageRange Of(const tgraphcontext& context);

    PageCode First() const { return first_; }
    PageCode Last() const { return last_; }
    int32_t LastColumn() const { return lastColumn_; }
    int32_t Count() const { return count_; }
    int32_t PageIndexOf(PageCode page) const;
    PageCode PageOfIndex(int32_t index) const;

private:
    int32_t Width() const { return lastColumn_ - first_.column + 1; }

    PageCode first_;
    int32_t lastColumn_ = 1;
    PageCode last_;
    int32_t count_ = 1;
};

}  // namespace zentaro
