#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HtmlFixture.h"
#include "model/common/Text.h"
#include "project/files/TextFile.h"
#include "project/projekt/ModelScripts.h"
#include "project/settings/GlobalSettings.h"
#include "scripting/dialogs/ExecScriptFixture.h"
#include "scripting/objects/TVariables.h"
#include "scripting/reports/HtmlReport.h"
#include "scripting/reports/HtmlReportTypes.h"
#include "scripting/reports/ReportObjects.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

class FakeHtmlViews : public ExecReportView, public HtmlReportView {
public:
    void ShowOutputFile(const std::string& file) override { shownFile = file; }
    void ShowReportTypes(const std::vector<std::string>& captions, int selected) override {
        types = captions;
        selectedType = selected;
    }
    void ShowCssChoice(const HtmlCssChoice& choice) override { css = choice; }

    std::string shownFile;
    std::vector<std::string> types;
    int selectedType = -2;
    HtmlCssChoice css;
};

// Writes one page with its frames under the names the object gives and logs what the run got.
// Without a chosen style it takes its own ("blue").
const char* const kHtmlReportScript =
    "function Main() { var type = HTML.CurrentReportTemplate;\n"
    "  Log.Writeln('type=' + (type === null ? 'null' : type.Name) + ' css=' + HTML.CSS + ' name=' + HTML.CSSName);\n"
    "  if (HTML.CSSName == '') HTML.CSSName = 'blue';\n"
    "  HTML.New('Report'); HTML.Title = 'Model';\n"
    "  var page = HTML.DefinePage('Entities'); page.Writeln('<body>Customer</body>'); HTML.Close();\n"
    "  TextStream.Text = page.Text; TextStream.SaveToFile(HTML.Path + HTML.FileName + HTML.FileExtension);\n"
    "  for (var f = 0; f < page.CountFrames; f++) {\n"
    "    TextStream.Text = page.FrameText(f); TextStream.SaveToFile(page.FrameName(f)); } }";

// Declares a styled and a plain report type.
const char* const kHtmlTypesScript =
    "function Main() { var t = HTML.DefineReportTemplate('Styled'); t.Caption = 'With style'; t.CSS = true;\n"
    "  t = HTML.DefineReportTemplate('Plain'); t.Caption = 'Plain pages'; }";

struct HtmlDialogFixture : ExecScriptFixture {
    HtmlDialogFixture() {
        p.model.FileName = folder / "model.dm2";
        MakeStyleRoot(styles.Path());
        WriteFile(styles / "Green/green.css", "body { color: green; }\n");
    }

    TTemplate& Report(const std::string& name, uint8_t category, const std::string& text = kHtmlReportScript) {
        TTemplate& t = Global(name, name, "---", text);
        t.CATEGORY = category;
        return t;
    }
    TTemplate& Types(TTemplate& t) {
        t.EVENTSCRIPTTYPE = kHtmlTemplateLoadEvent;
        t.CATEGORY = kHtmlReportTypeCategory;
        t.MAINSCRIPT = false;
        return t;
    }
    HtmlReport& Open(HtmlReport::Options options) {
        dialog = std::make_unique<HtmlReport>(SetupFor(true), views, views, std::move(options));
        dialog->Init();
        dialog->LoadReportTypes();
        return *dialog;
    }
    HtmlReport& Open() { return Open({kHtmlReportCategory, styles.Path(), {}}); }
    // The template's last line, before those of the dialog on what the run wrote.
    std::string LastLog() const {
        const std::vector<std::string> lines = TemplateLog(view.log);
        return lines.empty() ? "<no log>" : lines.back();
    }

    TempFolder folder;
    TempFolder styles;
    FakeHtmlViews views;
    std::unique_ptr<HtmlReport> dialog;
};

