/*
 * Builds the RTF report dialog's page settings and keeps them in step with the report. The
 * settings object behind rtf_->Page() holds the values: a control's signal passes its new value
 * there, and ShowPage then writes the settings back into the controls, so that one edit can change
 * others. The controls are created and connected before the report exists, so none of them may
 * send a signal until the constructor has set rtf_. The install function at the end hooks the
 * dialog into the three places that open it.
 */
#include "scripting/ui/dialogs/Tf_RepRtf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPageSize>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "generator/ui/TemplateEditorEntries.h"
#include "project/projekt/TProjekt.h"
#include "scripting/reports/RtfReport.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "versions/compare/TProjZmeny.h"
#include "versions/ui/ComparisonEntries.h"

namespace zentaro {

namespace {

// Upper end of the page edits' range, and the margin maximum when the page settings give no
// positive limit.
constexpr double kNoMarginLimit = 999.99;
// The order has to match the object names in BuildDocumentPage and the values of PageMargin, since
// one index serves all three.
const char* const kMarginLabels[] = {"Top:", "Bottom:", "Left:", "Right:"};

// The range is set here, before the caller connects the edit, so it cannot reach a handler while
// rtf_ is still null.
QDoubleSpinBox* PageEdit(const char* name) {
    auto* edit = new QDoubleSpinBox;
    edit->setObjectName(name);
    edit->setDecimals(2);
    edit->setSingleStep(0.1);
    edit->setRange(0, kNoMarginLimit);
    return edit;
}

// The edits show two decimals, so a real change is at least 0.01 and passes the 0.001 threshold,
// while floating-point noise from a unit conversion does not.
void ShowValue(QDoubleSpinBox& edit, double value) {
    // Only a changed value: the edit being typed into keeps its cursor.
    if (std::abs(edit.value() - value) > 0.001) {
        edit.setValue(value);
    }
}

}  // namespace

// Reads the locale and the default printer afresh on each call. Without a default printer
// PapersToOffer gets an empty list.
RtfPagePlatform SystemRtfPagePlatform() {
    RtfPagePlatform platform;
    platform.inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ||
                      QLocale::system().measurementSystem() == QLocale::ImperialUKSystem;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    std::vector<PaperFormat> papers;
    if (!printer.isNull()) {
        for (const QPageSize& size : printer.supportedPageSizes()) {
            const QSizeF millimetres = size.size(QPageSize::Millimeter);
            // Paper sizes are kept in tenths of a millimetre: A4, 210 x 297 mm, becomes 2100 x
            // 2970. Rounding, not truncating, keeps a size such as 209.99 mm at 2100.
            papers.push_back({static_cast<int32_t>(std::lround(millimetres.width() * 10)),
                              static_cast<int32_t>(std::lround(millimetres.height() * 10)), size.name().toStdString()});
        }
    }
    platform.papers = PapersToOffer(std::move(papers));
    return platform;
}

Tf_RepRtf::Tf_RepRtf(TGlobal& program, ScriptingContext& context, TProjekt* model, const RtfPagePlatform& platform)
    : Tf_RepRtf(program, context, model, platform, nullptr) {}

// The private constructor takes the comparison by pointer, and null there means a plain model
// report. The pointer is used only during construction.
Tf_RepRtf::Tf_RepRtf(TGlobal& program, ScriptingContext& context, const ReportComparison& comparison,
                     const RtfPagePlatform& platform)
    : Tf_RepRtf(program, context, &comparison.newModel, platform, &comparison) {}

// The order of steps matters: the check boxes come before BuildDocumentPage, which connects them,
// and the report comes before whatever reads rtf_->Page().
Tf_RepRtf::Tf_RepRtf(TGlobal& program, ScriptingContext& context, TProjekt* model, const RtfPagePlatform& platform,
                     const ReportComparison* comparison)
    : Tf_ExecReport(program, context, model, {"RTF (*.rtf);;Any file (*)", "rtf", {}},
                    comparison != nullptr ? "RtfAlterRep" : "RtfTemplate") {
    setWindowTitle(comparison != nullptr ? "Generate model comparison RTF report" : "Generate RTF report");
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, new QLabel("Select RTF report"));
    frames_ = new QCheckBox("Draw frames");
    frames_->setObjectName("Cx_Frames");
    gray_ = new QCheckBox("Highlight cells in gray color");
    gray_->setObjectName("Cx_Shadow");
    BodyLayout()->addWidget(frames_);
    BodyLayout()->addWidget(gray_);
    Pages()->insertTab(Pages()->count(), BuildDocumentPage(), "Document");

