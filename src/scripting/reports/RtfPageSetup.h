#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

class TZNAO_Rtf;

// A paper of the printer: its portrait size in tenths of a millimetre.
struct PaperFormat {
    int32_t width = 0;
    int32_t height = 0;
    std::string name;
};

// The papers the dialogs offer: the printer's, or the standard sizes where there is no printer or it
// names none.
std::vector<PaperFormat> PapersToOffer(std::vector<PaperFormat> printerPapers);

enum class PageMargin { Top, Bottom, Left, Right };

inline constexpr double kCentimetresPerInch = 2.5399;

// A dialog value (inches or centimetres) in twips, truncated.
int32_t DialogValueToTwips(double value, bool inches);
// Twips as a dialog value, in single precision.
float TwipsToDialogValue(int32_t twips, bool inches);

// The page settings of the RTF report dialogs: size and orientation, the printer's paper format
// that matches them, margins limited to a third of their side, frames and gray cells. Values are
// in the dialog's unit with the two decimals the edits show.
class RtfPageSetup {
public:
    // marginTwips: top, bottom, left, right as the report object starts.
    RtfPageSetup(std::vector<PaperFormat> papers, bool inches, const std::array<int32_t, 4>& marginTwips);

    bool Inches() const { return inches_; }
    const char* UnitName() const { return inches_ ? "inch" : "cm"; }
    // "Custom", then the papers' names.
    std::vector<std::string> FormatNames() const;
    int Format() const { return format_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    bool Portrait() const { return portrait_; }
    double Margin(PageMargin side) const { return margins_[Index(side)]; }
    // 0: no limit set yet.
    double MarginLimit(PageMargin side) const { return limits_[Index(side)]; }
    bool Frames() const { return frames_; }
    bool Gray() const { return gray_; }
    bool GrayEnabled() const { return frames_; }

    // An edit changed; a value below 1 waits for the edit to be left.
    void EditWidth(double value);
    void EditHeight(double value);
    // The edit was left: below 1 becomes 1, then the margins of the other direction get their limit.
    void LeaveWidth();
    void LeaveHeight();
    // 0: "Custom" (the size stays); else the paper's size in the orientation shown.
    void ChooseFormat(int index);
    void SetPortrait(bool portrait);
    // A value above the side's limit is lowered to it.
    void EditMargin(PageMargin side, double value);
    // Without frames there are no gray cells either.
    void SetFrames(bool frames);
    void SetGray(bool gray);

    // The report object's page, margins and table switches.
    void ApplyTo(TZNAO_Rtf& rtf) const;

private:
    static size_t Index(PageMargin side) { return static_cast<size_t>(side); }
    void Sync();
    void SetMarginLimit(PageMargin side, double limit);

    std::vector<PaperFormat> papers_;
    bool inches_;
    int format_ = 0;
    double width_ = 0;
    double height_ = 0;
    bool portrait_ = true;
    std::array<double, 4> margins_{};
    std::array<double, 4> limits_{};
    bool frames_ = true;
    bool gray_ = true;
};

}  // namespace zentaro