TEST(HtmlCssChoiceTest, TheSwitchesEnableTheControlsAndNameTheRunsStyle) {
    struct Case {
        bool css;
        bool others;
        int style;
        bool radios;
        bool list;
        std::string name;
    };
    const Case cases[] = {
        {false, false, 0, false, false, ""}, {false, true, 1, false, false, ""}, {true, false, 1, true, false, ""},
        {true, true, 1, true, true, "Blue"}, {true, true, -1, true, true, ""},  // "others:" without a style leaves it
                                                                                // to the template
    };
    for (const Case& c : cases) {
        HtmlCssChoice choice;
        choice.SetStyles({"green", "Blue", "blue", "Amber"});
        choice.SetCssState(c.css);
        choice.SetOthers(c.others);
        choice.ChooseStyle(c.style);
        EXPECT_EQ(choice.RadiosEnabled(), c.radios) << c.css << c.others;
        EXPECT_EQ(choice.StyleListEnabled(), c.list) << c.css << c.others;
        EXPECT_EQ(choice.CssName(), c.name) << c.css << c.others << c.style;
    }
    HtmlCssChoice sorted;
    sorted.SetStyles({"green", "Blue", "blue", "Amber"});
    EXPECT_EQ(sorted.Styles(), (std::vector<std::string>{"Amber", "Blue", "green"}));
    EXPECT_EQ(sorted.ChosenStyle(), 0);
}

TEST(HtmlReportTypesTest, CollectsTheLoadEventTemplatesOnceByNameFirstFoundWinning) {
    HtmlDialogFixture f;
    TTemplate& model = f.Types(f.Model("Types", ""));
    f.Types(f.Global("TYPES", "TYPES"));
    TTemplate& other = f.Types(f.Global("Other", "Other"));
    f.Types(f.Global("Event only", "Event only")).CATEGORY = 0;
    f.Global("Category only", "Category only").CATEGORY = kHtmlReportTypeCategory;
    const std::vector<TTemplate*> found = CollectReportTypeTemplates(ExecScriptTemplateSources(f.context, &f.p.model));
    EXPECT_EQ(found, (std::vector<TTemplate*>{&model, &other}));
}

TEST(HtmlReportTypesTest, StyledTypesAreListedOnlyWithAKnownStyle) {
    TZNAO_HTML html({}, {});
    THTMLReportTemplate& styled = html.DefineReportTemplate("Styled");
    styled.SetCss(true);
    THTMLReportTemplate& plain = html.DefineReportTemplate("Plain");
    EXPECT_EQ(ListedReportTypes(html, true), (std::vector<THTMLReportTemplate*>{&styled, &plain}));
    EXPECT_EQ(ListedReportTypes(html, false), (std::vector<THTMLReportTemplate*>{&plain}));
}

TEST(HtmlReportTypesTest, TheStyleRootIsTheSettingElseTheUsersStylesElseTheShippedOnes) {
    TempFolder data;
    GlobalSettings settings;
    const DataFolders folders{data / "shipped", data / "user"};
    EXPECT_EQ(HtmlStyleRoot(settings, folders), data / "shipped" / "styles");
    fs::create_directories(data / "user" / "styles");
    EXPECT_EQ(HtmlStyleRoot(settings, folders), data / "user" / "styles");
    settings.pathstyles = " /srv/styles ";
    EXPECT_EQ(HtmlStyleRoot(settings, folders), fs::path("/srv/styles"));
    EXPECT_EQ(HtmlStyleRoot(GlobalSettings(), DataFolders()), fs::path());
}

TEST(HtmlReportDialog, TheOutputFileIsTheModelsLastReportOrTheTemplatesNameInItsFolder) {
    struct Case {
        std::string stored;
        std::string proposed;
    };
    HtmlDialogFixture f;
    f.Report("Model", kHtmlReportCategory);
    const std::string folder = f.folder.Path().string();
    const Case cases[] = {
        {"", folder + "/Model.htm"},
        {"/srv/out/index.HTML", "/srv/out/index.HTML"},
        {"/srv/out/page.htm", "/srv/out/page.htm"},
        {"/srv/out/", "/srv/out/Model.htm"},
        {"/srv/out", "/srv/out/Model.htm"},
    };
    for (const Case& c : cases) {
        f.p.model.HtmlFileName = c.stored;
        EXPECT_EQ(f.Open().OutputFile(), c.proposed) << c.stored;
    }
}

