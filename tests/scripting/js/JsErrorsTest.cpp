#include <gtest/gtest.h>

#include "JsFixture.h"
#include "TestWriter.h"

namespace zentaro::testing {
namespace {

struct ErrorsFixture : JsFixture {
    ErrorsFixture() { Name("o", writer); }
    TTestWriter writer;
};

TEST(ScriptErrors, AMemberErrorBlamesTheScriptLineAndNamesTheMember) {
    ErrorsFixture f;
    const ScriptErrorInfo e = f.Failure("var a = 1;\nvar b = 2;\nvar c = o.GetEntity(7);\n");
    EXPECT_EQ(e.source, "GETENTITY");
    EXPECT_EQ(e.description, "Id 7 out of range.");
    EXPECT_EQ(e.line, 2);
    EXPECT_EQ(e.column, 0);
    ASSERT_EQ(f.reported.size(), 1u);
    EXPECT_EQ(f.reported[0].source, "GETENTITY");
    EXPECT_TRUE(f.engine->LastError().reported);
}

TEST(ScriptErrors, AScriptCatchesAMemberError) {
    ErrorsFixture f;
    EXPECT_EQ(f.Text("try { o.GetEntity(3); } catch (e) { return e.message + '|' + e.source; }"),
              "Id 3 out of range.|GETENTITY");
    EXPECT_TRUE(f.reported.empty());
}

TEST(ScriptErrors, ASyntaxErrorGivesItsLineAndCompilingRunsNothing) {
    ErrorsFixture f;
    EXPECT_FALSE(f.engine->Compile("o.Clear();\nvar = 5;\n", "script"));
    const ScriptErrorInfo& e = f.engine->LastError();
    EXPECT_EQ(e.source, "JScript compilation error");
    EXPECT_EQ(e.line, 1);
    EXPECT_EQ(e.column, 0);
    EXPECT_EQ(e.description.find("(line"), std::string::npos) << e.description;
    EXPECT_TRUE(f.engine->Compile("o.Clear();\nfunction f() { o.Clear(); }\n", "script"));
    EXPECT_TRUE(f.writer.log.empty()) << "compiling ran the top-level code";
    EXPECT_FALSE(f.engine->HasFunction("f")) << "compiling defined the function";
    EXPECT_EQ(f.reported.size(), 1u);
}

struct RuntimeCase {
    const char* code;
    const char* description;
    int line;
};

class RuntimeErrors : public ::testing::TestWithParam<RuntimeCase> {};

TEST_P(RuntimeErrors, AreTheLanguagesRuntimeErrors) {
    JsFixture f;
    const ScriptErrorInfo e = f.Failure(GetParam().code);
    EXPECT_EQ(e.source, "JScript runtime error");
    EXPECT_EQ(e.description, GetParam().description);
    EXPECT_EQ(e.line, GetParam().line);
}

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
    ASSERT_TRUE(first.engine->Load("function bad() {\n o.GetEntity(1); }", "script"));
    TTestWriter writer;
    first.Name("o", writer);
    Variant bad;
    ASSERT_TRUE(first.engine->Load("function get() { return bad; }", "script"));
    ASSERT_TRUE(first.engine->CallFunction("get", {}, &bad));

    JsFixture second;
    second.Name("o", writer);
    ASSERT_TRUE(second.engine->Load("function t(f) { o.Call(f); }", "script"));
    EXPECT_FALSE(second.engine->CallFunction("t", std::vector<Variant>{bad}, nullptr));
    ASSERT_EQ(first.reported.size(), 1u);
    EXPECT_EQ(first.reported[0].source, "GETENTITY");
    EXPECT_EQ(first.reported[0].line, 1);
    EXPECT_TRUE(second.reported.empty());
    EXPECT_TRUE(second.engine->LastError().reported);

    ASSERT_TRUE(second.engine->Load("function c(f) { try { o.Call(f); } catch (e) { return e.message; } }", "script"));
    Variant caught;
    ASSERT_TRUE(second.engine->CallFunction("c", std::vector<Variant>{bad}, &caught));
    EXPECT_EQ(caught, Variant::FromString("Id 1 out of range.")) << "the caller can still catch it";
}

}  // namespace
}  // namespace zentaro::testing
