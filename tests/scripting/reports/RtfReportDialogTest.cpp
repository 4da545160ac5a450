/*
 * Exercises the RTF report dialog without a window: a fixture puts templates into a model, opens
 * the dialog on them and reads back what it offers, proposes and writes. The templates share one
 * script that reports through its variable caption which objects it could see, and through Main
 * writes a short document. The model's file name decides where relative output files go, so the
 * fixture sets it to a temporary folder before any dialog is opened. Templates have to be added
 * before Open for the dialog to list them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/common/Text.h"
#include "project/files/TextFile.h"
#include "scripting/dialogs/ExecScriptFixture.h"
#include "scripting/objects/TVariables.h"
#include "scripting/reports/RtfReport.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

class FakeReportView : public ExecReportView {
public:
    void ShowOutputFile(const std::string& file) override { shown = file; }
    std::string shown;
};

// The caption is built from typeof, so it shows which objects exist while DefineVariables runs:
// with Rtf alone it reads "object undefined undefined".
const char* const kReport =
    "function DefineVariables() {\n"
    "  Variables.DefineVariable('v', typeof Rtf + ' ' + typeof OldModel + ' ' + typeof Changes, 0); }\n"
    "function Main() { Rtf.New(); Rtf.Writeln('Hello'); Rtf.Close(); TextStream.Text = Rtf.Text;\n"
    "  TextStream.Save(); Log.Writeln('saved'); }";

struct RtfDialogFixture : ExecScriptFixture {
    RtfDialogFixture() { p.model.FileName = folder / "model.dm2"; }

    TTemplate& Report(const std::string& name, uint8_t category, const std::string& text = kReport) {
        TTemplate& t = Global(name, name, "---", text);
        t.CATEGORY = category;
        return t;
    }
    RtfReport& Open(RtfReport::Options options = {}) {
        dialog = std::make_unique<RtfReport>(SetupFor(true), reportView, std::move(options));
        dialog->Init();
        return *dialog;
    }
    std::string VariableCaption() const {
        const TTemplateVariable* v = dialog->Variables().Variables().GetItem(0);
        return v != nullptr ? v->Caption : "<none>";
    }

    TempFolder folder;
    FakeReportView reportView;
    // Declared last so that it is destroyed first, while the view and the folder it was opened
    // with still exist.
    std::unique_ptr<RtfReport> dialog;
};

TEST(RtfReportDialog, OffersRunnableReportsOfItsCategoryAndProposesAFileInTheModelsFolder) {
    RtfDialogFixture f;
    f.Report("Model", kRtfReportCategory);
    f.Report("Compare", kRtfComparisonCategory);
    f.Report("NoScript", kRtfReportCategory).LANGUAGE = TTemplate::kNoLanguage;
    RtfReport& d = f.Open();
    EXPECT_EQ(d.TemplateCaptions(), std::vector<std::string>{"Model"});
    EXPECT_EQ(d.OutputFile(), (f.folder / "Model.rtf").string());
    EXPECT_EQ(f.reportView.shown, d.OutputFile());
    EXPECT_EQ(f.VariableCaption(), "object undefined undefined");
    EXPECT_TRUE(d.FileEnabled());
    EXPECT_TRUE(d.RunEnabled());
    // Blanks count as no file name at all.
    d.SetOutputFile("  ");
    EXPECT_FALSE(d.RunEnabled()) << "no run without an output file";
    EXPECT_TRUE(d.FileEnabled());
}

TEST(RtfReportDialog, AComparisonNamesItsModelsAndChangesAlreadyForTheDefinitionPass) {
    RtfDialogFixture f;
    f.Report("Compare", kRtfComparisonCategory);
    f.Report("NoScript", kRtfComparisonCategory).LANGUAGE = TTemplate::kNoLanguage;
    TVariables changes;
    RtfReport::Options options;
    options.category = kRtfComparisonCategory;
    options.extraObjects = {{"OldModel", &f.p.model}, {"NewModel", &f.p.model}, {"Changes", &changes}};
    RtfReport& d = f.Open(std::move(options));
    EXPECT_EQ(d.TemplateCaptions(), std::vector<std::string>{"Compare"});
    EXPECT_EQ(f.VariableCaption(), "object object object");
}

TEST(RtfReportDialog, GenerateWritesTheOutputFileWithThePageAndTheModelKeepsItsFolder) {
    RtfDialogFixture f;
    f.Report("Model", kRtfReportCategory);
    RtfReport& d = f.Open({kRtfReportCategory, {}, false, {}});
    d.Page().SetPortrait(false);
    d.Page().EditMargin(PageMargin::Left, 1);
    d.SetOutputFile("out/report.rtf");  // relative: in the model's folder
    // Added while the dialog is open; the run must still use the report chosen before, which
    // LastTemplate confirms below.
    f.Global("Other", "Other").CATEGORY = 0;
    ASSERT_TRUE(std::filesystem::create_directory(f.folder / "out"));
    EXPECT_TRUE(d.Generate());
    const std::string written = ReadTextFile(f.folder / "out/report.rtf");
    // Margins are in twips: 1 cm is 1440 / 2.54, rounded to 567. Landscape puts the longer paper
    // edge, 16839, in the width.
    EXPECT_NE(written.find("\\paperw16839\\paperh11907\\margl567\\margr1417"), std::string::npos) << written;
    EXPECT_NE(written.find("\\landscape"), std::string::npos);
    EXPECT_EQ(f.p.model.RtfFileName, (f.folder / "out").string() + "/");
    EXPECT_EQ(d.LastTemplate, "Model");
    EXPECT_TRUE(f.Boxes().empty());
    ASSERT_FALSE(f.view.log.empty());
    // rfind with position 0 tests for a prefix, since the text after the bracket is not fixed
    // here.
    EXPECT_EQ(f.view.log.back().rfind("The report was written to " + (f.folder / "out/report.rtf").string() + " (", 0),
              0u)
        << f.view.log.back();

    // Open builds the new dialog before its assignment frees the old one, so without this reset
    // both would exist at once. The reference d is dangling from here on.
    f.dialog.reset();
    RtfReport& again = f.Open();
    EXPECT_EQ(again.OutputFile(), (f.folder / "out/Model.rtf").string()) << "the stored folder";
}

TEST(RtfReportDialog, ARelativeFileOfAModelWithoutAFolderIsNotWritten) {
    RtfDialogFixture f;
    f.p.model.FileName.clear();
    f.Report("Model", kRtfReportCategory);
    RtfReport& d = f.Open();
    EXPECT_EQ(d.OutputFile(), "Model.rtf");
    // With no model folder to resolve against, the path is empty and Generate gives up before the
    // script starts, so neither the last template nor the stored folder changes.
    EXPECT_TRUE(d.OutputPath().empty());
    EXPECT_FALSE(d.Generate());
    EXPECT_EQ(d.LastTemplate, "") << "nothing ran";
    EXPECT_EQ(f.p.model.RtfFileName, "");
}

}  // namespace
}  // namespace zentaro::testing
