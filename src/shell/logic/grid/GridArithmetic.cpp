/*
 * Computes row heights and column widths for a grid from plain numbers, without touching a
 * control.
 */
#include "shell/logic/grid/GridArithmetic.h"

#include <cmath>

#include "model/common/Text.h"

namespace zentaro {

int RowHeightForTextHeight(int textHeight) {
    // In integers: 1.2 has no exact binary form, and 15 * 1.2 must give 18, not 17.
    return textHeight * 6 / 5;
}

int DesignWidth(const std::vector<std::string>& designWidths, int column, int defaultWidth) {
    int32_t width = 0;
    // The range check comes first, so the list is never indexed outside its entries.
    if (column >= 0 && column < static_cast<int>(designWidths.size()) && TryStrToInt(designWidths[column], width)) {
        return width;
    }
    return defaultWidth;
}

std::vector<int> ProportionalColumnWidths(int width0, int clientWidth, const std::vector<int>& designWidths) {
    const int n = static_cast<int>(designWidths.size());
    if (n <= 1) {
        return {};
    }
    double sum = 0;
    for (int c = 1; c < n; ++c) {
        sum += designWidths[c];
    }
    if (sum <= 0) {
        return {};
    }
    const double share = (clientWidth - width0) / sum;
    std::vector<int> widths;
    for (int c = 1; c < n; ++c) {
        // With width0 100, a client width of 400 and design widths 50 and 100 for columns 1 and 2,
        // share is 2 and the results are 99 and 199.
        widths.push_back(static_cast<int>(std::trunc(share * designWidths[c])) - 1);
    }
    return widths;
}

}  // namespace zentaro
