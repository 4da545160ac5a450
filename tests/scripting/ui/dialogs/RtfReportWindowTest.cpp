#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <string>
#include <vector>

#include "model/common/Text.h"
#include "project/files/TextFile.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"
#include "scripting/reports/RtfReport.h"
#include "scripting/ui/dialogs/ReportWindowFixture.h"
#include "scripting/ui/dialogs/Tf_RepRtf.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "versions/compare/TProjZmeny.h"
#include "versions/ui/ComparisonEntries.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

const RtfPagePlatform kMetricA4{{{2100, 2970, "A4"}, {2159, 2794, "Letter"}}, false};

// Draws a two-cell table and saves the document through "TextStream".
const char* const kTableReport =
    "function Main() { Rtf.New(); Rtf.Writeln('Entities'); Rtf.DefineTable(true, false);\n"
    "  Rtf.DefineColumn(2000); Rtf.DefineColumn(2000); Rtf.DefineCell(0, 0, 'Name');\n"
    "  Rtf.DefineCell(0, 1, 'Kind'); Rtf.DefineCell(1, 0, 'Customer'); Rtf.DefineCell(1, 1, 'table');\n"
    "  Rtf.DrawTable(); Rtf.Close(); TextStream.Text = Rtf.Text; TextStream.Save(); Log.Writeln('written'); }";

class RtfReportWindowTest : public testing::ReportWindowFixture {
protected:
    // The test's own report; the shipped reports leave the lists to the test's.
    TTemplate& Report(const std::string& name, uint8_t category, const std::string& text = kTableReport) {
        TTemplateList& system = global->Definitions().TypeSets.SystemTemplates;
        for (const char* shipped : {"ModelReportRtf", "EntityListRtf", "CompareReportRtf"}) {
            if (TBase* found = system.FindByName(shipped)) {
                system.DeleteAndFree(system.IndexOfId(found->ID));
            }
        }
        return ReportWindowFixture::Report(name, category, text);
    }
};

TEST_F(RtfReportWindowTest, TheShippedReportsAreListedButNotTheirSharedEscaping) {
    Tf_RepRtf report(*global, context, &model, kMetricA4);
    EXPECT_EQ(testing::ComboItems(*report.Templates()), (std::vector<std::string>{"Entity list", "Model report"}));
    TProjZmeny changes(prompt);
    changes.OldModel = &model;
    changes.NewModel = &model;
    Tf_RepRtf comparison(*global, context, ReportComparison{model, model, changes}, kMetricA4);
    EXPECT_EQ(testing::ComboItems(*comparison.Templates()), std::vector<std::string>{"Model comparison report"});
}

TEST_F(RtfReportWindowTest, GenerateWritesTheEditedPageIntoTheNamedFileAndViewOpensIt) {
    Report("Alpha", kRtfReportCategory);
    Report("Model", kRtfReportCategory);
    const fs::path out = root / "out" / "model report.rtf";
    fs::create_directory(root / "out");
    {
        Tf_RepRtf dialog(*global, context, &model, kMetricA4);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Generate RTF report");
        EXPECT_EQ(dialog.RunButton()->text(), "&Generate");
        EXPECT_EQ(dialog.Formats()->currentText(), "A4");
        EXPECT_EQ(dialog.OutputFile()->text().toStdString(), (root / "Alpha.rtf").string());
        dialog.Templates()->setCurrentIndex(1);
        EXPECT_EQ(dialog.OutputFile()->text().toStdString(), (root / "Model.rtf").string());

        dialog.LandscapeButton()->setChecked(true);
        EXPECT_DOUBLE_EQ(dialog.WidthEdit()->value(), 29.7);
        EXPECT_EQ(dialog.Formats()->currentText(), "A4");
        dialog.MarginEdit(PageMargin::Left)->setValue(1.5);
        dialog.MarginEdit(PageMargin::Top)->setValue(50);  // above a third of the height
        EXPECT_DOUBLE_EQ(dialog.MarginEdit(PageMargin::Top)->value(), 7);
        dialog.FramesBox()->setChecked(false);
        EXPECT_FALSE(dialog.GrayBox()->isChecked());
        EXPECT_FALSE(dialog.GrayBox()->isEnabled());

        dialog.OutputFile()->clear();
        dialog.OutputFile()->textEdited(QString());
        EXPECT_FALSE(dialog.RunButton()->isEnabled()) << "no file, no run";
        ui.chosen = out;
        dialog.ChooseButton()->click();
        EXPECT_EQ(dialog.OutputFile()->text().toStdString(), out.string());
        EXPECT_TRUE(dialog.RunButton()->isEnabled());

        dialog.RunButton()->click();
        EXPECT_NE(dialog.LogText().find("written"), std::string::npos) << dialog.LogText();
        dialog.ViewButton()->click();
        dialog.close();
    }
    const std::string written = ReadTextFile(out);
    EXPECT_NE(written.find("\\paperw16839\\paperh11907\\margl850\\margr1417\\margt3969\\margb1417"), std::string::npos)
        << written.substr(0, 600);
    EXPECT_NE(written.find("\\landscape"), std::string::npos);
    EXPECT_EQ(written.find("\\clbrdr"), std::string::npos) << "no frames";
    EXPECT_EQ(written.find("\\clshdng"), std::string::npos) << "no gray cells";
    EXPECT_EQ(model.RtfFileName, (root / "out").string() + "/");
    EXPECT_EQ(ui.opened, std::vector<std::string>{
                             QUrl::fromLocalFile(QString::fromStdString(out.string())).toString().toStdString()});

    Tf_RepRtf again(*global, context, &model, kMetricA4);
    again.show();
    EXPECT_EQ(again.Templates()->currentText(), "Model caption") << "RtfTemplate";
    EXPECT_EQ(again.OutputFile()->text().toStdString(), (root / "out" / "Model.rtf").string());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(escaped.empty());
}

