#pragma once

#include <array>
#include <vector>

#include "scripting/reports/RtfPageSetup.h"
#include "scripting/ui/dialogs/Tf_ExecReport.h"

class QCheckBox;
class QDoubleSpinBox;
class QRadioButton;

namespace zentaro {

class RtfReport;

// What the RTF dialogs take from the system: the default printer's papers and the locale's unit.
struct RtfPagePlatform {
    std::vector<PaperFormat> papers;
    bool inches = false;
};
RtfPagePlatform SystemRtfPagePlatform();

// The RTF report dialog of a model ("Generate RTF report"), or of a comparison ("Generate model
// comparison RTF report"): the report dialog's window with the "Document" page and the table
// switches. Each remembers its last template.
class Tf_RepRtf : public Tf_ExecReport {
    Q_OBJECT

public:
    // A model's report.
    Tf_RepRtf(TGlobal& program, ScriptingContext& context, TProjekt* model, const RtfPagePlatform& platform);
    // A comparison's report, on the new model.
    Tf_RepRtf(TGlobal& program, ScriptingContext& context, const ReportComparison& comparison,
              const RtfPagePlatform& platform);

    RtfReport& Rtf() const { return *rtf_; }
    QCheckBox* FramesBox() const { return frames_; }
    QCheckBox* GrayBox() const { return gray_; }
    QComboBox* Formats() const { return formats_; }
    QDoubleSpinBox* WidthEdit() const { return width_; }
    QDoubleSpinBox* HeightEdit() const { return height_; }
    QDoubleSpinBox* MarginEdit(PageMargin side) const { return margins_[static_cast<size_t>(side)]; }
    QRadioButton* LandscapeButton() const { return landscape_; }

protected:
private:
    Tf_RepRtf(TGlobal& program, ScriptingContext& context, TProjekt* model, const RtfPagePlatform& platform,
              const ReportComparison* comparison);
    QWidget* BuildDocumentPage();
    // Shows the page settings; the controls do not answer while it works.
    void ShowPage();

    RtfReport* rtf_ = nullptr;
    QCheckBox* frames_ = nullptr;
    QCheckBox* gray_ = nullptr;
    QComboBox* formats_ = nullptr;
    QDoubleSpinBox* width_ = nullptr;
    QDoubleSpinBox* height_ = nullptr;
    std::array<QDoubleSpinBox*, 4> margins_{};
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    std::vector<QLabel*> unitLabels_;
};

// Fills the RTF report entries of the model window, the templates editor and the comparison dialog.
void InstallRtfReports(TGlobal& program, ScriptingContext& context);

}  // namespace zentaro
