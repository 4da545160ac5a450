/*
 * Runs short scripts against a program object named o and checks both what the script gets back
 * and what the object recorded. Together they cover how a call finds its overload, how properties
 * and errors cross over, which names the language may ask for without an error, and what happens
 * when an object's members are also made global.
 */
#include <gtest/gtest.h>

#include "JsFixture.h"
#include "TestWriter.h"

namespace zentaro::testing {
namespace {

// The writer is constructed before the constructor's body names it, and as a member it is
// destroyed before the base with its engine.
struct MembersFixture : JsFixture {
    MembersFixture() { Name("o", writer); }
    TTestWriter writer;
};

TEST(ProgramMembers, OverloadsAreChosenByTheScriptsValues) {
    MembersFixture f;
    // A whole number takes the int overload and a text the text one; 5.5 fits neither and falls to
    // the general one, as do calls with no argument or two. The lower-case write reaches the same
    // member.
    f.Value("o.Write(5); o.Write(5.5); o.Write('x'); o.write(-1); o.Write(); o.Write(1, 2);");
    EXPECT_EQ(f.writer.log,
              (std::vector<std::string>{"int 5", "any of 1", "text x", "int -1", "any of 0", "any of 2"}));
}

TEST(ProgramMembers, PropertiesReadAndWrite) {
    MembersFixture f;
    EXPECT_EQ(f.Text("o.Title = 'first'; o.TITLE = o.title + '!'; return o.Title;"), "first!");
    EXPECT_EQ(f.writer.title, "first!");
    EXPECT_EQ(f.Value("return o.Id;"), Variant::FromI4(42));
    // The program's error keeps its source, which the script reads as e.source.
    EXPECT_EQ(f.Text("try { o.Id = 3; } catch (e) { return e.message + '|' + e.source; }"), "Readonly property|ID");
}

TEST(ProgramMembers, AProcedureGivesNothingAndAFunctionItsObject) {
    MembersFixture f;
    EXPECT_EQ(f.Text("return typeof o.Clear();"), "undefined");
    EXPECT_EQ(f.writer.log, std::vector<std::string>{"clear"});
    // Obj(1) gives the same child on both calls, so the title set through c is read back.
    EXPECT_EQ(f.Value("var c = o.Obj(1); c.Title = 'child'; return o.Obj(1).Title;"), Variant::FromString("child"));
    EXPECT_EQ(f.writer.children.at(1)->title, "child");
    EXPECT_EQ(f.Value("var w = o.Twice; return w(21);"), Variant::FromI4(42)) << "a member taken as a value";
}

TEST(ProgramMembers, AnUnknownNameIsATypeErrorNamingBoth) {
    MembersFixture f;
    EXPECT_EQ(f.Text("try { return o.Nope; } catch (e) { return e.name + ': ' + e.message; }"),
              "TypeError: ITestWriter has no member Nope");
    EXPECT_EQ(f.Text("try { o.Nope = 1; } catch (e) { return e.message; }"), "ITestWriter has no member Nope");
    EXPECT_EQ(f.Value("return ('Title' in o) + ',' + ('Nope' in o);"), Variant::FromString("true,false"));
}

TEST(ProgramMembers, TheLanguagesOwnProbesDoNotRaise) {
    MembersFixture f;
    // These conversions look for names such as toString and toJSON that the object lacks; raising
    // the usual unknown member error would break them.
    EXPECT_EQ(f.Text("return String(o) + ' ' + o + ' ' + JSON.stringify(o) + ' ' + (o == o.valueOf());"),
              "[object ITestWriter] [object ITestWriter] {} true");
    EXPECT_EQ(f.Text("var n = 0; for (var k in o) n++; return typeof o[Symbol('x')] + n;"), "undefined0");
}

TEST(ProgramMembers, ArgumentsAndResultsPassUnchanged) {
    MembersFixture f;
    // Strict comparison shows that the object keeps its identity and that null and undefined stay
    // distinct on the way there and back.
    EXPECT_EQ(f.Value("return o.Echo(o) === o && o.Echo(null) === null && o.Echo(undefined) === undefined;"),
              Variant::FromBool(true));
    // The Greek letter is lost on the way to the member and arrives as a question mark, so only
    // the flag tells it from a real one.
    f.Value("o.Echo('\\u03A9.txt');");
    EXPECT_EQ(f.writer.received, Variant::FromString("?.txt"));
    EXPECT_TRUE(f.writer.received.LostCharacters()) << "a member taking a file name can refuse it";
}

TEST(GlobalMembers, AreCalledWithoutThePrefixButLeaveTheLanguagesNames) {
    JsFixture f;
    TTestWriter utils;
    f.Name("SysUtils", utils, true);
    EXPECT_EQ(f.Value("return Twice(4) + SysUtils.Twice(1);"), Variant::FromI4(10));
    // The bare Date stays the language's constructor; the member of that name is reached only
    // through the prefix.
    EXPECT_EQ(f.Text("return new Date(2020, 0, 1).getFullYear() + ' ' + SysUtils.Date();"), "2020 member Date");
    EXPECT_EQ(f.Text("Title = 'global'; return Title;"), "global") << "a property is an accessor";
    EXPECT_EQ(utils.title, "global");
}

}  // namespace
}  // namespace zentaro::testing
