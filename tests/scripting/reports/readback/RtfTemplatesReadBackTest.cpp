/*
 * Generates the shipped model report and entity list for a filled model, and the model report
 * again for an empty one, then has LibreOffice convert them. The expected names are taken from the
 * model itself, so each entity and attribute in it is looked for, while fixed texts cover special
 * characters, line breaks and order. The HTML form of the model report is used to count table rows
 * behind each entity's bookmark. Model names are Windows-1250 and the converted files UTF-8, so
 * names are converted before they are searched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/common/Cp1250.h"
#include "scripting/reports/ReportTemplateFixture.h"
#include "support/OfficeReader.h"
#include "support/RtfStructure.h"

// LibreOffice reads the shipped RTF reports back as a user's word processor would.
namespace zentaro::testing {
namespace {

std::string Utf8(const std::string& windows1250) {
    return cp1250::ToUtf8(windows1250);
}

// Without carriage returns a search for "\n" matches whatever line ends the converter wrote.
std::string ReadPlain(const std::filesystem::path& file) {
    std::string text = ReadFile(file);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The rows of the first table after the anchor of the bookmark.
size_t RowsOfTableAfter(const std::string& page, const std::string& bookmark) {
    // The quotes belong to the search: without the closing one, E1 would also match E12. A search
    // that starts at npos finds nothing, so a miss here runs through the next two and is caught by
    // the single test below.
    const size_t anchor = page.find("name=\"" + bookmark + "\"");
    const size_t start = page.find("<table", anchor);
    const size_t end = page.find("</table>", start);
    if (anchor == std::string::npos || start == std::string::npos || end == std::string::npos) {
        return 0;
    }
    size_t rows = 0;
    // npos is the largest size_t, so at < end also stops the loop when no further row exists on
    // the page.
    for (size_t at = page.find("<tr", start); at < end; at = page.find("<tr", at + 1)) {
        ++rows;
    }
    return rows;
}

// One conversion of each kind for all reports: LibreOffice takes seconds to start.
TEST(RtfTemplatesReadBack, LibreOfficeReadsEveryNameTextAndReference) {
    if (!OfficeAvailable()) {
        GTEST_SKIP() << "soffice is not installed (libreoffice-writer-nogui): the reports are not read back";
    }
    // Its model stays empty, and it has a folder of its own, as both fixtures write a file called
    // "Model report.rtf".
    ReportTemplateFixture empty;
    empty.Generate("Model report");
    ReportTemplateFixture f;
    BuildReportModel(f.project);
    const std::string report = f.Generate("Model report");
    const std::string list = f.Generate("Entity list");
    for (const std::string* text : {&report, &list}) {
        EXPECT_EQ(RtfStructureError(*text), "");
    }
    std::filesystem::create_directory(f.folder / "empty");
    // The copy gets another name because the converted files share one output folder and are named
    // after their source; two called "Model report" would collide.
    std::filesystem::copy_file(empty.folder / "Model report.rtf", f.folder / "empty/Empty model.rtf");
    const std::vector<std::filesystem::path> files = {f.folder / "Model report.rtf", f.folder / "Entity list.rtf",
                                                      f.folder / "empty/Empty model.rtf"};
    const std::filesystem::path out = f.folder / "out";
    const ProgramResult text = ConvertWithOffice(files, "txt:Text (encoded):UTF8", out);
    ASSERT_EQ(text.exitCode, 0) << text.output;
    // The row count needs only the model report, so just that one is converted to HTML.
    const ProgramResult html = ConvertWithOffice({files[0]}, "html", out);
    ASSERT_EQ(html.exitCode, 0) << html.output;

    const TProjekt& m = f.project.model;
    const std::string plain = ReadPlain(out / "Model report.txt");
    const std::string entities = ReadPlain(out / "Entity list.txt");
    for (const TEntita* entity : m.Entities.Items()) {
        // The closing line break ties the match to the end of a line, so a longer text that merely
        // starts this way does not count.
        EXPECT_NE(plain.find(Utf8(entity->NAME) + " (" + entity->TABLENAME + ")\n"), std::string::npos) << plain;
        EXPECT_NE(entities.find(Utf8(entity->NAME) + "\n" + entity->TABLENAME + "\n"), std::string::npos) << entities;
    }
    for (const TAtribut* attribute : m.Attributes.Items()) {
        // A line break on both sides demands the name as a whole line, not as part of another name
        // or text.
        EXPECT_NE(plain.find("\n" + Utf8(attribute->NAME) + "\n"), std::string::npos) << Utf8(attribute->NAME);
    }
    ExpectInOrder(
        plain,
        {"Buyers of {all} kinds\nstored in C:\\shop\\data\n", "Key {1}\nof the customer\n", "Mail\nwith a lone LF\n",
         "Jméno \\ {kůň\n", "places: Customer <&> \"VIP\" → Order (identifying)\nEach order has\none customer\n",
         "carries: Žluťoučký kůň → Order (non-identifying)\n", "Money {dec}\n", "Amounts <in> \\ CZK\n",
         "BEGIN\n  IF (x) { y := '\\'; }\nEND\n", "Check \\ {todo} <soon>\n", "request {x}\n"});
    ExpectInOrder(entities, {"Customer <&> \"VIP\"\ncustomer\n2\nBuyers of {all} kinds\nstored in C:\\shop\\data\n"});

    ExpectInOrder(ReadPlain(out / "Empty model.txt"),
                  {"Model report\n", "Modified\n", "Entities\n", "The model has no entities.\n"});

    const std::string page = ReadFile(out / "Model report.html");
    for (const TEntita* entity : m.Entities.Items()) {
        SCOPED_TRACE(Utf8(entity->NAME));
        // The report marks each entity with E and its ID, so an entity with ID 7 is found at
        // name="E7".
        const std::string mark = "E" + std::to_string(entity->ID);
        const size_t attributes = m.Attributes.EntityAttributes(entity->ID).size();
        // An entity with three attributes must give four rows. A missing bookmark or table gives 0
        // and fails too, since at least 1 is expected.
        EXPECT_EQ(RowsOfTableAfter(page, mark), attributes + 1) << "the header and one row per attribute";
    }
}

}  // namespace
}  // namespace zentaro::testing
