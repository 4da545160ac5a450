/*
 * Provides the HTML report window in two forms, for a single model and for a finished comparison,
 * on top of the report dialog. It adds a report type box and a choice between the template's style
 * sheet and another one. The choices go to the HtmlReport in html_, which answers through
 * ShowReportTypes and ShowCssChoice. Both public constructors lead to one private constructor,
 * where a null comparison selects the single model form.
 */
#include "scripting/ui/dialogs/Tf_RepHtml.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "generator/ui/TemplateEditorEntries.h"
#include "project/projekt/TProjekt.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "versions/compare/TProjZmeny.h"
#include "versions/ui/ComparisonEntries.h"

namespace zentaro {

Tf_RepHtml::Tf_RepHtml(TGlobal& program, ScriptingContext& context, TProjekt* model,
                       const std::filesystem::path& styleRoot)
    : Tf_RepHtml(program, context, model, styleRoot, nullptr) {}

// The new model serves as the dialog's active model; the old one is reachable just through the
// extra objects.
Tf_RepHtml::Tf_RepHtml(TGlobal& program, ScriptingContext& context, const ReportComparison& comparison,
                       const std::filesystem::path& styleRoot)
    : Tf_RepHtml(program, context, &comparison.newModel, styleRoot, &comparison) {}

// The two forms use different keys for the last template, so each remembers its own.
Tf_RepHtml::Tf_RepHtml(TGlobal& program, ScriptingContext& context, TProjekt* model,
                       const std::filesystem::path& styleRoot, const ReportComparison* comparison)
    : Tf_ExecReport(program, context, model, {"HTML (*.htm *.html);;All files (*)", "htm", {}},
                    comparison != nullptr ? "HtmlAlterRep" : "HtmlReport") {
    setWindowTitle(comparison != nullptr ? "Generate model comparison HTML report" : "Generate HTML report");
    BuildControls();

    HtmlReport::Options options;
    options.styleRoot = styleRoot;
    if (comparison != nullptr) {
        options.category = kHtmlComparisonCategory;
        // The members of ReportComparison are references, so these are the addresses of the
        // caller's models and changes. The ReportComparison itself may be a temporary, but what it
        // refers to must outlive the dialog.
        options.extraObjects = {{"OldModel", &comparison->oldModel},
                                {"NewModel", &comparison->newModel},
                                {"Changes", &comparison->changes}};
    }
    auto report = std::make_unique<HtmlReport>(SetupFor(), static_cast<ExecReportView&>(*this),
                                               static_cast<HtmlReportView&>(*this), std::move(options));
    // The handlers from BuildControls use html_ unchecked, so it is set before opening or loading
    // the types can lead to a signal.
    html_ = report.get();
    FitMinimumSize();
    OpenReport(std::move(report));
    html_->LoadReportTypes();
}

void Tf_RepHtml::BuildControls() {
    // The base window creates its top layout as a QVBoxLayout, which makes the cast valid;
    // position 0 is above the template box.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, new QLabel("Select HTML report"));

    auto* typeRow = new QHBoxLayout;
    auto* typeLabel = new QLabel("Report type:");
    types_ = new QComboBox;
    types_->setObjectName("CbReportTypes");
    typeLabel->setBuddy(types_);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(types_, 1);
    BodyLayout()->addLayout(typeRow);

    auto* cssGroup = new QGroupBox("  Used CSS");
    auto* cssRow = new QHBoxLayout(cssGroup);
    implicit_ = new QRadioButton("default (set by template)");
    implicit_->setObjectName("RbImplicite");
    // Checked before the signals are connected, as html_ is still null here.
    implicit_->setChecked(true);
    other_ = new QRadioButton("others:");
    other_->setObjectName("RbOther");
    styles_ = new QComboBox;
    styles_->setObjectName("CbStyle");
    styles_->setEnabled(false);
    cssRow->addWidget(implicit_);
    cssRow->addWidget(other_);
    cssRow->addWidget(styles_, 1);
    BodyLayout()->addWidget(cssGroup);

    connect(types_, &QComboBox::currentIndexChanged, this, [this](int item) { html_->ChooseReportType(item); });
    // One connection covers both radio buttons: they exclude each other within the group, so
    // choosing the default one toggles this one off and passes false.
    connect(other_, &QRadioButton::toggled, this, [this](bool others) { html_->SetOthers(others); });
    connect(styles_, &QComboBox::currentIndexChanged, this, [this](int index) { html_->ChooseStyle(index); });
}

void Tf_RepHtml::ShowReportTypes(const std::vector<std::string>& captions, int selected) {
    // Keeps the refill from reaching ChooseReportType as a choice by the user.
    const QSignalBlocker quiet(types_);
    types_->clear();
    for (const std::string& caption : captions) {
        types_->addItem(QString::fromStdString(caption));
    }
    types_->setCurrentIndex(selected);
}

void Tf_RepHtml::ShowCssChoice(const HtmlCssChoice& choice) {
    const QSignalBlocker quietStyles(styles_);
    // The first call with styles fills the empty list; later calls with the same number of names
    // just move the selection, without rebuilding the box.
    if (styles_->count() != static_cast<int>(choice.Styles().size())) {
        styles_->clear();
        for (const std::string& name : choice.Styles()) {
            styles_->addItem(QString::fromStdString(name));
        }
    }
    styles_->setCurrentIndex(choice.ChosenStyle());
    implicit_->setEnabled(choice.RadiosEnabled());
    other_->setEnabled(choice.RadiosEnabled());
    styles_->setEnabled(choice.StyleListEnabled());
}

void InstallHtmlReports(TGlobal& program, ScriptingContext& context, std::function<std::filesystem::path()> styleRoot) {
    // Each entry keeps its own copy of styleRoot and calls it at every opening, so a changed
    // folder takes effect with the next dialog. The function must not be empty. program and
    // context are held by reference and have to outlive the entries.
    DesignDialogs().htmlReport = [&program, &context, styleRoot](IDesignWindow& window) {
        Tf_RepHtml dialog(program, context, &window.Project(), styleRoot());
        dialog.exec();
    };
    TemplateEditorDialogs().htmlReport = [&program, &context, styleRoot](QWidget*, TProjekt& model) {
        Tf_RepHtml dialog(program, context, &model, styleRoot());
        dialog.exec();
    };
    ComparisonDialogs().htmlReport = [&program, &context, styleRoot](QWidget*, TProjekt& oldModel, TProjekt& newModel,
                                                                     TProjZmeny& changes) {
        // exec returns after the window is closed, so the models and changes need to live just as
        // long as this call.
        Tf_RepHtml dialog(program, context, ReportComparison{oldModel, newModel, changes}, styleRoot());
        dialog.exec();
    };
}

}  // namespace zentaro