    RtfReport::Options options;
    options.papers = platform.papers;
    options.inches = platform.inches;
    if (comparison != nullptr) {
        options.category = kRtfComparisonCategory;
        options.extraObjects = {{"OldModel", &comparison->oldModel},
                                {"NewModel", &comparison->newModel},
                                {"Changes", &comparison->changes}};
    }
    // OpenReport takes over the report at the end. rtf_ stays a plain pointer to the same heap
    // object, which moving the unique_ptr does not relocate.
    auto report = std::make_unique<RtfReport>(SetupFor(), static_cast<ExecReportView&>(*this), std::move(options));
    rtf_ = report.get();
    {
        const QSignalBlocker quiet(formats_);  // the first item would choose "Custom"
        for (const std::string& name : rtf_->Page().FormatNames()) {
            formats_->addItem(QString::fromStdString(name));
        }
    }
    // BuildDocumentPage could only collect these labels, because the unit name comes from the
    // report.
    for (QLabel* label : unitLabels_) {
        label->setText(rtf_->Page().UnitName());
    }
    ShowPage();
    FitMinimumSize();
    OpenReport(std::move(report));
}

// Builds the page and connects its controls, but fills in no formats, units or values: those need
// the report. The handlers look up rtf_ when they run, so connecting them early is fine as long as
// no control changes before it is set.
QWidget* Tf_RepRtf::BuildDocumentPage() {
    auto* page = new QWidget;
    page->setObjectName("TbDocument");
    auto* layout = new QGridLayout(page);

    auto* marginGroup = new QGroupBox(" Margins :");
    auto* marginLayout = new QFormLayout(marginGroup);
    const char* const names[] = {"EdMarginTop", "EdMarginBottom", "EdMarginLeft", "EdMarginRight"};
    for (size_t i = 0; i < margins_.size(); ++i) {
        margins_[i] = PageEdit(names[i]);
        marginLayout->addRow(kMarginLabels[i], margins_[i]);
        // Each handler captures its own side by value, as the loop variable is gone by the time it
        // runs.
        const auto side = static_cast<PageMargin>(i);
        connect(margins_[i], &QDoubleSpinBox::valueChanged, this, [this, side](double value) {
            rtf_->Page().EditMargin(side, value);
            ShowPage();
        });
    }
    auto* marginUnit = new QLabel;
    marginUnit->setObjectName("LaMeasureSystem");
    marginLayout->addRow(QString(), marginUnit);
    unitLabels_.push_back(marginUnit);

    auto* paperGroup = new QGroupBox(" Paper size :");
    auto* paperLayout = new QFormLayout(paperGroup);
    formats_ = new QComboBox;
    formats_->setObjectName("CbPaperFormats");
    width_ = PageEdit("EdWidth");
    height_ = PageEdit("EdHeight");
    paperLayout->addRow("Format:", formats_);
    // Width and height differ only in edit, caption and object name, so one loop builds both rows
    // and collects their unit labels.
    for (auto [edit, label, unitName] :
         {std::tuple{width_, "Width:", "LaMeasureSystem2"}, std::tuple{height_, "Height:", "LaMeasureSystem3"}}) {
        auto* row = new QHBoxLayout;
        auto* unit = new QLabel;
        unit->setObjectName(unitName);
        unitLabels_.push_back(unit);
        row->addWidget(edit, 1);
        row->addWidget(unit);
        paperLayout->addRow(label, row);
    }

    auto* orientation = new QGroupBox(" Orientation :");
    orientation->setObjectName("RgOrientation");
    auto* orientationLayout = new QVBoxLayout(orientation);
    portrait_ = new QRadioButton("portrait");
    landscape_ = new QRadioButton("landscape");
    // Checked before the toggled handler below is connected, so nothing reaches the unset rtf_.
    portrait_->setChecked(true);
    orientationLayout->addWidget(portrait_);
    orientationLayout->addWidget(landscape_);

    layout->addWidget(marginGroup, 0, 0, 2, 1);
    layout->addWidget(paperGroup, 0, 1);
    layout->addWidget(orientation, 1, 1);
    layout->setRowStretch(2, 1);

    connect(formats_, &QComboBox::currentIndexChanged, this, [this](int index) {
        rtf_->Page().ChooseFormat(index);
        ShowPage();
    });
    // Fires on each value typed, not just the final one: typing 21 passes 2 and then 21. The end
    // of the editing is reported separately through editingFinished below.
    connect(width_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        rtf_->Page().EditWidth(value);
        ShowPage();
    });
    connect(height_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        rtf_->Page().EditHeight(value);
        ShowPage();
    });
    connect(width_, &QDoubleSpinBox::editingFinished, this, [this] {
        rtf_->Page().LeaveWidth();
        ShowPage();
    });
    connect(height_, &QDoubleSpinBox::editingFinished, this, [this] {
        rtf_->Page().LeaveHeight();
        ShowPage();
    });
    // Listening to one button is enough: choosing portrait unchecks landscape, which arrives here
    // as false.
    connect(landscape_, &QRadioButton::toggled, this, [this](bool landscape) {
        rtf_->Page().SetPortrait(!landscape);
        ShowPage();
    });
    // ShowPage follows so that the gray switch's enabled state is read again. The gray switch
    // itself needs no refresh after a change.
    connect(frames_, &QCheckBox::toggled, this, [this](bool on) {
        rtf_->Page().SetFrames(on);
        ShowPage();
    });
    connect(gray_, &QCheckBox::toggled, this, [this](bool on) { rtf_->Page().SetGray(on); });
    return page;
}