TEST_F(RtfReportWindowTest, AModelWithoutAFileAsksForTheOutputFileBeforeTheRun) {
    Report("Model", kRtfReportCategory);
    TProjekt unsaved(*global);
    Tf_RepRtf dialog(*global, context, &unsaved, kMetricA4);
    EXPECT_EQ(dialog.OutputFile()->text(), "Model.rtf");
    const std::string opened = dialog.LogText();
    ui.chosen.clear();
    dialog.RunButton()->click();
    EXPECT_EQ(dialog.LogText(), opened) << "cancelled: nothing ran";
    ui.chosen = root / "chosen.rtf";
    dialog.RunButton()->click();
    EXPECT_TRUE(fs::exists(root / "chosen.rtf"));
}

TEST_F(RtfReportWindowTest, ACloseDuringTheRunAsksTheReportQuestionOnceAndYesClosesAfterTheRun) {
    Report("Endless", kRtfReportCategory, "function Main() { for (var i = 0; ; i++) { Log.Writeln(i); } }");
    prompt.answers = {PromptAnswer::Yes};
    Tf_RepRtf dialog(*global, context, &model, kMetricA4);
    dialog.show();
    QTimer::singleShot(20, [&] {
        dialog.close();
        dialog.close();
    });
    dialog.RunButton()->click();
    EXPECT_EQ(Boxes(), std::vector<std::string>{kAbortRtfQuestion});
    WaitUntilHidden(dialog);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(RtfReportWindowTest, TheComparisonReportSeesBothModelsAndTheChangesFromItsFirstPass) {
    Report("Compare", kRtfComparisonCategory,
           "function DefineVariables() { Variables.DefineVariable('v', typeof OldModel + typeof NewModel + "
           "typeof Changes, 0); }\n"
           "function Main() { Log.Writeln('changed ' + Changes.CountChangedEntities); }");
    Report("Model", kRtfReportCategory);
    Comparison compared(*this);
    TProjekt& older = compared.older;
    TProjZmeny& changes = compared.changes;
    InstallRtfReports(*global, context);
    ASSERT_TRUE(static_cast<bool>(ComparisonDialogs().rtfReport));
    for (int opening = 0; opening < 2; ++opening) {
        std::string caption;
        std::string log;
        std::string title;
        testing::OnNextModal([&](QWidget& modal) {
            auto& dialog = dynamic_cast<Tf_RepRtf&>(modal);
            title = dialog.windowTitle().toStdString();
            caption = dialog.Templates()->currentText().toStdString();
            const TTemplateVariable* v = dialog.Dialog().Variables().Variables().GetItem(0);
            log = v != nullptr ? v->Caption : "";
            if (opening == 0) {
                dialog.RunButton()->click();
                // The template's line; the dialog's own on what was written follows it.
                const std::string text = dialog.LogText();
                log += " " + text.substr(0, text.find('\n'));
                EXPECT_NE(text.find("\nThe report template wrote nothing to "), std::string::npos) << text;
            }
            dialog.close();
        });
        ComparisonDialogs().rtfReport(nullptr, older, model, changes);
        EXPECT_EQ(title, "Generate model comparison RTF report");
        EXPECT_EQ(caption, "Compare caption") << "only its category; RtfAlterRep at the second opening";
        const std::string pairs = std::to_string(changes.Entities.Count());
        EXPECT_EQ(log, opening == 0 ? "objectobjectobject changed " + pairs : "objectobjectobject");
    }
    EXPECT_TRUE(escaped.empty());
}

TEST_F(RtfReportWindowTest, TheMainWindowsRtfReportCommandOpensTheDialogOnTheModel) {
    Report("Model", kRtfReportCategory);
    InstallRtfReports(*global, context);
    EXPECT_EQ(ProposedByMainWindowAction(DesignAction::RtfReport), (root / "Model.rtf").string());
}

}  // namespace
}  // namespace zentaro
