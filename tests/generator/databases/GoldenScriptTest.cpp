/*
 * Compares whole generated scripts with stored files, one for each pairing of a definition and a
 * model, so a change in the output shows up as a difference in the text. Two further tests check
 * how names are written: Firebird's cut to length and Generic ADO's delimited form.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "generator/databases/support/CreateScript.h"
#include "project/files/TextFile.h"
#include "support/SourceFolder.h"
#include "support/TempFolder.h"
#include "support/project/HostileModel.h"
#include "support/project/OrderModel.h"

// tests/generator/golden/*.sql are written by this test with ZENTARO_WRITE_SAMPLES=1.
namespace zentaro::testing {
namespace {

// The model builder defaults to the order model; the hostile-name entries replace it and use files
// of their own.
struct Golden {
    int32_t databaseId;
    const char* file;
    void (*build)(ShippedProject& p, const std::string& login) = &BuildOrderModel;
};

class GoldenScript : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenScript, IsWhatTheDefinitionGenerates) {
    ShippedProject p(GetParam().databaseId);
    GetParam().build(p, "zentaro_tester");
    const std::string text = GenerateCreateScript(p.model).text;
    const std::filesystem::path file = SourceFolder() / "tests/generator/golden" / GetParam().file;
    // The file is saved before it is read below, so a writing run compares the script with what it
    // just stored.
    if (std::getenv("ZENTARO_WRITE_SAMPLES") != nullptr) {
        SaveFileAtomically(file, text);
    }
    EXPECT_TRUE(ReadFile(file) == text) << file << " differs; the script now is:\n" << text;
}

// With no name generator, GoogleTest numbers these by position, so an entry put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Definitions, GoldenScript,
                         ::testing::Values(Golden{500, "postgresql.sql"}, Golden{4000, "sqlite.sql"},
                                           Golden{410, "mariadb.sql"}, Golden{520, "firebird.sql"},
                                           Golden{480, "sqlserver.sql"}, Golden{390, "oracle.sql"},
                                           // No server here to run them: read for the names' forms.
                                           Golden{480, "sqlserver-hostile-names.sql", &BuildHostileModel},
                                           Golden{390, "oracle-hostile-names.sql", &BuildHostileModel}));

// Firebird takes names of 31 characters: constraint names made from longer patterns are cut there.
TEST(FirebirdNames, ConstraintNamesKeepToTheDefinitionsLength) {
    ShippedProject p(520);
    BuildOrderModel(p);
    for (TRelace* r : p.model.Relations.Items()) {
        // For order_line the fixed part, fk_order_line_references_, takes 25 characters, which
        // leaves six for the parent: custom and produc. The two names still differ after the cut.
        r->FKCONSTRAINT = "fk_%childtablename%_references_%parenttablename%";
    }
    const std::string text = GenerateCreateScript(p.model).text;
    EXPECT_NE(text.find("ADD CONSTRAINT fk_order_line_references_custom FOREIGN KEY"), std::string::npos) << text;
    EXPECT_NE(text.find("ADD CONSTRAINT fk_order_line_references_produc FOREIGN KEY"), std::string::npos);
    const std::regex constraint(R"(CONSTRAINT (\w+))");
    for (auto m = std::sregex_iterator(text.begin(), text.end(), constraint); m != std::sregex_iterator(); ++m) {
        EXPECT_LE((*m)[1].length(), 31) << (*m)[1];
    }
}

// Generic ADO writes the names of standard SQL: accented letters bare, any other name in double
// quotes; it refused every name that was not plain.
TEST(GenericAdoNames, AreWrittenInStandardSqlsDelimitedForm) {
    ShippedProject p(180);
    TEntita& items = p.build.Entity("Order Items");
    p.build.Key(items, "id").NOTNULL = true;
    // In Windows-1250 the bytes C8 ED are Čí, and the script is expected to hold the name as Čísla
    // in UTF-8.
    p.build.Attribute(items, "\xC8\xEDsla");
    p.build.Attribute(items, "say \"hi\"");
    p.build.Attribute(items, "Select");
    const std::string text = GenerateCreateScript(p.model).text;
    // The spaces around Čísla show that it is written bare. Inner quotes are doubled, and Select
    // is delimited because it is a reserved word.
    for (const char* written :
         {"CREATE TABLE \"Order Items\" (", "  Čísla ", "  \"say \"\"hi\"\"\" ", "  \"Select\" "}) {
        EXPECT_NE(text.find(written), std::string::npos) << written << "\n" << text;
    }
}

}  // namespace
}  // namespace zentaro::testing