// Blocking the signals prevents a loop, since the handlers of these controls call this method
// themselves. It also keeps the values set here from being taken for the user's edits.
void Tf_RepRtf::ShowPage() {
    const RtfPageSetup& page = rtf_->Page();
    const QSignalBlocker quietFormats(formats_);
    const QSignalBlocker quietWidth(width_);
    const QSignalBlocker quietHeight(height_);
    const QSignalBlocker quietLandscape(landscape_);
    const QSignalBlocker quietFrames(frames_);
    const QSignalBlocker quietGray(gray_);
    formats_->setCurrentIndex(page.Format());
    ShowValue(*width_, page.Width());
    ShowValue(*height_, page.Height());
    landscape_->setChecked(!page.Portrait());
    // Qt does not let the checked button of an exclusive group be unchecked directly, so going
    // back to portrait works only by checking this one. Landscape then unchecks itself with its
    // signal still blocked.
    portrait_->setChecked(page.Portrait());
    for (size_t i = 0; i < margins_.size(); ++i) {
        const QSignalBlocker quietMargin(margins_[i]);
        const auto side = static_cast<PageMargin>(i);
        const double limit = page.MarginLimit(side);
        // The maximum comes before the value: with an old maximum of 5, a margin of 8 would be cut
        // to 5. A lowered maximum can also change the shown value, which is why the margin's
        // signals are blocked first.
        margins_[i]->setMaximum(limit > 0 ? limit : kNoMarginLimit);
        ShowValue(*margins_[i], page.Margin(side));
    }
    frames_->setChecked(page.Frames());
    gray_->setChecked(page.Gray());
    gray_->setEnabled(page.GrayEnabled());
}

// The entries keep references to program and context, so both must outlive them. Each opening
// builds a new dialog on the stack and reads the printer and locale again.
void InstallRtfReports(TGlobal& program, ScriptingContext& context) {
    DesignDialogs().rtfReport = [&program, &context](IDesignWindow& window) {
        Tf_RepRtf dialog(program, context, &window.Project(), SystemRtfPagePlatform());
        dialog.exec();
    };
    TemplateEditorDialogs().rtfReport = [&program, &context](QWidget*, TProjekt& model) {
        Tf_RepRtf dialog(program, context, &model, SystemRtfPagePlatform());
        dialog.exec();
    };
    ComparisonDialogs().rtfReport = [&program, &context](QWidget*, TProjekt& oldModel, TProjekt& newModel,
                                                         TProjZmeny& changes) {
        Tf_RepRtf dialog(program, context, ReportComparison{oldModel, newModel, changes}, SystemRtfPagePlatform());
        dialog.exec();
    };
}

}  // namespace zentaro
