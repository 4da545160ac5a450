#include <gtest/gtest.h>

#include "shell/logic/config/CustomColors.h"
#include "shell/logic/config/LanguageList.h"

namespace zentaro {
namespace {

TEST(LanguageListTest, SortedByNameEachOnceWithTheIndependentEntryFirst) {
    const std::vector<LanguageEntry> system = {{"German (Germany)", "DEU", 1031},
                                               {"czech (Czechia)", "CSY", 1029},
                                               {"English (United States)", "ENU", 1033},
                                               {"German (Germany)", "DEU", 1031}};
    const LanguageList plain(system, false);
    EXPECT_EQ(plain.Names(),
              (std::vector<std::string>{"czech (Czechia)", "English (United States)", "German (Germany)"}));
    EXPECT_EQ(plain.Codes(), (std::vector<std::string>{"CSY", "ENU", "DEU"}));
    EXPECT_EQ(plain.IndexOfCode("enu"), 1);
    EXPECT_EQ(plain.IndexOfCode("xyz"), -1);

    const LanguageList withIndependent(system, true);
    EXPECT_EQ(withIndependent.Names().front(), "Language independent");
    EXPECT_EQ(withIndependent.Codes().front(), "---");
    EXPECT_EQ(withIndependent.Ids().front(), 1);
    EXPECT_EQ(withIndependent.Names().size(), 4u);
}

TEST(LanguageListTest, CodesOfLanguageAndTerritory) {
    EXPECT_EQ(LanguageCode("en", "US"), "ENU");
    EXPECT_EQ(LanguageCode("en", "GB"), "ENG");
    EXPECT_EQ(LanguageCode("cs", "CZ"), "CSY");
    EXPECT_EQ(LanguageCode("de", "DE"), "DEU");
    EXPECT_EQ(LanguageCode("EN", "us"), "ENU");
    EXPECT_EQ(LanguageCode("xh", "ZA"), "XHZ");
    EXPECT_EQ(LanguageCode("eo", ""), "EOX");
    EXPECT_EQ(LanguageCode("en", "UG"), "");  // would be English (United States)'s
    EXPECT_EQ(LanguageCode("ch", "SA"), "");  // would be Chinese (simplified)'s
}

TEST(CustomColorsTest, SixteenColoursSurviveTheirText) {
    CustomColorSet colors;
    colors.fill(0xFFFFFF);
    colors[0] = 0x123456;
    colors[15] = 0;
    const std::string text = FormatCustomColors(colors);
    EXPECT_EQ(text.substr(0, 29), "ColorA=123456,ColorB=FFFFFF,C");
    EXPECT_EQ(ParseCustomColors(text), colors);
}

TEST(CustomColorsTest, DamagedEntriesAreWhite) {
    const CustomColorSet colors = ParseCustomColors("ColorA=zz, colorc=0000ff ,ColorQ=1,junk,ColorB=123456789");
    EXPECT_EQ(colors[0], 0xFFFFFFu);
    EXPECT_EQ(colors[1], 0xFFFFFFu);
    EXPECT_EQ(colors[2], 0x0000FFu);
    EXPECT_EQ(ParseCustomColors(""), ParseCustomColors("ColorA=FFFFFF"));
}

}  // namespace
}  // namespace zentaro