TEST(HtmlReportDialog, DeclaredTypesFillTheListAndTheFirstIsTheRunsReportType) {
    HtmlDialogFixture f;
    f.Report("Model", kHtmlReportCategory);
    f.Types(f.Global("Types", "Types", "---", kHtmlTypesScript));
    HtmlReport& d = f.Open();
    EXPECT_EQ(f.views.types, (std::vector<std::string>{"With style", "Plain pages"}));
    EXPECT_EQ(f.views.selectedType, 0);
    EXPECT_TRUE(f.views.css.RadiosEnabled()) << "the styled type";
    EXPECT_FALSE(f.views.css.StyleListEnabled()) << "default (set by template)";
    EXPECT_EQ(f.views.css.Styles(), (std::vector<std::string>{"blue", "green"}));

    ASSERT_TRUE(d.Generate());
    EXPECT_EQ(f.LastLog(), "type=Styled css=true name=") << ::testing::PrintToString(f.Boxes());
    d.SetOthers(true);
    d.ChooseStyle(1);
    EXPECT_TRUE(f.views.css.StyleListEnabled());
    ASSERT_TRUE(d.Generate());
    EXPECT_EQ(f.LastLog(), "type=Styled css=true name=green");
    EXPECT_TRUE(fs::exists(f.folder / "Img" / "logo.gif")) << "the style's pictures beside the pages";

    d.ChooseReportType(1);
    EXPECT_FALSE(f.views.css.RadiosEnabled());
    EXPECT_FALSE(f.views.css.StyleListEnabled());
    ASSERT_TRUE(d.Generate());
    EXPECT_EQ(f.LastLog(), "type=Plain css=false name=");
    EXPECT_TRUE(f.Boxes().empty());
}

TEST(HtmlReportDialog, WithoutTypesOrStylesTheListsAreEmptyAndTheRunGetsNoCss) {
    HtmlDialogFixture f;
    f.Report("Model", kHtmlReportCategory);
    HtmlReport& none = f.Open();
    EXPECT_TRUE(f.views.types.empty());
    EXPECT_EQ(f.views.selectedType, -1);
    ASSERT_TRUE(none.Generate());
    EXPECT_EQ(f.LastLog(), "type=null css=false name=");

    f.Types(f.Global("Types", "Types", "---", kHtmlTypesScript));
    TempFolder empty;
    HtmlReport& unstyled = f.Open({kHtmlReportCategory, empty.Path(), {}});
    EXPECT_EQ(f.views.types, std::vector<std::string>{"Plain pages"});
    EXPECT_TRUE(f.views.css.Styles().empty());
    EXPECT_FALSE(f.views.css.RadiosEnabled());
    EXPECT_FALSE(f.views.css.StyleListEnabled());
    unstyled.SetOthers(true);
    ASSERT_TRUE(unstyled.Generate());
    EXPECT_EQ(f.LastLog(), "type=Plain css=false name=");
}

TEST(HtmlReportDialog, GenerateWritesTheReportUnderTheOutputNameWhichTheModelProposesNextTime) {
    HtmlDialogFixture f;
    f.Report("Model", kHtmlReportCategory);
    HtmlReport& d = f.Open();
    fs::create_directory(f.folder / "out");
    d.SetOutputFile("out/sales.html");  // relative: in the model's folder
    ASSERT_TRUE(d.Generate());
    const fs::path page = f.folder / "out" / "sales.html";
    EXPECT_NE(ReadTextFile(page).find("<frameset"), std::string::npos) << ReadTextFile(page);
    EXPECT_NE(ReadTextFile(f.folder / "out" / "sales1B.html").find("Customer"), std::string::npos);
    EXPECT_EQ(f.p.model.HtmlFileName, page.string());
    EXPECT_EQ(d.LastTemplate, "Model");
    // The log ends by saying what went where.
    const std::vector<std::string> tail(f.view.log.end() - 2, f.view.log.end());
    EXPECT_EQ(tail[0].rfind("The report was written to " + page.string() + " (", 0), 0u) << tail[0];
    EXPECT_NE(tail[1].find(" more files were written to " + (f.folder / "out").string() + "."), std::string::npos)
        << tail[1];

    EXPECT_EQ(f.Open().OutputFile(), page.string());
}

