/*
 * Generates creation scripts for SQL Server and Oracle and checks their layout line by line,
 * without running them. Two checkers walk a script, track the current batch or PL/SQL unit, and
 * return a list of problems, empty when the layout is right. Each test first expects no problems
 * in a script generated from the order model with added text objects, then feeds its checker small
 * faulty scripts to show that it does detect each fault.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "generator/databases/support/CreateScript.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "model/objects/TTextObject.h"
#include "support/project/OrderModel.h"

// The SQL Server and Oracle scripts have no server here: their shape is checked as sqlcmd and
// SQL*Plus read them.
namespace zentaro::testing {
namespace {

using Problems = std::vector<std::string>;

// sqlcmd sends the lines up to each GO as one batch. A view, procedure, trigger, function or schema
// must open its batch, a variable is declared once per batch, nothing may follow the last GO, and
// every "@" starts a variable or parameter name.
Problems GoBatchProblems(const std::string& script) {
    // Anchored at the line start and applied to the untrimmed line, so indented text inside a body
    // is not taken for a new statement.
    static const std::regex mustOpen(R"(^CREATE\s+(OR\s+ALTER\s+)?(VIEW|PROC|PROCEDURE|TRIGGER|FUNCTION|SCHEMA)\b)",
                                     std::regex::icase);
    static const std::regex declare(R"(^DECLARE\s+(@\w+))", std::regex::icase);
    static const std::regex bareAt(R"(@[^A-Za-z_])");
    Problems problems;
    bool firstStatement = true;
    bool open = false;  // statements since the last GO
    std::set<std::string> declared;
    for (const std::string& line : SplitLines(script)) {
        const std::string text = TrimBlanks(line);
        // Blanks around GO and its case do not matter. A new batch begins here, so variable names
        // may be declared again.
        if (cp1250::SameText(text, "GO")) {
            firstStatement = true;
            open = false;
            declared.clear();
            continue;
        }
        // Blank and comment lines are not statements: they may precede a CREATE VIEW in its batch
        // or follow the last GO.
        if (text.empty() || text.rfind("--", 0) == 0) {
            continue;
        }
        std::smatch m;
        if (std::regex_search(line, mustOpen) && !firstStatement) {
            problems.push_back("not the first statement of its batch: " + line);
        }
        // insert reports false in its second member when the name is already in the set, that is,
        // declared since the last GO.
        if (std::regex_search(line, m, declare) && !declared.insert(m[1].str()).second) {
            problems.push_back("declared twice in one batch: " + line);
        }
        // The pattern needs a character after the @, so the added blank lets it find one at the
        // very end of a line.
        if (std::regex_search(line + " ", bareAt)) {
            problems.push_back("bare @: " + line);
        }
        // Cleared only after the checks, so that the statement opening the batch passes them
        // itself.
        firstStatement = false;
        open = true;
    }
    if (open) {
        problems.push_back("statements after the last GO");
    }
    return problems;
}

// SQL*Plus runs a PL/SQL block, trigger, procedure, function, package or type only at the "/" line
// after it; a "/" after plain SQL runs that statement a second time.
Problems SlashProblems(const std::string& script) {
    // BEGIN must be followed by a blank on its line. The lone BEGIN of a function or trigger body
    // therefore neither opens a unit here nor counts as a new statement in the pattern below.
    static const std::regex unit(
        R"(^(BEGIN\s|DECLARE\b|CREATE\s+(OR\s+REPLACE\s+)?(TRIGGER|PROCEDURE|FUNCTION|PACKAGE|TYPE)\b))",
        std::regex::icase);
    // Words not listed, such as UPDATE, do not reveal a missing slash at once; it is then reported
    // at the next listed statement or at the end.
    static const std::regex statement(R"(^(CREATE|ALTER|DROP|GRANT|COMMENT|INSERT|BEGIN\s|DECLARE)\b)",
                                      std::regex::icase);
    Problems problems;
    bool inUnit = false;
    for (const std::string& line : SplitLines(script)) {
        const std::string text = TrimBlanks(line);
        if (text == "/") {
            if (!inUnit) {
                problems.push_back("a / line after plain SQL");
            }
            inUnit = false;
            continue;
        }
        // Tested before the line may open a unit itself, so a CREATE TRIGGER that follows an
        // unfinished block is reported and then tracked as the next unit.
        if (inUnit && std::regex_search(line, statement)) {
            problems.push_back("no / line before: " + line);
            // Closes the unit so that one missing slash is reported once and not again at each
            // later statement.
            inUnit = false;
        }
        inUnit = inUnit || std::regex_search(line, unit);
    }
    if (inUnit) {
        problems.push_back("no / line at the end");
    }
    return problems;
}

// The order model with text objects (kind, text) and a statement after the script.
std::string ScriptWithTextObjects(int32_t database, const std::vector<std::pair<int32_t, std::string>>& objects,
                                  const std::string& after) {
    ShippedProject p(database);
    BuildOrderModel(p);
    for (const auto& object : objects) {
        TTextObject& t = *p.model.TextObjects.AddNew();
        // The name is built from the kind alone, so a caller should pass each kind once to keep
        // the names distinct.
        t.NAME = "text_object_" + std::to_string(object.first);
        t.TYPE = object.first;
        t.SOURCE = SplitLines(object.second);
    }
    p.model.SCRIPTBEFORE = {"-- before the script"};
    p.model.SCRIPTAFTER = {after};
    return GenerateCreateScript(p.model).text;
}

TEST(SqlServerScript, EndsEveryBatchWithGoAndEscapesEveryAt) {
    const std::string script = ScriptWithTextObjects(480,
                                                     {{1, "CREATE SCHEMA reporting"},
                                                      {2, "CREATE SEQUENCE order_numbers START WITH 1"},
                                                      {3,
                                                       "CREATE FUNCTION dbo.order_total(@order_id int) RETURNS int AS\n"
                                                       "BEGIN\n  RETURN 0;\nEND"}},
                                                     "PRINT 'done';");
    EXPECT_EQ(GoBatchProblems(script), Problems{}) << script;
    // A script that had lost the function would also pass the checker; this makes sure the text
    // object and its parameter came through.
    EXPECT_NE(script.find("@order_id"), std::string::npos);

    // The checker finds what sqlcmd would stumble over.
    const struct {
        const char* script;
        const char* problem;
    } faulty[] = {
        {"CREATE TABLE t (a int);\nCREATE VIEW v AS SELECT a FROM t\nGO\n", "not the first statement"},
        {"DECLARE @s sysname = N'';\nDECLARE @s sysname = N'';\nGO\n", "declared twice"},
        {"EXEC sys.sp_addextendedproperty @ = N'x';\nGO\n", "bare @"},
        {"CREATE TABLE t (a int);\n", "after the last GO"},
    };
    for (const auto& f : faulty) {
        const Problems problems = GoBatchProblems(f.script);
        // Each script has exactly one fault. The first three end with GO so that the check for
        // trailing statements adds no second problem.
        ASSERT_EQ(problems.size(), 1u) << f.script;
        EXPECT_NE(problems[0].find(f.problem), std::string::npos) << problems[0];
    }
}

TEST(OracleScript, FollowsEveryPlsqlUnitWithItsSlashLine) {
    const std::string script =
        ScriptWithTextObjects(390,
                              {{2, "CREATE SEQUENCE order_numbers START WITH 1;"},
                               {3,
                                "CREATE FUNCTION order_total(p_order IN INTEGER) RETURN NUMBER AS\n"
                                "BEGIN\n  RETURN 0;\nEND;"},
                               {7, "CREATE PACKAGE orders AS\n  PROCEDURE touch;\nEND orders;"}},
                              "UPDATE customer SET name = name;");
    // The sequence is plain SQL and must have no slash line after it, while the function and the
    // package each need one.
    EXPECT_EQ(SlashProblems(script), Problems{}) << script;

    const struct {
        const char* script;
        const char* problem;
    } faulty[] = {
        {"CREATE TABLE t (a INTEGER);\n/\n", "after plain SQL"},
        {"BEGIN NULL; END;\nCREATE TABLE t (a INTEGER);\n", "no / line before"},
        {"CREATE TRIGGER t BEFORE INSERT ON x FOR EACH ROW\nBEGIN\n  NULL;\nEND;\n", "at the end"},
    };
    for (const auto& f : faulty) {
        const Problems problems = SlashProblems(f.script);
        // In the second script, CREATE TABLE is reported for the open block and closes it, so
        // nothing more is added at the end.
        ASSERT_EQ(problems.size(), 1u) << f.script;
        EXPECT_NE(problems[0].find(f.problem), std::string::npos) << problems[0];
    }
}

}  // namespace
}  // namespace zentaro::testing
