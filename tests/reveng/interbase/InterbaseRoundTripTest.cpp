/*
 * Checks the InterBase engine from two sides on one shop schema. The first test reads the shop,
 * generates it into an empty database, reads that copy and repeats the trip from the copy,
 * expecting the same model text and script. The second reads one database through the template and
 * through the engine, turns each model into lines, rewrites these by the rules of
 * kReadersDifferences and compares the sorted results. The rules run in array order, each on the
 * answer of the one before, and a rule that changes no line fails the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "project/projekt/TProjekt.h"
#include "reveng/templates/FirebirdPlaces.h"
#include "reveng/templates/ModelText.h"
#include "reveng/templates/RoundTrip.h"
#include "reveng/templates/TemplateFixtures.h"

// The InterBase engine on a shop as rich as real schemas: its model generated through "InterBase 6
// dialect 3" makes the database again, and it reads a database as the Firebird template reads it, on
// the Firebird test server.
namespace zentaro::testing {
namespace {

// A model as the readers are compared: ModelText, the text after each column's and domain's type,
// and the script before the tables.
std::string ReadersText(const TProjekt& model) {
    std::string text = ModelText(model);
    for (const TDict_item* domain : model.DictTypes.Items()) {
        text += "suffix " + domain->NAME + ": " + domain->DEF + " / " + domain->DEF2 + "\n";
    }
    for (const TAtribut* column : model.Attributes.Items()) {
        // A column whose table isn't found is written under "?" instead of being dropped, so it
        // still shows up in the comparison.
        const TEntita* table = model.Entities.FindById(column->ENTITYID);
        text += "suffix " + (table != nullptr ? table->NAME : std::string("?")) + "." + std::string(column->COLNAME) +
                ": " + std::string(column->DEF) + " / " + std::string(column->DEF2) + "\n";
    }
    for (const std::string& line : model.SCRIPTBEFORE) {
        text += "before " + line + "\n";
    }
    return text;
}

std::string WithoutQuotes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

// A code object's text as "header AS body": the header in upper case without quotes, the words ACTIVE
// and POSITION 0 and the blanks around brackets and commas; the body as the catalogue keeps it, without
// a closing ";".
std::string CodeForm(const std::string& source) {
    // Line breaks arrive as "|". An operator "||" in the source is split as well, but the body is
    // joined with "|" again below, on both sides in the same way.
    const StringList lines = SplitLines(ReplaceTextAll(source, "|", "\n"));
    std::string header;
    size_t at = 0;
    for (; at < lines.size(); ++at) {
        header += " " + lines[at];
        // The header ends at the first line whose last word is AS. If no line ends so, the whole
        // text counts as header and the body stays empty.
        if (std::regex_search(TrimBlanks(lines[at]), std::regex("(^|\\s)AS$", std::regex::icase))) {
            break;
        }
    }
    header = WithoutQuotes(cp1250::UpperCase(header));
    // The order counts: taking out ACTIVE and POSITION 0 leaves double blanks, so blanks are
    // joined after that, and the bracket rule, which expects at most one blank on each side, comes
    // last. It turns "P (A , B) X" into "P(A,B)X". INACTIVE becomes SLEEPING and so still tells a
    // disabled trigger from an active one.
    for (const auto& [pattern, by] :
         std::initializer_list<std::pair<const char*, const char*>>{{"\\bINACTIVE\\b", "SLEEPING"},
                                                                    {"\\bACTIVE\\b", ""},
                                                                    {"\\bPOSITION 0\\b", ""},
                                                                    {"\\s+", " "},
                                                                    {" ?([(),]) ?", "$1"}}) {
        header = std::regex_replace(header, std::regex(pattern), by);
    }
    std::string body;
    // Starts after the line with AS, which already belongs to the header.
    for (++at; at < lines.size(); ++at) {
        body += lines[at] + "|";
    }
    // Takes off closing bars, semicolons and blanks in whatever order they come: "END; ||" and
    // "END" both give "END".
    while (!body.empty() && (body.back() == '|' || body.back() == ';' || body.back() == ' ')) {
        body.pop_back();
    }
    return TrimBlanks(header) + " AS " + body;
}

// What the template and the engine write differently for the same database: each line of both texts
// passes every rule, which rewrites it to a common form (one line or more). Each rule must meet a line.
struct ReadersDifference {
    const char* what;
    // Gets one line and answers its common form, or the line unchanged if the rule doesn't apply.
    // The answer may hold line breaks, and the caller splits it there.
    std::function<std::string(const std::string&)> common;
};

const ReadersDifference kReadersDifferences[] = {
    {"each definition names its types: BIGINT is NUMERIC(18,0), a text blob BLOB SUB_TYPE TEXT or TEXT BLOB, "
     "and only the engine keeps a binary blob's segment size",
     [](const std::string& line) {
         // A BIGINT gets the length the other reader writes, so "type=BIGINT" becomes
         // "type=NUMERIC(18,0)"; a blob loses its segment size, so "type=BLOB(80,0)" becomes
         // "type=BLOB".
         std::string common = std::regex_replace(line, std::regex("type=BIGINT\\b"), "type=NUMERIC(18,0)");
         common = std::regex_replace(common, std::regex("type=BLOB SUB_TYPE TEXT"), "type=TEXT BLOB");
         return std::regex_replace(common, std::regex("type=BLOB\\(\\d+,0\\)"), "type=BLOB");
     }},
    {"a computed column: the template keeps its result type and COMPUTED BY, the engine the type COMPUTED "
     "and Computed by",
     [](const std::string& line) {
         // Keeps only the expression ($3) and the description ($4). Both "type=VARCHAR(20,0)
         // usertype=COMPUTED BY (A)" and "type=COMPUTED usertype=Computed by (A) " become
         // "computed by (A)"; the blanks after the expression are matched outside $3 and fall
         // away.
         return std::regex_replace(
             line, std::regex("type=[A-Z ]+(\\(\\d+,\\d+\\))? usertype=(COMPUTED BY|Computed by) (.*?) *( descr=.*)?$"),
             "computed by $3$4");
     }},
    {"what follows a type is written in another letter case (NOT NULL, COLLATE, CHARACTER SET)",
     [](const std::string& line) { return line.rfind("suffix ", 0) == 0 ? cp1250::UpperCase(line) : line; }},
    {"checks and foreign keys kept as text: the engine quotes every name and keeps the server's CHECK",
     [](const std::string& line) {
         // Only the part from " others=" on loses quotes and letter case; differences in the
         // table's name or in what else stands before it still count.
         const size_t others = line.find(" others=");
         return line.rfind("entity ", 0) == 0 && others != std::string::npos
                    ? line.substr(0, others) + cp1250::UpperCase(WithoutQuotes(line.substr(others)))
                    : line;
     }},
    {"a relationship the server named: the template makes its name of the parent's name in quotes",
     [](const std::string& line) {
         // "rel " has four characters, so the search from 4 finds the blank after the
         // relationship's name. Quotes are removed from the name alone, and the parent and child
         // tables after it keep theirs.
         const size_t end = line.find(' ', 4);
         return line.rfind("rel fk_", 0) == 0 ? "rel " + WithoutQuotes(line.substr(4, end - 4)) + line.substr(end)
                                              : line;
     }},
    {"triggers, procedures and views: the engine writes their headers in its own form (every name quoted, "
     "ACTIVE and POSITION 0 unsaid, a view with no closing ;)",
     [](const std::string& line) {
         // The first ": " ends the object's label, which stays as it is; CodeForm gets the source
         // after it.
         const size_t colon = line.find(": ");
         return line.rfind("code ", 0) == 0 ? line.substr(0, colon + 2) + CodeForm(line.substr(colon + 2)) : line;
     }},
    {"generators and exceptions: the template keeps text objects, the engine the script before the tables",
     [](const std::string& line) {
         // The last rule of the array, so its answer of two lines passes through no other rule.
         std::smatch m;
         const std::string plain = WithoutQuotes(line);
         if (std::regex_search(plain, m,
                               std::regex("^text 2 .*CREATE SEQUENCE (\\S+) START WITH (-?\\d+).*?(SET "
                                          "GENERATOR \\S+ TO (-?\\d+))?;\\|$"))) {
             // The value of SET GENERATOR wins over START WITH. A sequence G starting with 1 and
             // then set to 41 gives "generator G" and "generator G = 41", the same two lines that
             // the engine's create and set statements give below. A value of 0 gives the first
             // line alone.
             const std::string value = m[4].matched ? m[4].str() : m[2].str();
             return "generator " + m[1].str() + (value == "0" ? "" : "\ngenerator " + m[1].str() + " = " + value);
         }
         // Matched on the line with its quotes, unlike the generators, because quotes inside the
         // message text belong to the message. The pattern itself drops those around the name.
         if (std::regex_search(line, m, std::regex("^text 9 .*CREATE EXCEPTION \"?([^\" ]+)\"? (.*);\\|$"))) {
             return "exception " + m[1].str() + " " + m[2].str();
         }
         if (std::regex_search(plain, m, std::regex("^before create generator (\\S+) ;$"))) {
             return "generator " + m[1].str();
         }
         if (std::regex_search(plain, m, std::regex("^before set generator (\\S+) to (-?\\d+) ;$"))) {
             return "generator " + m[1].str() + " = " + m[2].str();
         }
         if (std::regex_search(line, m, std::regex("^before create exception \"?([^\" ]+)\"? (.*) ;$"))) {
             return "exception " + m[1].str() + " " + m[2].str();
         }
         return line;
     }},
};

class InterbaseShop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!places_.Available()) {
            GTEST_SKIP() << "ZENTARO_TEST_FIREBIRD is not set: start the servers with scripts/test-services.sh";
        }
    }

    FirebirdPlaces places_;
};

TEST_F(InterbaseShop, TheShopComesBackAsItWasTwiceInARow) {
    // Only the source is built from the fixture's SQL; the other two places are made without a
    // script and get their tables from the generated one.
    const RoundTripPlace source = places_.Make("ibshop", FixtureText("interbase_shop.sql"), FirebirdReader::Engine);
    const RoundTripPlace copy = places_.Make("ibcopy", {}, FirebirdReader::Engine);
    const RoundTrip first = RunRoundTrip(source, copy);
    ExpectSameModels(first);
    ASSERT_NE(first.second.model, nullptr);
    const RoundTrip second = RunRoundTrip(copy, places_.Make("ibagain", {}, FirebirdReader::Engine));
    ExpectSameModels(second);
    // Compares the two ends of the chain, the shop and the database made from its copy, so that
    // small changes can't add up over two trips.
    EXPECT_EQ(FirstDifference(first.firstText, second.secondText), "");
    EXPECT_EQ(first.script, second.script);

    // What a round trip could lose on both ways without a difference.
    const std::string text = ModelText(*first.first.model);
    // Each entry ends with a line break, so nothing more may follow on that line: a default added
    // to "Bin" would make its search fail.
    for (const char* kept : {
             "dict \"Weight\" type=DOUBLE PRECISION(0,0) default= check=VALUE > 0\n",
             "  attr PHONE dict=D_PHONE default='555-1234'\n",
             "  attr \"Bin\" type=VARCHAR(10,0)\n",
             "  attr FULL_NAME type=COMPUTED usertype=Computed by (TRIM(COALESCE(FIRST_NAME, '') || ' ' || LAST_NAME)) "
             " descr=First and last name\n",
             "  index IX_CUSTOMER_LOWER expr=LOWER(LAST_NAME) ()\n",
             "  index IX_PRICE_HISTORY_CHANGED descending expr=EXTRACT(YEAR FROM CHANGED) ()\n",
             "  attr TXT type=TEXT BLOB\n",
             "rel fk_SHIPMENT_Orders \"Orders\"->SHIPMENT type=1 key=0 upd=2 del=3 (ORDER_ID=ORDER_ID)\n",
             "member Stock Keeper ZT_CLERK\n",
             "perm ZT_AUDITOR on 1:CUSTOMER_ORDERS X\n",
         }) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
    }
    // PUBLIC and SYSDBA appear in a server's grants without being users of the model, so neither
    // may be listed as one.
    EXPECT_EQ(text.find("user PUBLIC"), std::string::npos) << text;
    EXPECT_EQ(text.find("user SYSDBA"), std::string::npos) << text;
    EXPECT_EQ(first.first.log.find("Error"), std::string::npos) << first.first.log;

    // The made database, as its catalogue says.
    const ProgramResult made = copy.run(
        "SELECT 'made ' || (SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'EMPLOYEE_BU') || "
        "(SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'ORDERS_BI') || ' ' || "
        "(SELECT RDB$TRIGGER_SEQUENCE FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'Audit Orders') || ' ' || "
        "GEN_ID(\"g_Invoice\", 0) || ' ' || GEN_ID(G_CUSTOMER, 0) || ' ' || "
        "(SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_CUSTOMER_LOWER' AND "
        "RDB$EXPRESSION_SOURCE IS NOT NULL) || ' ' || "
        "(SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'STOCK' AND RDB$FIELD_NAME = 'Bin') "
        "FROM RDB$DATABASE;\n");
    // Read from the left: "10" is two flags without a blank between them, EMPLOYEE_BU inactive (1)
    // and ORDERS_BI active (0). Then come position 20 of "Audit Orders", the generator values 78
    // and 1002, one expression index and one column named "Bin".
    EXPECT_NE(made.output.find("made 10 20 78 1002 1 1"), std::string::npos) << made.output;
}

TEST_F(InterbaseShop, TheTemplateAndTheEngineReadOneDatabaseAlikeButForTheirKnownDifferences) {
    const RoundTripPlace place = places_.Make("ibboth", FixtureText("interbase_shop.sql"));
    const ReadModel byTemplate = ReadPlace(place);
    // Reads the same database through the other reader, so a difference can only come from the
    // reading.
    const ReadModel byEngine = ReadPlace(places_.ReadBy(place, FirebirdReader::Engine));
    ASSERT_NE(byTemplate.model, nullptr);
    ASSERT_NE(byEngine.model, nullptr);

    std::vector<int> met(std::size(kReadersDifferences), 0);
    // Objects in either list order: the readers read the catalogue in orders of their own.
    const auto common = [&met](const std::string& text) {
        std::vector<std::string> lines;
        for (const std::string& line : SplitLines(text)) {
            std::string form = line;
            for (size_t k = 0; k < std::size(kReadersDifferences); ++k) {
                std::string next = kReadersDifferences[k].common(form);
                // Counts the lines that rule k changed, over both texts, since the lambda runs
                // once for each and shares the counter by reference.
                met[k] += next != form ? 1 : 0;
                form = std::move(next);
            }
            for (std::string& part : SplitLines(form)) {
                lines.push_back(std::move(part));
            }
        }
        // std::set_difference needs sorted ranges, and sorting also takes out the order in which
        // each reader lists its objects.
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const std::vector<std::string> fromTemplate = common(ReadersText(*byTemplate.model));
    const std::vector<std::string> fromEngine = common(ReadersText(*byEngine.model));
    std::vector<std::string> templateOnly;
    std::vector<std::string> engineOnly;
    // Repeated lines are counted: a line found twice here and once there leaves one copy in the
    // result.
    std::set_difference(fromTemplate.begin(), fromTemplate.end(), fromEngine.begin(), fromEngine.end(),
                        std::back_inserter(templateOnly));
    std::set_difference(fromEngine.begin(), fromEngine.end(), fromTemplate.begin(), fromTemplate.end(),
                        std::back_inserter(engineOnly));
    // No line can be left over on both sides, so the two texts are equal only when both are empty.
    // A failure prints just the lines that differ.
    EXPECT_EQ(JoinLines(templateOnly), JoinLines(engineOnly));
    for (size_t k = 0; k < std::size(kReadersDifferences); ++k) {
        // A rule that met nothing is out of date and would only hide a later difference, so it has
        // to be taken out of the array.
        EXPECT_GT(met[k], 0) << "no longer a difference: " << kReadersDifferences[k].what;
    }
}

}  // namespace
}  // namespace zentaro::testing
