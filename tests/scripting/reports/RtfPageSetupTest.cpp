/*
 * Covers the page setup behind the RTF report dialog: paper choice, orientation, margins, frames
 * and the proposed output file. RtfPageSetup holds sizes in the unit shown, cm or inches, and
 * matches them against a paper list to find the selected format. Edits take effect in steps, since
 * a side is corrected and its margin limits recomputed only when its edit is left. ApplyTo finally
 * hands the values to the report object in twips.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scripting/dialogs/ExecReport.h"
#include "scripting/reports/RtfPageSetup.h"
#include "scripting/reports/TZNAO_Rtf.h"

namespace zentaro {
namespace {

// Paper sizes are in tenths of a millimetre, portrait, so 2100 by 2970 is 21 by 29.7 cm.
const std::vector<PaperFormat> kPapers = {{2100, 2970, "A4"}, {2159, 2794, "Letter"}};
// Twips, shown rounded to two decimals: 1417 / 567 gives 2.5 cm and 1417 / 1440 gives 0.98 inch.
constexpr std::array<int32_t, 4> kDefaultMargins = {1417, 1417, 1417, 1417};

struct OpeningCase {
    const char* name;
    bool inches;
    double width;
    double height;
    // Place in the format list, where 0 is Custom and the papers count from 1.
    int format;
    double margin;
    // A third of the height, cut to one decimal: 29.7 / 3 = 9.9, and 11 / 3 = 3.66 becomes 3.6.
    double topLimit;
};

class RtfPageOpening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(RtfPageOpening, StartsOnTheLocalesPaperWithItsFormatSelectedAndKeepsItInLandscape) {
    const OpeningCase& c = GetParam();
    RtfPageSetup page(kPapers, c.inches, kDefaultMargins);
    EXPECT_EQ(page.UnitName(), std::string(c.inches ? "inch" : "cm"));
    EXPECT_DOUBLE_EQ(page.Width(), c.width);
    EXPECT_DOUBLE_EQ(page.Height(), c.height);
    EXPECT_EQ(page.Format(), c.format);
    EXPECT_DOUBLE_EQ(page.Margin(PageMargin::Left), c.margin);
    EXPECT_DOUBLE_EQ(page.MarginLimit(PageMargin::Top), c.topLimit);
    EXPECT_DOUBLE_EQ(page.MarginLimit(PageMargin::Left), 0) << "set when the width edit is left";

    page.SetPortrait(false);
    EXPECT_DOUBLE_EQ(page.Width(), c.height);
    EXPECT_DOUBLE_EQ(page.Height(), c.width);
    // The size is now turned, yet the same paper must still be found, so matching has to allow for
    // the orientation.
    EXPECT_EQ(page.Format(), c.format);
    page.SetPortrait(true);
    EXPECT_DOUBLE_EQ(page.Width(), c.width);
}

INSTANTIATE_TEST_SUITE_P(Cases, RtfPageOpening,
                         ::testing::Values(OpeningCase{"MetricA4", false, 21, 29.7, 1, 2.5, 9.9},
                                           // 8.5 x 11 in gives 2158 x 2793 against the driver's 2159 x 2794.
                                           OpeningCase{"ImperialLetter", true, 8.5, 11, 2, 0.98, 3.6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfPage, DialogValuesAndTwipsConvertWithTruncation) {
    // An inch is 1440 twips and a centimetre counts as 567. The products 1411.2 and 1417.5 lose
    // their fraction, while 0.7 * 1440 must give the full 1008 even though 0.7 has no exact binary
    // form.
    EXPECT_EQ(DialogValueToTwips(0.98, true), 1411);
    EXPECT_EQ(DialogValueToTwips(2.5, false), 1417);
    EXPECT_EQ(DialogValueToTwips(0.7, true), 1008) << "no twip lost to a binary fraction";
    EXPECT_FLOAT_EQ(TwipsToDialogValue(1417, false), 1417.0f / 567.0f);
    EXPECT_FLOAT_EQ(TwipsToDialogValue(1440, true), 1.0f);
}

TEST(RtfPage, AChosenFormatSetsTheSizeInTheOrientationShownAndOtherSizesAreCustom) {
    RtfPageSetup page(kPapers, false, kDefaultMargins);
    page.ChooseFormat(2);
    EXPECT_DOUBLE_EQ(page.Width(), 21.59);
    EXPECT_DOUBLE_EQ(page.Height(), 27.94);
    page.SetPortrait(false);
    EXPECT_DOUBLE_EQ(page.Width(), 27.94);
    EXPECT_EQ(page.Format(), 2);
    // Choosing a paper keeps the landscape orientation, so A4 comes out as 29.7 wide and 21 high.
    page.ChooseFormat(1);
    EXPECT_DOUBLE_EQ(page.Width(), 29.7);
    EXPECT_DOUBLE_EQ(page.Height(), 21);
    page.EditWidth(30);
    EXPECT_EQ(page.Format(), 0);
    page.ChooseFormat(0);
    EXPECT_DOUBLE_EQ(page.Width(), 30) << "Custom keeps the size";

    RtfPageSetup bare({}, false, kDefaultMargins);
    EXPECT_EQ(bare.FormatNames(), std::vector<std::string>{"Custom"});
    EXPECT_EQ(bare.Format(), 0);
}

TEST(RtfPage, WithoutPrinterPapersTheStandardSizesAreOfferedAndTheDefaultPageFindsItsOwn) {
    EXPECT_EQ(PapersToOffer(kPapers).size(), kPapers.size()) << "a printer's papers are offered as they are";
    const std::vector<PaperFormat> standard = PapersToOffer({});
    for (const auto& [inches, paper] : {std::pair{false, "A4"}, std::pair{true, "Letter"}}) {
        RtfPageSetup page(standard, inches, kDefaultMargins);
        const std::vector<std::string> names = page.FormatNames();
        EXPECT_GT(names.size(), 5U);
        ASSERT_GT(page.Format(), 0) << paper;
        EXPECT_EQ(names[static_cast<size_t>(page.Format())], paper);
        page.SetPortrait(false);
        EXPECT_EQ(names[static_cast<size_t>(page.Format())], paper) << "landscape";
    }
    // Every standard paper chosen gives back its own size.
    RtfPageSetup page(standard, false, kDefaultMargins);
    // This fails if two standard papers are so close in size that one is taken for the other,
    // which matters because matching tolerates small differences.
    for (size_t i = 0; i < standard.size(); ++i) {
        page.ChooseFormat(static_cast<int>(i) + 1);
        EXPECT_EQ(page.Format(), static_cast<int>(i) + 1) << standard[i].name;
    }
}

TEST(RtfPage, SidesBelowOneBecomeOneOnLeavingAndMarginsStayWithinAThirdOfTheirSide) {
    RtfPageSetup page(kPapers, false, kDefaultMargins);
    page.EditWidth(0.5);
    EXPECT_DOUBLE_EQ(page.Width(), 0.5) << "the edit keeps what is typed";
    // Leaving the edit raises the side to 1, and the limit becomes 1 / 3 cut to 0.3. Both side
    // margins, 2.5 until then, are pulled down to it.
    page.LeaveWidth();
    EXPECT_DOUBLE_EQ(page.Width(), 1);
    EXPECT_DOUBLE_EQ(page.MarginLimit(PageMargin::Left), 0.3);
    EXPECT_DOUBLE_EQ(page.Margin(PageMargin::Left), 0.3) << "lowered to the new limit";
    EXPECT_DOUBLE_EQ(page.Margin(PageMargin::Right), 0.3);

    page.EditHeight(10);
    page.LeaveHeight();
    EXPECT_DOUBLE_EQ(page.MarginLimit(PageMargin::Top), 3.3);
    // A margin edit is held to the limit at once, without a leave step: 5 becomes 3.3, and 1.25 is
    // kept.
    page.EditMargin(PageMargin::Bottom, 5);
    EXPECT_DOUBLE_EQ(page.Margin(PageMargin::Bottom), 3.3);
    page.EditMargin(PageMargin::Bottom, 1.25);
    EXPECT_DOUBLE_EQ(page.Margin(PageMargin::Bottom), 1.25);
}

TEST(RtfPage, WithoutFramesThereAreNoGrayCells) {
    RtfPageSetup page(kPapers, false, kDefaultMargins);
    EXPECT_TRUE(page.Frames());
    EXPECT_TRUE(page.Gray());
    EXPECT_TRUE(page.GrayEnabled());
    page.SetFrames(false);
    EXPECT_FALSE(page.Gray());
    EXPECT_FALSE(page.GrayEnabled());
    // Gray cannot be switched on while frames are off, and the attempt is not remembered for when
    // they return.
    page.SetGray(true);
    EXPECT_FALSE(page.Gray());
    page.SetFrames(true);
    EXPECT_FALSE(page.Gray()) << "checking frames again leaves gray as it was";
}

TEST(RtfPage, TheReportObjectGetsTheEditedPageInTwips) {
    RtfPageSetup page(kPapers, true, kDefaultMargins);
    page.SetPortrait(false);
    page.EditMargin(PageMargin::Top, 0.5);
    page.SetFrames(false);
    TZNAO_Rtf rtf;
    page.ApplyTo(rtf);
    // Landscape Letter is 11 by 8.5 inches, so 11 * 1440 = 15840 and 8.5 * 1440 = 12240. The
    // untouched left margin arrives as 1411 instead of 1417, because the value converted is the
    // 0.98 shown in the dialog.
    EXPECT_EQ(rtf.Width(), 15840);
    EXPECT_EQ(rtf.Height(), 12240);
    EXPECT_EQ(rtf.TopMargin(), 720);
    EXPECT_EQ(rtf.LeftMargin(), 1411);
    EXPECT_FALSE(rtf.Portrait());
    EXPECT_FALSE(rtf.Frames());
    EXPECT_FALSE(rtf.GrayCells());
}

TEST(ReportFile, TheProposalKeepsAFileAndJoinsAFolderWithTheTemplatesName) {
    const struct {
        const char* location;
        const char* modelFolder;
        const char* proposed;
    } cases[] = {
        {"/rep/", "/m", "/rep/Model.rtf"},
        {"/rep", "/m", "/rep/Model.rtf"},
        {"/rep/x.rtf", "/m", "/rep/x.rtf"},
        {"/rep/Report.RTF", "/m", "/rep/Report.RTF"},
        {"/rep.rtf.d/", "/m", "/rep.rtf.d/Model.rtf"},
        {"  ", "/m", "/m/Model.rtf"},
        {"", "", "Model.rtf"},
        {"rep\\", "/m", "rep\\Model.rtf"},
    };
    for (const auto& c : cases) {
        // A location ending in the extension, in whatever case, is kept as a file. Others count as
        // folders and get a separator only if they lack one, with a backslash accepted too. A
        // blank location falls back to the model's folder, and if that is empty as well, just the
        // file name remains.
        EXPECT_EQ(ProposedReportFile(c.location, "Model", {".rtf"}, c.modelFolder), c.proposed) << c.location;
    }
    // The folder keeps its trailing separator, so a file name can be appended directly.
    EXPECT_EQ(ReportFolderOf("/rep/Model.rtf"), "/rep/");
    EXPECT_EQ(ReportFolderOf("Model.rtf"), "");
}

}  // namespace
}  // namespace zentaro
