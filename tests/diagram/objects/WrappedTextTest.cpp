/*
 * Checks how text is broken into lines, and that measuring and drawing wrapped text agree on those
 * lines. WrapText is given a function for the width of a line, so the table of cases can count
 * bytes instead of using a font. The context tests then use the recording canvas with its fixed
 * character size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/canvas/TextWrap.h"
#include "support/diagram/TestContext.h"

namespace zentaro::testing {
namespace {

struct WrapCase {
    const char* name;
    const char* text;
    int32_t width;
    std::vector<std::string> lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

// One unit per byte, so the width is the count of bytes a line may hold.
TEST_P(Wrap, BreaksAtLineEndsAndBetweenWords) {
    const WrapCase& c = GetParam();
    const auto bytes = [](std::string_view line) { return static_cast<int32_t>(line.size()); };
    std::vector<std::string> lines;
    // The lines come as views and are copied into strings to be compared with the expected ones.
    // With a width of 7, "one two" just fits, while "one two three" would take 13 and breaks
    // before "three". A word longer than the width is not cut.
    for (std::string_view line : WrapText(c.text, c.width, bytes)) {
        lines.emplace_back(line);
    }
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Wrap,
    ::testing::Values(WrapCase{"Empty", "", 10, {""}}, WrapCase{"FitsWhole", "one two", 7, {"one two"}},
                      WrapCase{"BreaksBeforeTheWordThatPasses", "one two three", 7, {"one two", "three"}},
                      WrapCase{"SpacesAtTheBreakBelongToNoLine", "one   two", 4, {"one", "two"}},
                      WrapCase{"ALongWordStandsAlone", "a verylongword b", 5, {"a", "verylongword", "b"}},
                      WrapCase{"CarriageReturnBreaks", "1.2\rOrders", 100, {"1.2", "Orders"}},
                      WrapCase{"CrLfIsOneBreak", "a\r\nb\nc", 100, {"a", "b", "c"}},
                      WrapCase{"AnEmptyLineCounts", "\rName", 100, {"", "Name"}}),
    [](const auto& info) { return std::string(info.param.name); });

// 7 units a byte, 13 high: "1" is 7 wide, "Orders" 42.
TEST(WrappedText, MeasuredAndDrawnAsTheSameCentredLines) {
    TestContext context;
    // The width is that of the longest line, 6 * 7 = 42, and the height is two lines of 13.
    EXPECT_EQ(context.MeasureWrapped("1\rOrders", 56), (TextExtent{42, 26}));
    // The whole text would be 11 * 7 = 77 wide, more than 56, so it breaks at the space.
    EXPECT_EQ(context.MeasureWrapped("Take orders", 56), (TextExtent{42, 26})) << "\"Take\" and \"orders\"";

    context.TextWrapped({112, 112, 168, 142}, "1\rOrders");
    const auto texts = context.Recorded().Of("TextRect");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "1");
    // The rectangle, then the position of the text. 56 - 7 leaves 49, half of it cut to 24, so x
    // is 112 + 24 = 136. The first line starts at the top edge, although the rectangle is 4 higher
    // than the text.
    EXPECT_EQ(texts[0].args, (std::vector<int32_t>{112, 112, 168, 142, 136, 112}));
    EXPECT_EQ(texts[1].text, "Orders");
    // x is 112 + (56 - 42) / 2 = 119, and y is one line lower, 112 + 13 = 125.
    EXPECT_EQ(texts[1].args, (std::vector<int32_t>{112, 112, 168, 142, 119, 125}));
}

}  // namespace
}  // namespace zentaro::testing
