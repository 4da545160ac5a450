/*
 * Generates real RTF from the report templates on a small sample model and checks the text. Each
 * test builds its own ReportTemplateFixture, fills the model if it needs one, and calls Generate
 * or Compare, which open a dialog, pick a template by caption and return the file written. Whole
 * reports are compared with golden files, while other tests look for particular fragments, their
 * order or the number of table rows. RtfStructureError must return an empty string for well-formed
 * output.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/common/Text.h"
#include "project/dfd/DataFlowOperations.h"
#include "scripting/reports/ReportTemplateFixture.h"
#include "support/RtfStructure.h"
#include "support/SourceFolder.h"

// The shipped RTF report templates run as the report dialogs run them.
namespace zentaro::testing {
namespace {

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Captions are compared as a whole list, so adding a template to either category means extending
// the list here.
TEST(ReportTemplates, TheDialogsListTheShippedReportsButNotTheSharedEscaping) {
    ReportTemplateFixture f;
    EXPECT_EQ(f.Dialog(kRtfReportCategory)->TemplateCaptions(),
              (std::vector<std::string>{"Entity list", "Model report"}));
    EXPECT_EQ(f.Dialog(kRtfComparisonCategory)->TemplateCaptions(),
              (std::vector<std::string>{"Model comparison report"}));
}

struct GoldenReport {
    const char* caption;
    const char* file;
};

class ReportGolden : public ::testing::TestWithParam<GoldenReport> {};

// Dates come from the model's title block, never from the clock, so the text is fixed.
TEST_P(ReportGolden, IsWhatTheTemplateWritesOnTheReportModel) {
    ReportTemplateFixture f;
    BuildReportModel(f.project);
    const std::string text = f.Generate(GetParam().caption);
    EXPECT_EQ(RtfStructureError(text), "");
    const std::filesystem::path file = SourceFolder() / "tests/scripting/golden" / GetParam().file;
    // With ZENTARO_WRITE_SAMPLES set, the golden file is overwritten before it is read, so the
    // comparison then passes by construction. Look through the changed files before keeping them.
    if (std::getenv("ZENTARO_WRITE_SAMPLES") != nullptr) {
        SaveFileAtomically(file, text);
    }
    EXPECT_TRUE(ReadFile(file) == text) << file << " differs; the report now is:\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Templates, ReportGolden,
                         ::testing::Values(GoldenReport{"Model report", "model-report.rtf"},
                                           GoldenReport{"Entity list", "entity-list.rtf"}));

// Model texts with a lone brace and backslashes stay text: the document stays balanced and no
// text turns into a control word.
TEST(ReportTemplates, ModelTextsAreEscaped) {
    ReportTemplateFixture f;
    BuildReportModel(f.project);
    const std::string text = f.Generate("Model report");
    EXPECT_EQ(RtfStructureError(text), "");
    EXPECT_NE(text.find("Jm\\u233?no \\\\ \\{k\\u367?\\u328?"), std::string::npos) << "lone brace and backslash";
    EXPECT_NE(text.find("stored in C:\\\\shop\\\\data"), std::string::npos);
    // Both CR LF and a lone LF must end up as a single \par. The space after it only ends the
    // control word and is not part of the text.
    EXPECT_NE(text.find("Key \\{1\\}\\par of the customer"), std::string::npos) << "CR LF";
    EXPECT_NE(text.find("Mail\\par with a lone LF"), std::string::npos) << "LF";
    EXPECT_NE(text.find("IF (x) \\{ y := '\\\\'; \\}"), std::string::npos) << "source in the code style";
}

// Inside a decomposed process its flows and their far objects are shown again as images; the
// report lists each object and flow once, as it did before the process was decomposed, until a
// flow's image is attached inside the level: then that route is listed too.
TEST(ReportTemplates, ImagesInsideADecomposedProcessAreNotListedAgain) {
    ReportTemplateFixture f;
    BuildReportModel(f.project);
    const std::string flat = f.Generate("Model report");
    TProjekt& m = f.project.model;
    DecomposeReportProcess(m);
    // Decomposing adds image flows to the model. Without this check the equality below could pass
    // merely because nothing had been added.
    ASSERT_EQ(m.DataFlows.Count(), 4);
    const std::string decomposed = f.Generate("Model report");
    EXPECT_TRUE(decomposed == flat) << decomposed;

    const int32_t level = m.Processes.FindByName("Take order")->ID;
    TProces& check = f.project.build.Process("Check order", level);
    TDataFlow* request = nullptr;
    // Looks for the image flow that belongs to the decomposed level and still has a loose target
    // end. That is the one to attach to the new inner process.
    for (TDataFlow* flow : m.DataFlows.Items()) {
        if (flow->PROCESSID == level && flow->TOOBJTYPE == TDataFlow::kEndLoose) {
            request = flow;
        }
    }
    ASSERT_NE(request, nullptr);
    ConnectDataFlow(m, *request, check);
    const std::string routed = f.Generate("Model report");
    EXPECT_EQ(RtfStructureError(routed), "");
    // The request now appears twice, first on its route to Take order and then on the one to Check
    // order. The store must not gain a mention from this, hence the count of two that follows.
    ExpectInOrder(routed, {"Take order", "Check order", "Customer desk", "request \\{x\\}", "Customer desk",
                           "Take order", "stored order", "request \\{x\\}", "Customer desk", "Check order"});
    EXPECT_EQ(Count(routed, "Orders store"), 2u) << "once as a store, once as the end of a flow";
}

TEST(ReportTemplates, TheEmptyModelGivesTheTitleBlockAndSaysItHasNoEntities) {
    ReportTemplateFixture f;
    for (const std::string caption : {"Model report", "Entity list"}) {
        SCOPED_TRACE(caption);
        const std::string text = f.Generate(caption);
        EXPECT_EQ(RtfStructureError(text), "");
        // Searching backwards from position 0 can only match at the very start, so this tests the
        // prefix of the document without scanning the rest.
        EXPECT_EQ(text.rfind("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\\deflangfe1024{\\fonttbl{\\f0\\fswiss"
                             "\\fprq2\\fcharset0 Arial;}",
                             0),
                  0u)
            << text;
        EXPECT_NE(text.find("The model has no entities."), std::string::npos);
        // Each table row begins with \trowd, so counting it counts rows. The entity list has no
        // title block table and must give none.
        EXPECT_EQ(Count(text, "\\trowd"), caption == "Model report" ? 7u : 0u) << "only the title block's rows";
        EXPECT_TRUE(TemplateLog(f.view.log).empty()) << JoinLines(f.view.log);
    }
}

TEST(ReportTemplates, TheComparisonReportListsWhatChanged) {
    ReportTemplateFixture f;
    const std::string text = f.Compare(true);
    EXPECT_EQ(RtfStructureError(text), "");
    // The expected pieces follow the report's order: a changed entity with old and new values,
    // then added and removed entities, then views with both sources. The braces in the SQL appear
    // escaped, as in the model report.
    ExpectInOrder(text, {"Customer <&> \"VIP\" (changed)", "Email", "Data type", "String(20)", "Number(10,2)",
                         "Order (changed)", "ix_order_date", "Columns", "Id, OrderDate descending",
                         "OrderDate descending", "Invoice (added)", "Note (removed)", "Views", "v_orders (changed)",
                         "Old source", "SELECT '\\{a\\}' FROM orders", "New source", "SELECT '\\{b\\}' FROM orders"});
    EXPECT_EQ(text.find("no differences"), std::string::npos);
    EXPECT_EQ(text.find("horse"), std::string::npos) << "unchanged items are left out";
}

TEST(ReportTemplates, TheComparisonOfEqualModelsSaysThereAreNoDifferences) {
    ReportTemplateFixture f;
    const std::string text = f.Compare(false);
    EXPECT_EQ(RtfStructureError(text), "");
    EXPECT_NE(text.find("The models have no differences."), std::string::npos) << text;
    EXPECT_EQ(Count(text, "\\trowd"), 3u) << "only the two models' table";
}

}  // namespace
}  // namespace zentaro::testing
