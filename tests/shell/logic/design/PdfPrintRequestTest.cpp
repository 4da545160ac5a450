/*
 * Runs a table of printed titles through PdfPrintRequest and checks the suggested path and the
 * suffix of the resulting file request.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/logic/design/PdfPrintRequest.h"

namespace zentaro::testing {
namespace {

TEST(PdfPrintRequest, SuggestsAPdfNamedAfterThePrintedFileInItsFolder) {
    struct Case {
        const char* title;
        const char* start;
    };
    // Just the last extension is replaced, so "my.shop.dm2" keeps its inner dot and becomes
    // "my.shop.pdf". The folder part is kept as written, and an empty title falls back to
    // "Diagram.pdf".
    for (const Case& c : std::vector<Case>{{"shop.dm2", "shop.pdf"},
                                           {"shop", "shop.pdf"},
                                           {"my.shop.dm2", "my.shop.pdf"},
                                           {"/tmp/work/shop.dm2", "/tmp/work/shop.pdf"},
                                           {"work/shop.dm2", "work/shop.pdf"},
                                           {"", "Diagram.pdf"}}) {
        const FileRequest request = PdfPrintRequest(c.title);
        EXPECT_EQ(request.start, c.start) << c.title;
        EXPECT_EQ(request.defaultSuffix, "pdf") << c.title;
        // The suffix read out of the filter has to agree with the default suffix.
        EXPECT_EQ(FilterSuffix(request.filter), "pdf") << c.title;
    }
}

}  // namespace
}  // namespace zentaro::testing
