/*
 * Pins down what the script engine says about a failure: its source, description, line and column,
 * and whether the error sink hears of it. Most tests load a short script through Failure, which
 * expects the load to fail and returns the engine's last error. Errors raised by a member of a
 * named object carry the member's name in capitals as their source, while errors of the language
 * itself carry a fixed text. Lines and columns count from 0, and a column of -1 means that no
 * position is known. An error that a script catches does not reach the sink.
 */
#include <gtest/gtest.h>

#include "JsFixture.h"
#include "TestWriter.h"
#include "model/objects/TEntita.h"
#include "project/projekt/TProjekt.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

struct ErrorsFixture : JsFixture {
    // The writer is already constructed when the body runs, so it can be named here; scripts reach
    // it as o.
    ErrorsFixture() { Name("o", writer); }
    TTestWriter writer;
};

TEST(ScriptErrors, AMemberErrorBlamesTheScriptLineAndNamesTheMember) {
    ErrorsFixture f;
    const ScriptErrorInfo e = f.Failure("var a = 1;\nvar b = 2;\nvar c = o.GetEntity(7);\n");
    EXPECT_EQ(e.source, "GETENTITY");
    EXPECT_EQ(e.description, "Id 7 out of range.");
    EXPECT_EQ(e.line, 2);
    // In "var c = o.GetEntity(7);" the o is at column 8 and the dot at 9, so the member's name
    // starts at 10.
    EXPECT_EQ(e.column, 10) << "where the member is called";
    ASSERT_EQ(f.reported.size(), 1u);
    EXPECT_EQ(f.reported[0].source, "GETENTITY");
    // The flag on the engine's last error goes with the one entry in the sink, so a caller can
    // tell that the error has been shown.
    EXPECT_TRUE(f.engine->LastError().reported);
}

// The column is that of the name that failed, not of the statement or the object before it. In
// "(1).x.y" the x of a number is merely undefined and reading y from it fails, so the column is
// 16, that of y. A thrown Error speaks of no name and gives -1.
TEST(ScriptErrors, AnErrorPointsAtTheNameItSpeaksOf) {
    struct Case {
        const char* code;  // the failing statement is on line 3
        int32_t column;
    };
    const Case cases[] = {
        {"  var y = undefinedName;", 10},    {"  var y = x + undefinedName_2;", 14},
        {"  o.NoSuchMember(1);", 4},         {"  var z = (1).x.y;", 16},
        {"  var q = o.GetEntity(99);", 12},  {"  var q = o.getentity(99);", 12},
        {"  throw new Error('plain');", -1}, {"  var s = 'undefinedName' + undefinedName;", 28},
    };
    for (const Case& c : cases) {
        ErrorsFixture f;
        const ScriptErrorInfo e = f.Failure(std::string("var x = 1;\n\n") + c.code + "\n");
        EXPECT_EQ(e.line, 2) << c.code;
        // The last case has the same word inside a string literal at column 11; the answer must be
        // 28, where the identifier itself stands, so a plain search for the first match would not
        // do.
        EXPECT_EQ(e.column, c.column) << c.code << ": " << e.description;
    }
}

TEST(ScriptErrors, AScriptCatchesAMemberError) {
    ErrorsFixture f;
    // The caught object carries both the message and the source, so a script can tell which member
    // failed.
    EXPECT_EQ(f.Text("try { o.GetEntity(3); } catch (e) { return e.message + '|' + e.source; }"),
              "Id 3 out of range.|GETENTITY");
    EXPECT_TRUE(f.reported.empty());
}

TEST(ScriptErrors, ASyntaxErrorGivesItsLineAndCompilingRunsNothing) {
    ErrorsFixture f;
    // The first line is valid and would call o.Clear() if it ran. The empty writer log checked
    // below covers this source as well as the one that compiles.
    EXPECT_FALSE(f.engine->Compile("o.Clear();\nvar = 5;\n", "script"));
    const ScriptErrorInfo& e = f.engine->LastError();
    EXPECT_EQ(e.source, "JScript compilation error");
    EXPECT_EQ(e.line, 1);
    EXPECT_EQ(e.column, -1) << "the engine does not say where on the line";
    // The line is given in its own field, so the description must not repeat it as a "(line"
    // suffix.
    EXPECT_EQ(e.description.find("(line"), std::string::npos) << e.description;
    EXPECT_TRUE(f.engine->Compile("o.Clear();\nfunction f() { o.Clear(); }\n", "script"));
    EXPECT_TRUE(f.writer.log.empty()) << "compiling ran the top-level code";
    EXPECT_FALSE(f.engine->HasFunction("f")) << "compiling defined the function";
    // The failed compilation accounts for this one report; the successful one adds none.
    EXPECT_EQ(f.reported.size(), 1u);
}

