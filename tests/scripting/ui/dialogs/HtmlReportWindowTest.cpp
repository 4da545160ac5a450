#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <string>

#include "model/common/Text.h"
#include "project/files/TextFile.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"
#include "scripting/reports/HtmlReport.h"
#include "scripting/reports/HtmlReportTypes.h"
#include "scripting/ui/dialogs/ReportWindowFixture.h"
#include "scripting/ui/dialogs/Tf_RepHtml.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "versions/compare/TProjZmeny.h"
#include "versions/ui/ComparisonEntries.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

// Logs the style the run got (without one it takes "blue") and writes the frames of one page.
const char* const kPageReport =
    "function Main() { Log.Writeln('css=' + HTML.CSS + ' name=' + HTML.CSSName + '.');\n"
    "  if (HTML.CSSName == '') HTML.CSSName = 'blue';\n"
    "  HTML.New(); var page = HTML.DefinePage('Entities'); page.Writeln('Customer'); HTML.Close();\n"
    "  for (var f = 0; f < page.CountFrames; f++) {\n"
    "    TextStream.Text = page.FrameText(f); TextStream.SaveToFile(page.FrameName(f)); } }";

class HtmlReportWindowTest : public testing::ReportWindowFixture {
protected:
    HtmlReportWindowTest() {
        // The shipped HTML reports and report types leave the lists to the test's own.
        TTemplateList& system = global->Definitions().TypeSets.SystemTemplates;
        for (int i = system.Count() - 1; i >= 0; --i) {
            const uint8_t category = system.GetItem(i)->CATEGORY;
            if (category == kHtmlReportCategory || category == kHtmlComparisonCategory ||
                category == kHtmlReportTypeCategory) {
                system.DeleteAndFree(i);
            }
        }
        for (const char* style : {"Blue/blue.css", "Green/green.css", "None/logo.gif"}) {
            testing::WriteFile(styles / style, "body {}\n");
        }
        TTemplate& types = Script("Types",
                                  "function Main() { var t = HTML.DefineReportTemplate('Styled');\n"
                                  "  t.Caption = 'With style'; t.CSS = true; }");
        types.EVENTSCRIPTTYPE = kHtmlTemplateLoadEvent;
        types.CATEGORY = kHtmlReportTypeCategory;
    }
    TTemplate& Report(const std::string& name, uint8_t category, const std::string& text = kPageReport) {
        return ReportWindowFixture::Report(name, category, text);
    }
    void Install() {
        InstallHtmlReports(*global, context, [this] { return styles.Path(); });
    }

    testing::TempFolder styles;
};

TEST_F(HtmlReportWindowTest, TheStyleChoiceReachesTheRunAndTheNextOpeningProposesTheLastFile) {
    Report("Model", kHtmlReportCategory);
    const fs::path out = root / "out" / "sales.htm";
    fs::create_directory(root / "out");
    {
        Tf_RepHtml dialog(*global, context, &model, styles.Path());
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Generate HTML report");
        EXPECT_EQ(dialog.ReportTypes()->currentText(), "With style");
        EXPECT_TRUE(dialog.DefaultStyleButton()->isChecked());
        EXPECT_TRUE(dialog.OtherStyleButton()->isEnabled());
        EXPECT_FALSE(dialog.StyleList()->isEnabled());
        EXPECT_EQ(dialog.StyleList()->count(), 2);

        dialog.OtherStyleButton()->click();
        EXPECT_TRUE(dialog.StyleList()->isEnabled());
        dialog.StyleList()->setCurrentIndex(1);
        dialog.OutputFile()->setText(QString::fromStdString(out.string()));
        dialog.OutputFile()->textEdited(dialog.OutputFile()->text());
        dialog.RunButton()->click();
        EXPECT_NE(dialog.LogText().find("css=true name=green."), std::string::npos) << dialog.LogText();

        dialog.DefaultStyleButton()->click();
        EXPECT_FALSE(dialog.StyleList()->isEnabled());
        dialog.RunButton()->click();
        EXPECT_NE(dialog.LogText().find("css=true name=."), std::string::npos) << dialog.LogText();
        dialog.close();
    }
    EXPECT_NE(ReadTextFile(root / "out" / "sales1B.htm").find("Customer"), std::string::npos);
    EXPECT_EQ(model.HtmlFileName, out.string());

    Tf_RepHtml again(*global, context, &model, styles.Path());
    EXPECT_EQ(again.OutputFile()->text().toStdString(), out.string());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(escaped.empty());
}

TEST_F(HtmlReportWindowTest, ACloseDuringTheRunAsksOnceAndYesClosesAfterTheRun) {
    Report("Endless", kHtmlReportCategory, "function Main() { for (var i = 0; ; i++) { Log.Writeln(i); } }");
    prompt.answers = {PromptAnswer::Yes};
    Tf_RepHtml dialog(*global, context, &model, styles.Path());
    dialog.show();
    QTimer::singleShot(20, [&] {
        dialog.close();
        dialog.close();
    });
    dialog.RunButton()->click();
    EXPECT_EQ(Boxes(), std::vector<std::string>{kAbortHtmlQuestion});
    WaitUntilHidden(dialog);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(HtmlReportWindowTest, TheComparisonReportSeesItsObjectsAtOpeningAndIsSelectedAgain) {
    Report("Alpha", kHtmlComparisonCategory);
    Report("Compare", kHtmlComparisonCategory,
           "function DefineVariables() { Variables.DefineVariable('v', typeof OldModel + typeof NewModel + "
           "typeof Changes, 0); }\n"
           "function Main() { Log.Writeln('changed ' + Changes.CountChangedEntities); }");
    Report("Unscripted", kHtmlComparisonCategory).LANGUAGE = TTemplate::kNoLanguage;
    Comparison compared(*this);
    Install();
    ASSERT_TRUE(static_cast<bool>(ComparisonDialogs().htmlReport));
    for (int opening = 0; opening < 2; ++opening) {
        std::string title;
        std::string caption;
        std::string seen;
        int listed = 0;
        testing::OnNextModal([&](QWidget& modal) {
            auto& dialog = dynamic_cast<Tf_RepHtml&>(modal);
            title = dialog.windowTitle().toStdString();
            listed = dialog.Templates()->count();
            if (opening == 0) {
                dialog.Templates()->setCurrentIndex(dialog.Templates()->findText("Compare caption"));
                dialog.RunButton()->click();
                seen = dialog.LogText();
            }
            caption = dialog.Templates()->currentText().toStdString();
            const TTemplateVariable* v = dialog.Dialog().Variables().Variables().GetItem(0);
            seen = (v != nullptr ? v->Caption : "") + " " + seen;
            dialog.close();
        });
        ComparisonDialogs().htmlReport(nullptr, compared.older, model, compared.changes);
        EXPECT_EQ(title, "Generate model comparison HTML report");
        EXPECT_EQ(listed, 2) << "the template without a language is not listed";
        EXPECT_EQ(caption, "Compare caption") << "HtmlAlterRep at the second opening";
        EXPECT_EQ(seen.substr(0, 18), "objectobjectobject") << seen;
    }
    EXPECT_TRUE(escaped.empty());
}

TEST_F(HtmlReportWindowTest, TheMainWindowsHtmlReportCommandOpensTheDialogOnTheModel) {
    Report("Model", kHtmlReportCategory);
    Install();
    EXPECT_EQ(ProposedByMainWindowAction(DesignAction::HtmlReport), (root / "Model.htm").string());
}

}  // namespace
}  // namespace zentaro
