/*
 * Checks small helpers for display names, error texts, points, lengths, day wording and the error
 * box. What would vary between runs comes from a fake: FakeRng serves preset numbers and records
 * the bounds asked for, FakeClock fixes the current time, and FakeUiPrompt records what would be
 * shown. Tests build their own fakes, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/common/CalcError.h"
#include "model/common/DayText.h"
#include "model/common/DisplayTables.h"
#include "model/common/OleDate.h"
#include "model/common/Point.h"
#include "support/ServiceFakes.h"

using namespace zentaro;
using namespace zentaro::testing;

TEST(DisplayTables, BoundsAndSamples) {
    EXPECT_EQ(TemplateCategoryName(0), "Default");
    EXPECT_EQ(TemplateCategoryName(9), "Model comparison RTF reports");
    EXPECT_EQ(TemplateKindName(3), "User-defined database templates");
    EXPECT_EQ(TemplateKindName(6), "Error");
    EXPECT_EQ(EditorKindName(2), "Database system editors");
    EXPECT_EQ(ConnectionKindName(1), "Native connection (FIB)");
    EXPECT_EQ(ConnectionKindName(10), "other connection type");
    EXPECT_EQ(ToDoObjectKindName(8), "Users Roles");
    // An index past the table's end or below zero gives an empty name.
    EXPECT_EQ(TemplateCategoryName(10), "");
    EXPECT_EQ(TemplateKindName(-1), "");
    EXPECT_EQ(ToDoObjectKindName(kToDoObjectKindCount), "");
}

TEST(CalcError, MessageStartsWithTheTemplateKind) {
    const ECalcError e = ECalcError::CreateFmt(2, "Macro %s has %d parameters, should have %d", "FORCOL", 4, 3);
    EXPECT_STREQ(e.what(), "Database templates.Macro FORCOL has 4 parameters, should have 3");
    ECalcError plain("Empty stack");
    plain.AppendToMessage("\rTemplate: x.y");
    EXPECT_EQ(plain.Message(), "Empty stack\rTemplate: x.y");
}

TEST(Point, Helpers) {
    // Halving truncates towards zero: (-3 + 0) / 2 gives -1, where rounding down would give -2.
    EXPECT_EQ(MidPoint({-3, 0}, {0, 0}), (Point{-1, 0}));
    // Adding two such coordinates overflows 32 bits, yet the midpoint of a point with itself must
    // be that point.
    EXPECT_EQ(MidPoint({INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}), (Point{INT32_MAX, INT32_MIN}));
    EXPECT_TRUE(PointsEqual({1, 2}, {1, 2}));
    EXPECT_FALSE(PointsEqual({1, 2}, {2, 1}));
    EXPECT_TRUE(IsAxisAligned({1, 5}, {1, 9}));
    EXPECT_TRUE(IsAxisAligned({0, 5}, {7, 5}));
    EXPECT_FALSE(IsAxisAligned({0, 0}, {1, 1}));
    EXPECT_TRUE(IsZeroPoint({}));
    EXPECT_FALSE(IsZeroPoint({0, 1}));
}

TEST(Point, RandomPositionSpans20To219) {
    FakeRng rng;
    // Both draws use a bound of 200, so 0 and 199 are the extremes; adding 20 gives 20 and 219.
    rng.values = {0, 199};
    EXPECT_EQ(RandomPosition(rng), (Point{20, 219}));
    EXPECT_EQ(rng.requests, (std::vector<int32_t>{200, 200}));
}

TEST(Units, CmToInch) {
    EXPECT_EQ(CmToInch(0), 0.0);
    EXPECT_EQ(CmToInch(2.53974359), 1.0);
    EXPECT_NEAR(CmToInch(254), 100.010095901059, 1e-12);
}

TEST(DayText, TodayYesterdayOrShortDate) {
    class Formatter : public DateFormatter {
    public:
        std::string ShortDate(double d) const override { return "short " + FormatXmlDate(d); }
        std::string LongTime(double) const override { return ""; }
    } formatter;
    // Five seconds past midnight, so 23:59 on 2 July is about a minute back and still yesterday:
    // calendar days are compared, not elapsed hours.
    const double now = EncodeOleDate({2004, 7, 3, 0, 0, 5});
    const FakeClock clock(now);
    EXPECT_EQ(DateToDayText(EncodeOleDate({2004, 7, 3, 23, 59}), clock, formatter), "Today");
    EXPECT_EQ(DateToDayText(EncodeOleDate({2004, 7, 2, 23, 59}), clock, formatter), "Yesterday");
    EXPECT_EQ(DateToDayText(EncodeOleDate({2004, 7, 2, 0, 0}), clock, formatter), "Yesterday");
    EXPECT_EQ(DateToDayText(EncodeOleDate({2004, 7, 1, 23, 59}), clock, formatter), "short 7/1/2004");
    EXPECT_EQ(DateToDayText(EncodeOleDate({2004, 7, 4}), clock, formatter), "short 7/4/2004");
    // Across the epoch, where the day numbers change sign.
    const FakeClock epoch(EncodeOleDate({1899, 12, 30, 6}));
    // The day values are 0.25 and -1.75. Dropping the fractions gives days 0 and -1, one apart;
    // rounding down would give -2 and miss yesterday.
    EXPECT_EQ(DateToDayText(EncodeOleDate({1899, 12, 29, 18}), epoch, formatter), "Yesterday");
}

TEST(Services, ShowErrorMessageUsesTheErrorBox) {
    FakeUiPrompt prompt;
    ShowErrorMessage(prompt, "Boom");
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Boom");
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompt.shown[0].buttons, PromptButtons::Ok);
}