// A value of the wrong kind names the member and the argument; a text that a model cannot keep
// (it holds Windows-1250 text) is refused, named, and leaves the field as it was.
TEST(ScriptErrors, WrongArgumentsAndTextsAModelCannotKeepAreNamed) {
    TestProject p;
    TEntita& entity = p.build.Entity("Orders");
    entity.TABLENAME = "ORDERS";
    p.model.ReadOnly = false;
    JsFixture f;
    f.Name("e", entity);
    f.Name("Model", p.model);
    struct Case {
        const char* code;
        const char* source;
        const char* description;
    };
    const Case cases[] = {
        {"Model.UserVariableName('first');", "USERVARIABLENAME",
         "Invalid type or number of arguments: UserVariableName takes (an integer); it was given (a text)."},
        {"Model.UserVariableName();", "USERVARIABLENAME",
         "Invalid type or number of arguments: UserVariableName takes (an integer); it was given no arguments."},
        {"Model.AddDictType(1, 2, 3);", "ADDDICTTYPE",
         "Invalid type or number of arguments: AddDictType takes no arguments; it was given (an integer, an integer, "
         "an integer)."},
        {"e.AddAttribute(5);", "ADDATTRIBUTE",
         "Invalid type or number of arguments: AddAttribute takes no arguments; it was given (an integer)."},
        {"e.Name = 12;", "NAME",
         "The value given to Name is not of the expected type: a text was expected, an integer was given."},
        {"e.Name = 'Caf\\u00e9 \\u2192 bar';", "NAME",
         "The value given to Name holds characters that a model text cannot keep (the model keeps Windows-1250 text): "
         "\"Caf\xE9 ? bar\". Nothing was changed."},
        {"e.TableName = '\\u4e2d\\u6587';", "TABLENAME",
         "The value given to TableName holds characters that a model text cannot keep (the model keeps Windows-1250 "
         "text): \"??\". Nothing was changed."},
        {"e.SetUserVariable('Greeting', '\\u041f\\u0440\\u0438');", "SETUSERVARIABLE",
         "Argument 2 of SetUserVariable holds characters that a model text cannot keep (the model keeps Windows-1250 "
         "text): \"???\". Nothing was changed."},
        {"Model.ModelName = '\\u041f\\u0440\\u0438';", "MODELNAME",
         "The value given to ModelName holds characters that a model text cannot keep (the model keeps Windows-1250 "
         "text): \"???\". Nothing was changed."},
        {"Model.ScriptAfter = 'a\\n\\u4e2d';", "SCRIPTAFTER",
         "The value given to ScriptAfter holds characters that a model text cannot keep (the model keeps Windows-1250 "
         "text): \"a\n?\". Nothing was changed."},
        // A zero byte would end an SQL script's line; a name holds no line break.
        {"e.Description = 'x\\u0000; DROP TABLE v';", "DESCRIPTION",
         "The value given to Description holds a zero byte, which a model text cannot keep: \"x\\0; DROP TABLE v\". "
         "Nothing was changed."},
        {"Model.Author = 'x\\u0000';", "AUTHOR",
         "The value given to Author holds a zero byte, which a model text cannot keep: \"x\\0\". Nothing was "
         "changed."},
        {"e.TableName = 'TAa\\nDROP TABLE v';", "TABLENAME",
         "The value given to TableName holds a control character (a line break, a tab ...), which no name holds: "
         "\"TAa\\nDROP TABLE v\". Nothing was changed."},
        {"e.Name = 'a\\tb';", "NAME",
         "The value given to Name holds a control character (a line break, a tab ...), which no name holds: "
         "\"a\\tb\". Nothing was changed."},
        // The message goes on past a zero byte.
        {"e.Name = 'a\\u0000\\u4e2db';", "NAME",
         "The value given to Name holds characters that a model text cannot keep (the model keeps Windows-1250 text): "
         "\"a\\0?b\". Nothing was changed."},
    };
    // The cases share one engine, entity and model, so a change let through by one of them would
    // still be there for the checks after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ScriptErrorInfo e = f.Failure(c.code);
        EXPECT_EQ(e.source, c.source);
        EXPECT_EQ(e.description, c.description);
    }
    EXPECT_EQ(entity.NAME, "Orders");
    EXPECT_EQ(entity.TABLENAME, "ORDERS");
    // Counts are not negative, so a sum of 0 means that neither AddDictType nor AddAttribute added
    // an item before its arguments were refused.
    EXPECT_EQ(p.model.DictTypes.Count() + p.model.Attributes.Count(), 0);
    EXPECT_TRUE(entity.DESCRIPTION.empty());
    EXPECT_EQ(entity.UserVariables().Count(), 0);
    EXPECT_EQ(p.model.TitleBlock.MODELNAME + p.model.TitleBlock.AUTHOR, "");
    EXPECT_TRUE(p.model.SCRIPTAFTER.empty());
    // What Windows-1250 holds is kept.
    ASSERT_TRUE(f.engine->Load("e.Name = 'K\\u016f\\u0148 \\u0161\\u010d';", "script"));
    // The four accented letters become one Windows-1250 byte each: U+016F is F9, U+0148 is F2,
    // U+0161 is 9A and U+010D is E8.
    EXPECT_EQ(entity.NAME, "K\xF9\xF2 \x9A\xE8");
}

