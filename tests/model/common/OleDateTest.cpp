/*
 * Pins down the day-number form of dates, where the whole part counts days from 30 December 1899
 * and the fraction holds the time of day. Known values fix the encoding first, then a round trip
 * checks decoding against it, and the fixed XML texts are checked in both directions. Impossible
 * input gives an empty result.
 */
#include "model/common/OleDate.h"

#include <gtest/gtest.h>

using namespace zentaro;

TEST(OleDate, KnownValues) {
    EXPECT_EQ(EncodeOleDate({2004, 7, 3, 14, 5, 9, 0}), 38171.586909722224);
    EXPECT_EQ(EncodeOleDate({1899, 12, 30}), 0.0);
    EXPECT_EQ(EncodeOleDate({1900, 1, 1}), 2.0);
    EXPECT_EQ(EncodeOleDate({1899, 12, 29, 6}), -1.25);  // before the epoch the fraction still adds time
    // Date and time may simply be added here because the day number is not negative: 50709 seconds
    // / 86400 is the fraction .5869097.
    EXPECT_EQ(*TryEncodeDate(2004, 7, 3) + *TryEncodeTime(14, 5, 9), 38171.586909722224);
}

TEST(OleDate, DecodeInvertsEncode) {
    // The samples cover both sides of the epoch, a leap day and the ends of the year range. One
    // millisecond before midnight shows a decoder that rounds into the next day.
    const DateTimeParts samples[] = {
        {2004, 7, 3, 14, 5, 9, 0}, {1899, 12, 29, 6, 0, 0, 0},  {1800, 2, 28, 23, 59, 59, 999},
        {2000, 2, 29, 0, 0, 0, 1}, {9999, 12, 31, 12, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0},
    };
    for (const auto& p : samples) {
        const DateTimeParts back = DecodeOleDate(EncodeOleDate(p));
        EXPECT_EQ(back.year, p.year);
        EXPECT_EQ(back.month, p.month);
        EXPECT_EQ(back.day, p.day);
        EXPECT_EQ(back.hour, p.hour);
        EXPECT_EQ(back.minute, p.minute);
        EXPECT_EQ(back.second, p.second);
        EXPECT_EQ(back.millisecond, p.millisecond);
    }
}

TEST(OleDate, RejectsImpossibleDatesAndTimes) {
    EXPECT_FALSE(TryEncodeDate(2003, 2, 29));
    EXPECT_TRUE(TryEncodeDate(2004, 2, 29));
    EXPECT_FALSE(TryEncodeDate(2004, 13, 1));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1));
    EXPECT_FALSE(TryEncodeTime(24, 0, 0));
    EXPECT_FALSE(TryEncodeTime(1, 60, 0));
}

TEST(OleDate, FixedXmlForms) {
    EXPECT_EQ(FormatXmlDate(38171.586909722224), "7/3/2004");
    EXPECT_EQ(FormatXmlTime(38171.586909722224), "14:05:09");
    // The hour is written without a leading zero, minutes and seconds with two digits.
    EXPECT_EQ(FormatXmlTime(0.0), "0:00:00");
    EXPECT_EQ(FormatXmlDate(-1.25), "12/29/1899");
    EXPECT_EQ(FormatXmlTime(-1.25), "6:00:00");

    EXPECT_EQ(ParseXmlDate("7/3/2004"), 38171.0);
    EXPECT_EQ(ParseXmlDate(" 07/03/2004 "), 38171.0);
    EXPECT_EQ(*ParseXmlTime("14:05:09"), *TryEncodeTime(14, 5, 9));
    EXPECT_EQ(*ParseXmlTime("14:05"), *TryEncodeTime(14, 5, 0));
    for (const char* bad : {"13/3/2004", "7/3", "7-3-2004", "a/b/c", "", "7//2004"}) {
        EXPECT_FALSE(ParseXmlDate(bad).has_value()) << bad;
    }
    for (const char* bad : {"25:00:00", "14", "14:05:09:01", "x:05:09"}) {
        EXPECT_FALSE(ParseXmlTime(bad).has_value()) << bad;
    }
}
