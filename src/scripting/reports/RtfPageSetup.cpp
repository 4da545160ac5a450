/*
 * Keeps the values of a page setup dialog consistent while they are edited and writes them to an
 * RTF object as twips. Sizes and margins are held in the dialog's unit, centimetres or inches, and
 * as the page lies, so width_ is the longer side of a landscape A4. Edits of the size go through
 * Sync, which finds the matching paper and limits the top and bottom margins to a third of the
 * height. ApplyTo comes last and changes nothing here.
 */
#include "scripting/reports/RtfPageSetup.h"

#include <cmath>
#include <utility>

#include "scripting/reports/TZNAO_Rtf.h"

namespace zentaro {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kTwipsPerCentimetre = 567;
// Truncation forgives what binary fractions lose (29.7 * 100 is 2969.99...).
constexpr double kTruncationSlack = 1e-6;

int32_t Truncated(double value) {
    return static_cast<int32_t>(std::trunc(value + kTruncationSlack));
}

// As an edit with two decimals shows it.
double Shown(double value) {
    return std::round(value * 100) / 100;
}

// A third of a side, truncated to one decimal.
double Third(double side) {
    // A width of 21 gives 70 and so 7.0; 8.5 gives 28.33, cut to 28 and so 2.8.
    return Truncated(side * 10 / 3) / 10.0;
}

}  // namespace

std::vector<PaperFormat> PapersToOffer(std::vector<PaperFormat> printerPapers) {
    if (!printerPapers.empty()) {
        return printerPapers;
    }
    // Sizes are in tenths of a millimetre, upright, so A4 is 2100 by 2970. This list serves only
    // when the printer names no papers.
    return {{2970, 4200, "A3"},     {2100, 2970, "A4"},  {1480, 2100, "A5"},
            {2500, 3530, "B4"},     {1760, 2500, "B5"},  {2159, 2794, "Letter"},
            {2159, 3556, "Legal"},  {1842, 2667, "Executive"}, {2794, 4318, "Tabloid"}};
}

int32_t DialogValueToTwips(double value, bool inches) {
    // 2.5 cm is 1417.5 and becomes 1417 twips. Back again that is 2.499, which Shown rounds to
    // 2.5.
    return Truncated(value * (inches ? kTwipsPerInch : kTwipsPerCentimetre));
}

float TwipsToDialogValue(int32_t twips, bool inches) {
    return static_cast<float>(twips) / static_cast<float>(inches ? kTwipsPerInch : kTwipsPerCentimetre);
}

RtfPageSetup::RtfPageSetup(std::vector<PaperFormat> papers, bool inches, const std::array<int32_t, 4>& marginTwips)
    : papers_(std::move(papers)), inches_(inches) {
    for (size_t i = 0; i < margins_.size(); ++i) {
        // marginTwips must list the sides in the order in which Index numbers them.
        margins_[i] = Shown(TwipsToDialogValue(marginTwips[i], inches_));
    }
    // The start size is A4 in centimetres or Letter in inches; Sync then selects that format if
    // the papers have it.
    width_ = inches_ ? 8.5 : 21;
    height_ = inches_ ? 11 : 29.7;
    Sync();
}

std::vector<std::string> RtfPageSetup::FormatNames() const {
    // "Custom" takes place 0, so paper i stands at i + 1, the numbering format_ uses too.
    std::vector<std::string> names{"Custom"};
    for (const PaperFormat& paper : papers_) {
        names.push_back(paper.name);
    }
    return names;
}

void RtfPageSetup::EditWidth(double value) {
    // The value is kept even below 1, as it may be half typed; LeaveWidth raises it to 1 later.
    width_ = value;
    if (value >= 1) {
        Sync();
    }
}

void RtfPageSetup::EditHeight(double value) {
    height_ = value;
    if (value >= 1) {
        Sync();
    }
}

void RtfPageSetup::LeaveWidth() {
    width_ = std::max(width_, 1.0);
    Sync();
    SetMarginLimit(PageMargin::Left, Third(width_));
    SetMarginLimit(PageMargin::Right, Third(width_));
}

void RtfPageSetup::LeaveHeight() {
    height_ = std::max(height_, 1.0);
    Sync();
    SetMarginLimit(PageMargin::Top, Third(height_));
    SetMarginLimit(PageMargin::Bottom, Third(height_));
}