TEST(HtmlReportDialog, AFailingTypeScriptKeepsItsEarlierTypesAndItsErrorIsLogged) {
    HtmlDialogFixture f;
    f.Report("Model", kHtmlReportCategory);
    f.Types(f.Global("Broken", "Broken", "---",
                     "function Main() { HTML.DefineReportTemplate('First').Caption = 'First';\n"
                     "  HTML.DefineReportTemplate('first'); }"));
    f.Types(f.Global("Later", "Later", "---", "function Main() { HTML.DefineReportTemplate('Later').Caption = 'L'; }"));
    f.Open();
    EXPECT_EQ(f.views.types, (std::vector<std::string>{"First", "L"}));
    const std::string log = ::testing::PrintToString(f.view.log);
    EXPECT_NE(log.find("The report type template Broken failed: HTML report style template first is already defined!"),
              std::string::npos)
        << log;
    EXPECT_TRUE(f.Boxes().empty()) << "no box for a report type";
}

TEST(HtmlReportDialog, AModelsTypeScriptDeclinedOnceDoesNotRun) {
    HtmlDialogFixture f;
    f.Report("Model", kHtmlReportCategory);
    f.Types(f.Model("Types", kHtmlTypesScript));
    f.prompt.answers = {PromptAnswer::No};
    f.Open();
    EXPECT_TRUE(f.views.types.empty());
    EXPECT_EQ(f.Boxes().size(), 1u) << "the model's question";
    EXPECT_EQ(f.LastLog(), "The script template Types of the model was not run.");
    f.Open();
    EXPECT_EQ(f.Boxes().size(), 1u) << "asked once per model";
}

TEST(HtmlReportDialog, ATemplateWithoutLanguageIsGeneratedIntoTheFileAsUtf8) {
    HtmlDialogFixture f;
    f.p.build.Entity(cp1250::FromUtf8("Zákazník"));
    TTemplate& generated = f.Report("Generated", kHtmlReportCategory,
                                    "<p>%HTMLFILENAME%</p>\n@FORTABLE('', '', '<b>' + TABLENAME + '</b>', '', '')");
    generated.LANGUAGE = TTemplate::kNoLanguage;
    f.Report("HtmlReport", kHtmlReportCategory, "nothing");  // the name that used to be evaluated
    HtmlReport& d = f.Open();
    d.ChooseTemplate(0);
    ASSERT_EQ(d.CurrentTemplate(), &generated);
    const fs::path out = f.folder / "gen.htm";
    d.SetOutputFile(out.string());
    d.Generate();
    EXPECT_EQ(ReadTextFile(out), "<p>" + out.string() + "</p>\r\n<b>Zákazník</b>\r\n");

    fs::create_directory(f.folder / "taken.htm");
    d.SetOutputFile((f.folder / "taken.htm").string());
    const size_t lines = TemplateLog(f.view.log).size();
    d.Generate();
    EXPECT_EQ(TemplateLog(f.view.log).size(), lines + 1) << "a failed save is told in the log";
    EXPECT_EQ(f.view.log.back(), "The report template wrote nothing to " + (f.folder / "taken.htm").string() + ".");
}

TEST(HtmlReportDialog, AComparisonListsScriptedTemplatesAndNamesItsObjectsForTheFirstPass) {
    HtmlDialogFixture f;
    f.Report("Compare", kHtmlComparisonCategory,
             "function DefineVariables() { Variables.DefineVariable('v', typeof OldModel + ' ' + typeof NewModel"
             " + ' ' + typeof Changes + ' ' + typeof HTML, 0); }");
    f.Report("Unscripted", kHtmlComparisonCategory).LANGUAGE = TTemplate::kNoLanguage;
    f.Report("Model", kHtmlReportCategory);
    TVariables changes;
    HtmlReport& d = f.Open({kHtmlComparisonCategory,
                            f.styles.Path(),
                            {{"OldModel", &f.p.model}, {"NewModel", &f.p.model}, {"Changes", &changes}}});
    EXPECT_EQ(d.TemplateCaptions(), std::vector<std::string>{"Compare"});
    const TTemplateVariable* v = d.Variables().Variables().GetItem(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Caption, "object object object object");
}

}  // namespace
}  // namespace zentaro::testing
