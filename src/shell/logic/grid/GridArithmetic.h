#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zentaro {

// A grid's default row height for the height of the text "HIY" in its font: 1.2 times, truncated.
int RowHeightForTextHeight(int textHeight);

// The design width of column c from the grid's list of widths (decimal texts, one per column);
// the default width when the entry is missing or is no integer.
int DesignWidth(const std::vector<std::string>& designWidths, int column, int defaultWidth);

// The widths of columns 1 to n - 1 when they share the client width in proportion to their design
// widths: trunc((clientWidth - width0) / S * design(c)) - 1, S the sum of the design widths of
// those columns. Empty (nothing changes) with one column or fewer, or when S is 0 or less.
std::vector<int> ProportionalColumnWidths(int width0, int clientWidth, const std::vector<int>& designWidths);

}  // namespace zentaro
