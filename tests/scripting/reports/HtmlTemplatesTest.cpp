/*
 * Runs the shipped HTML report templates through the dialog fixture and reads the finished pages
 * back from disk. Each test fills the fixture's model or leaves it empty, generates into the
 * fixture's own out folder, and looks pages up by file name in the map that ReportPages returns.
 * The plain model report is compared in full with stored golden pages, while the other tests
 * search for texts in order or for texts that must be absent. The comparison report is run on a
 * pair of models, once with changes and once without.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "model/common/Cp1250.h"
#include "scripting/reports/HtmlTemplateFixture.h"
#include "support/SourceFolder.h"

// The shipped HTML report templates run as the HTML report dialogs run them.
namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// The file name of a page's frame or frameset in the report "report.htm".
std::string File(const std::string& key, const std::string& frame = "") {
    // File("entities", "B") is "report_entitiesB.htm" and File("entities") is
    // "report_entities.htm". The first page's frameset is the exception: it is "report.htm"
    // itself.
    return "report_" + key + frame + ".htm";
}

// The part of each page's file name that follows "report_". The overview is the first page, so its
// frameset carries the report's own name.
const std::vector<std::string> kModelPageKeys = {"overview", "entities", "relationships", "dictionary",
                                                 "code",     "users",    "todo",          "dataflow"};

TEST(HtmlTemplates, TheDialogsListTheShippedReportsAndBothReportTypes) {
    HtmlTemplateFixture f;
    auto report = f.HtmlDialog(kHtmlReportCategory);
    EXPECT_EQ(report->TemplateCaptions(), (std::vector<std::string>{kEntityListCaption, "Model report"}));
    // Both lists are recorded by the view while HtmlDialog sets the dialog up. They are checked
    // before the comparison dialog is made, since that one reports to the same view.
    EXPECT_EQ(f.htmlView.types, (std::vector<std::string>{kStyledType, kPlainType}));
    EXPECT_EQ(f.htmlView.styles, (std::vector<std::string>{"Sand", "Slate"}));
    EXPECT_EQ(f.HtmlDialog(kHtmlComparisonCategory)->TemplateCaptions(),
              std::vector<std::string>{"Model comparison report"});
}

// Dates come from the model's title block, never from the clock, so the texts are fixed.
TEST(HtmlTemplates, ThePlainModelReportIsTheGoldenFrameTexts) {
    HtmlTemplateFixture f;
    // The model must be filled before GenerateHtml, which runs the template on it at once.
    BuildReportModel(f.project);
    ASSERT_FALSE(f.GenerateHtml(kPlainType, f.folder / "out").empty());
    const std::map<std::string, std::string> pages = ReportPages(f.folder / "out");
    const fs::path golden = SourceFolder() / "tests/scripting/golden/model-report-html";
    // With this variable set the golden pages are rewritten from the present output and the
    // comparison below then holds by itself, so the changed files have to be read through before
    // they are kept.
    if (std::getenv("ZENTARO_WRITE_SAMPLES") != nullptr) {
        // Clearing the folder first drops pages that the report no longer writes.
        fs::remove_all(golden);
        for (const auto& [name, text] : pages) {
            WriteFile(golden / name, text);
        }
    }
    // Read only after the rewriting above, so that the new files are the ones compared.
    const std::map<std::string, std::string> expected = ReportPages(golden);
    std::vector<std::string> names;
    std::vector<std::string> expectedNames;
    for (const auto& [name, text] : pages) {
        names.push_back(name);
    }
    for (const auto& [name, text] : expected) {
        expectedNames.push_back(name);
    }
    // Stops here when a page is missing or extra; otherwise expected.at(name) below would throw
    // for a name without a golden page.
    ASSERT_EQ(names, expectedNames);
    for (const auto& [name, text] : pages) {
        // Compared as a bool, so that the message shows the new text once instead of both texts.
        EXPECT_TRUE(text == expected.at(name)) << name << " differs; it now is:\n" << text;
    }
    // ReportPages leaves pictures out, so the copied one needs a check of its own.
    EXPECT_TRUE(fs::exists(f.folder / "out/Img/logo.gif")) << "the pictures of reports without a style";
}

// Inside a decomposed process its flows and their far objects are shown again as images; the
// data-flow page lists each object and flow once, as the golden page of the model before.
TEST(HtmlTemplates, ImagesInsideADecomposedProcessAreNotListedAgain) {
    HtmlTemplateFixture f;
    BuildReportModel(f.project);
    // Applied on top of the same model as in the test before, and the page is held against that
    // test's golden file: splitting up the process must not change it at all.
    DecomposeReportProcess(f.project.model);
    ASSERT_FALSE(f.GenerateHtml(kPlainType, f.folder / "out").empty());
    const std::string page = ReportPages(f.folder / "out").at(File("dataflow", "B"));
    const fs::path golden = SourceFolder() / "tests/scripting/golden/model-report-html";
    EXPECT_TRUE(page == ReportPages(golden).at(File("dataflow", "B"))) << page;
}

// Every model text is escaped once, in titles, bookmarks, cells and links alike, whatever the
// report type; the letters beyond ASCII arrive as UTF-8.
TEST(HtmlTemplates, ModelTextsAreEscapedOnceInEveryFrame) {
    for (const char* type : {kStyledType, kPlainType}) {
        SCOPED_TRACE(type);
        // A new fixture for each type gives each run its own folder and model, so no page of the
        // styled run can be taken for a plain one.
        HtmlTemplateFixture f;
        BuildReportModel(f.project);
        ASSERT_FALSE(f.GenerateHtml(type, f.folder / "out").empty());
        const std::map<std::string, std::string> pages = ReportPages(f.folder / "out");
        for (const auto& [name, text] : pages) {
            // An ampersand escaped twice reads "&amp;amp;" and a less-than sign escaped twice
            // "&amp;lt;"; the raw "<&>" of the customer's name would mean that it was not escaped
            // at all.
            EXPECT_EQ(text.find("&amp;amp;"), std::string::npos) << name;
            EXPECT_EQ(text.find("&amp;lt;"), std::string::npos) << name;
            EXPECT_EQ(text.find("<&>"), std::string::npos) << name;
        }
        const std::string customer = "Customer &lt;&amp;&gt; &quot;VIP&quot;";
        const std::string& left = pages.at(File("entities", "R"));
        // The bookmark in the left frame opens in the body frame, at the anchor E1 that the
        // entities body is checked for below.
        EXPECT_NE(left.find("#E1\"target=\"body\">" + customer + "</a>"), std::string::npos) << left;
        EXPECT_NE(left.find(std::string("Žluťoučký kůň")), std::string::npos);
        const std::string& entities = pages.at(File("entities", "B"));
        // Braces, numbers in braces and backslashes in model texts must come out unchanged, and
        // each line break, a lone LF included, becomes a break tag and a blank.
        ExpectInOrder(entities, {"<h2><a name = \"E1\"></a>" + customer + " (customer)</h2>",
                                 "Buyers of {all} kinds<br> stored in C:\\shop\\data", "Key {1}<br> of the customer",
                                 "Mail<br> with a lone LF", "Jméno \\ {kůň"});
        // The link names the body file of the entities page, not its frameset, and uses the same
        // anchor E1.
        ExpectInOrder(pages.at(File("relationships", "B")),
                      {"places", "<a href=\"" + File("entities", "B") + "#E1\">" + customer + "</a>",
                       "Each order has<br> one customer"});
        ExpectInOrder(pages.at(File("overview", "B")), {"Shop &amp; &lt;Co&gt;", "C:\\Shop &quot;Ltd&quot;"});
        // Source code stands in a pre element, so its line breaks stay CR LF and do not become
        // break tags as in the descriptions.
        ExpectInOrder(pages.at(File("code", "B")), {"<pre class=\"code\">BEGIN\r\n  IF (x) { y := '\\'; }\r\nEND</pre>",
                                                    "SELECT '{a}' FROM orders"});
        ExpectInOrder(pages.at(File("dictionary", "B")), {"Money {dec}", "Amounts &lt;in&gt; \\ CZK"});
        ExpectInOrder(pages.at(File("todo", "B")), {"Check \\ {todo} &lt;soon&gt;"});
    }
}

// The styled report with the style left to the template links its default style, and both sheets
// lie beside the pages.
TEST(HtmlTemplates, TheStyledReportSetsTheDefaultStyleWhenTheDialogLeavesItToTheTemplate) {
    HtmlTemplateFixture f;
    BuildReportModel(f.project);
    ASSERT_FALSE(f.GenerateHtml(kStyledType, f.folder / "out").empty());
    const std::map<std::string, std::string> pages = ReportPages(f.folder / "out");
    for (const std::string& key : kModelPageKeys) {
        const std::string& body = pages.at(File(key, "B"));
        EXPECT_NE(body.find("href=\"Sand.css\""), std::string::npos) << key;
        EXPECT_NE(body.find("href=\"Sand_print.css\""), std::string::npos) << key;
        // A link to ".css" is what an empty style name would produce if the template did not set
        // its default.
        EXPECT_EQ(body.find("href=\".css\""), std::string::npos) << key;
    }
    for (const char* file : {"Sand.css", "Sand_print.css", "Img/logo.gif", "Img/bullet.gif"}) {
        EXPECT_TRUE(fs::exists(f.folder / "out" / file)) << file;
    }
}

// Every page has its own files: the frameset (the report's own name for the first page), the top
// menu and the body, and the entities page its left menu; the sections say when they are empty.
TEST(HtmlTemplates, TheEmptyModelWritesEveryPageAndSaysItHasNoEntities) {
    for (const char* type : {kStyledType, kPlainType}) {
        SCOPED_TRACE(type);
        // The model is left as the fixture makes it, without BuildReportModel, which is what makes
        // it empty here.
        HtmlTemplateFixture f;
        ASSERT_FALSE(f.GenerateHtml(type, f.folder / "out").empty());
        const std::map<std::string, std::string> pages = ReportPages(f.folder / "out");
        // Eight framesets, eight bodies and eight top menus, 24 files in all. The overview is
        // skipped in the loop's first step because its frameset is "report.htm".
        std::vector<std::string> expected = {"report.htm"};
        for (const std::string& key : kModelPageKeys) {
            if (key != "overview") {
                expected.push_back(File(key));
            }
            expected.push_back(File(key, "B"));
            expected.push_back(File(key, "M"));
        }
        std::vector<std::string> names;
        for (const auto& [name, text] : pages) {
            names.push_back(name);
        }
        // The names come out of a map and are therefore sorted, so the expected ones have to be
        // sorted as well.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected) << "the entities page has no bookmarks, so no left menu";
        for (const auto& [key, text] :
             std::vector<std::pair<std::string, std::string>>{{"entities", "The model has no entities."},
                                                              {"relationships", "The model has no relationships."},
                                                              {"todo", "The model has no to-do items."},
                                                              {"dataflow", "The model has no data-flow diagram."}}) {
            EXPECT_NE(pages.at(File(key, "B")).find("<p class=\"empty\">" + text + "</p>"), std::string::npos) << key;
        }
        // The first page's frameset has the report's name, but its frames are named after the
        // page's key.
        EXPECT_NE(pages.at("report.htm").find("<frame src = \"" + File("overview", "M") + "\""), std::string::npos);
    }
}

TEST(HtmlTemplates, TheComparisonReportListsWhatChanged) {
    HtmlTemplateFixture f;
    ASSERT_FALSE(f.CompareHtml(true, kStyledType, f.folder / "out").empty());
    const std::map<std::string, std::string> pages = ReportPages(f.folder / "out");
    // The numbers agree with the lists below: one entity added, one removed and two changed, and
    // for the views a single changed one.
    ExpectInOrder(pages.at(File("summary", "B")),
                  {"Shop {report}", "Changed objects", "Entities", "1", "1", "2", "Views", "0", "0", "1"});
    EXPECT_EQ(pages.at(File("summary", "B")).find("no differences"), std::string::npos);
    // The left menu gives each entity with its kind of change, and the body below keeps the same
    // order.
    ExpectInOrder(pages.at(File("entities", "R")), {"Customer &lt;&amp;&gt; &quot;VIP&quot; (changed)",
                                                    "Order (changed)", "Invoice (added)", "Note (removed)"});
    ExpectInOrder(pages.at(File("entities", "B")),
                  {"Customer &lt;&amp;&gt; &quot;VIP&quot; (changed)", "Email", "Data type", "String(20)",
                   "Number(10,2)", "Order (changed)", "ix_order_date", "Columns", "Id, OrderDate descending",
                   "OrderDate descending", "Invoice (added)", "Note (removed)"});
    EXPECT_EQ(pages.at(File("entities", "B")).find("horse"), std::string::npos) << "unchanged items are left out";
    ExpectInOrder(pages.at(File("code", "B")), {"Views", "v_orders (changed)", "Old source", "SELECT '{a}' FROM orders",
                                                "New source", "SELECT '{b}' FROM orders"});
    // A section without changes still has its page, which says so.
    EXPECT_NE(pages.at(File("dictionary", "B")).find("No dictionary type changed."), std::string::npos);
}

TEST(HtmlTemplates, TheComparisonOfEqualModelsSaysThereAreNoDifferences) {
    HtmlTemplateFixture f;
    ASSERT_FALSE(f.CompareHtml(false, kPlainType, f.folder / "out").empty());
    const std::map<std::string, std::string> pages = ReportPages(f.folder / "out");
    // Equal models still produce every page checked here, each with a sentence in place of its
    // list.
    EXPECT_NE(pages.at(File("summary", "B")).find("The models have no differences."), std::string::npos);
    EXPECT_NE(pages.at(File("entities", "B")).find("No entity changed."), std::string::npos);
    EXPECT_NE(pages.at(File("code", "B")).find("No code or text object changed."), std::string::npos);
    EXPECT_EQ(pages.count(File("entities", "R")), 0u) << "no bookmarks without changed entities";
}

}  // namespace
}  // namespace zentaro::testing