void RtfPageSetup::ChooseFormat(int index) {
    // An index equal to the number of papers is valid because of "Custom" at 0.
    if (index < 0 || index > static_cast<int>(papers_.size())) {
        return;
    }
    format_ = index;
    if (index == 0) {
        return;
    }
    const PaperFormat& paper = papers_[static_cast<size_t>(index - 1)];
    double x = paper.width / 100.0;
    double y = paper.height / 100.0;
    if (inches_) {
        x /= kCentimetresPerInch;
        y /= kCentimetresPerInch;
    }
    // Landscape A4 gets width 29.7 and height 21; in inches the upright width is 21 / 2.54, shown
    // as 8.27.
    width_ = Shown(portrait_ ? x : y);
    height_ = Shown(portrait_ ? y : x);
}

void RtfPageSetup::SetPortrait(bool portrait) {
    if (portrait == portrait_) {
        return;
    }
    portrait_ = portrait;
    // Turning the page swaps the sides, and Sync swaps them back for its comparison, so the format
    // is found again.
    std::swap(width_, height_);
    Sync();
}

void RtfPageSetup::EditMargin(PageMargin side, double value) {
    const double limit = limits_[Index(side)];
    // A limit of 0 means none is set yet; with a limit of 7 an entered 9 becomes 7.
    margins_[Index(side)] = limit > 0 && value > limit ? limit : value;
}

void RtfPageSetup::SetFrames(bool frames) {
    frames_ = frames;
    if (!frames_) {
        // Gray cells exist only with frames; switching frames on again does not bring gray back.
        gray_ = false;
    }
}

void RtfPageSetup::SetGray(bool gray) {
    gray_ = gray && frames_;
}

void RtfPageSetup::Sync() {
    // With a side of 0 the format and the limits stay as they were.
    if (width_ == 0 || height_ == 0) {
        return;
    }
    double width = width_;
    double height = height_;
    if (inches_) {
        width *= kCentimetresPerInch;
        height *= kCentimetresPerInch;
    }
    int32_t w = Truncated(width * 100);
    int32_t h = Truncated(height * 100);
    if (!portrait_) {
        // Papers are compared upright, so the sides of a landscape page are exchanged first.
        std::swap(w, h);
    }
    format_ = 0;
    for (size_t i = 0; i < papers_.size(); ++i) {
        const PaperFormat& paper = papers_[i];
        // One unit of tolerance makes up for rounded inches: A4 is 11.69 inches high, which is
        // 29.6926 cm and truncates to 2969, one less than the paper's 2970.
        if ((paper.width == w || paper.width == w + 1) && (paper.height == h || paper.height == h + 1)) {
            format_ = static_cast<int>(i) + 1;
            break;
        }
    }
    SetMarginLimit(PageMargin::Top, Third(height_));
    SetMarginLimit(PageMargin::Bottom, Third(height_));
}

void RtfPageSetup::SetMarginLimit(PageMargin side, double limit) {
    if (limit <= 0) {
        return;
    }
    limits_[Index(side)] = limit;
    // A margin is only ever lowered here; a larger limit later does not restore it.
    margins_[Index(side)] = std::min(margins_[Index(side)], limit);
}

void RtfPageSetup::ApplyTo(TZNAO_Rtf& rtf) const {
    rtf.SetTopMargin(DialogValueToTwips(Margin(PageMargin::Top), inches_));
    rtf.SetBottomMargin(DialogValueToTwips(Margin(PageMargin::Bottom), inches_));
    rtf.SetLeftMargin(DialogValueToTwips(Margin(PageMargin::Left), inches_));
    rtf.SetRightMargin(DialogValueToTwips(Margin(PageMargin::Right), inches_));
    // Width and height go over as the page lies: landscape A4 gives 16839 by 11907 twips.
    rtf.SetWidth(DialogValueToTwips(width_, inches_));
    rtf.SetHeight(DialogValueToTwips(height_, inches_));
    rtf.SetPortrait(portrait_);
    rtf.SetFrames(frames_);
    rtf.SetGrayCells(gray_);
}

}  // namespace zentaro