// One script that fails while loading, with the description and the line, counted from 0, that it
// must leave.
struct RuntimeCase {
    const char* code;
    const char* description;
    int line;
};

class RuntimeErrors : public ::testing::TestWithParam<RuntimeCase> {};

// These errors come from the language and not from a member, so the source is the same for each
// case and the description alone tells them apart.
TEST_P(RuntimeErrors, AreTheLanguagesRuntimeErrors) {
    JsFixture f;
    const ScriptErrorInfo e = f.Failure(GetParam().code);
    EXPECT_EQ(e.source, "JScript runtime error");
    EXPECT_EQ(e.description, GetParam().description);
    EXPECT_EQ(e.line, GetParam().line);
}

// A plain Error gives its message alone, while ReferenceError and TypeError put their name in
// front. A thrown string is itself the description. The last case shows that descriptions are
// Windows-1250 too: U+017E becomes 9E and U+0165 becomes 9D.
INSTANTIATE_TEST_SUITE_P(Thrown, RuntimeErrors,
                         ::testing::Values(RuntimeCase{"\nthrow new Error('plain');", "plain", 1},
                                           RuntimeCase{"var x = 1;\n\nundefinedName();",
                                                       "ReferenceError: identifier 'undefinedName' undefined", 2},
                                           RuntimeCase{"throw 'a text';", "a text", 0},
                                           RuntimeCase{"throw new TypeError('\\u017Elu\\u0165');",
                                                       "TypeError: \x9Elu\x9D", 0}));

TEST(ScriptErrors, AnErrorShownBeforeIsNotReportedAgain) {
    // One engine's function fails inside a member that another engine called.
    JsFixture first;
    // Loading this before o is named works because the body looks o up when it is called.
    ASSERT_TRUE(first.engine->Load("function bad() {\n o.GetEntity(1); }", "script"));
    TTestWriter writer;
    first.Name("o", writer);
    Variant bad;
    ASSERT_TRUE(first.engine->Load("function get() { return bad; }", "script"));
    // Takes the function itself out of the first engine as a value, so that the second engine can
    // be handed it as an argument.
    ASSERT_TRUE(first.engine->CallFunction("get", {}, &bad));

    JsFixture second;
    second.Name("o", writer);
    ASSERT_TRUE(second.engine->Load("function t(f) { o.Call(f); }", "script"));
    // The failure passes through both engines: t calls the writer's Call, which runs bad in the
    // first engine, where GetEntity fails. The first engine reports it with its own line, 1. The
    // second still fails its call but finds the error marked as reported, so its sink stays empty.
    EXPECT_FALSE(second.engine->CallFunction("t", std::vector<Variant>{bad}, nullptr));
    ASSERT_EQ(first.reported.size(), 1u);
    EXPECT_EQ(first.reported[0].source, "GETENTITY");
    EXPECT_EQ(first.reported[0].line, 1);
    EXPECT_TRUE(second.reported.empty());
    EXPECT_TRUE(second.engine->LastError().reported);

    // The same failure again, now caught in the second engine's script: CallFunction succeeds and
    // the message has come across from the first engine unchanged.
    ASSERT_TRUE(second.engine->Load("function c(f) { try { o.Call(f); } catch (e) { return e.message; } }", "script"));
    Variant caught;
    ASSERT_TRUE(second.engine->CallFunction("c", std::vector<Variant>{bad}, &caught));
    EXPECT_EQ(caught, Variant::FromString("Id 1 out of range.")) << "the caller can still catch it";
}

}  // namespace
}  // namespace zentaro::testing
