/*
 * Checks how the System object opens documents, starts programs and creates program objects by
 * name. Scripts call it, while the fake user interface records what would be opened or started, so
 * nothing really runs. ShellExecute takes one of two routes, visible in the opened and started
 * lists, and each test also looks at the list that must stay empty or at the error of its route.
 * Created objects live no longer than the System object that made them.
 */
#include <gtest/gtest.h>

#include "ObjectsFixture.h"
#include "scripting/host/ProgramObjects.h"
#include "scripting/objects/TSystemInterface.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

// The application object of the tests.
class TApplication : public TZNAO2 {
public:
    const char* ClassName() const override { return "TApplication"; }
    static const MemberTable& ClassMembers() {
        // The table is built once, on the first call, and linked to TZNAO's members, so scripts
        // find those as well as Answer.
        static const MemberTable table = MemberTable::Build<TApplication>(&TZNAO::ClassMembers(), [](auto& b) {
            b.AddFunction("Answer", {}, [](TApplication&, CallContext& ctx) { ctx.ReturnInt(42); });
        });
        return table;
    }
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
};

// The system member is built from objects and must be declared after it, which also means it is
// destroyed first.
struct SystemFixture : ObjectsFixture {
    SystemFixture() {
        objects.Register("Zentaro.Command2", [] { return std::make_unique<TApplication>(); });
        Name("System", system);
    }
    // Returns the error message of the call, or "<no error>". The arguments are pasted into quoted
    // script literals without escaping, so a backslash must be doubled for the script and a single
    // quote would end the literal.
    std::string Execute(const std::string& verb, const std::string& file, const std::string& parameters = "",
                        const std::string& directory = "") {
        return Error("System.ShellExecute('" + verb + "', '" + file + "', '" + parameters + "', '" + directory +
                     "', 1)");
    }
    ProgramObjects objects;
    TSystemInterface system{ui, objects, settings};
};

TEST(System, DocumentsUrlsAndFoldersOpenWithTheDesktop) {
    SystemFixture f;
    WriteFile(f.Path("my doc.txt"), "x");
    EXPECT_EQ(f.Execute("open", "my doc.txt"), "<no error>");
    EXPECT_EQ(f.Execute("", "http://example.org/a?b=c"), "<no error>");
    // After both levels of escaping the script passes out\sub, which is opened as out/sub below
    // the files folder.
    EXPECT_EQ(f.Execute("explore", "out\\\\sub"), "<no error>");
    EXPECT_EQ(f.ui.opened,
              (std::vector<std::string>{"file://" + f.Path("my%20doc.txt").string(), "http://example.org/a?b=c",
                                        "file://" + f.Path("out/sub").string()}));
    EXPECT_TRUE(f.ui.started.empty());
}

TEST(System, ProgramsStartFromAnArgumentList) {
    SystemFixture f;
    const fs::path exe = f.Path("tool");
    WriteFile(exe, "#!/bin/sh\n");
    // The execute permission is what makes this file a program. Without it and without parameters,
    // it would go to the desktop like a document.
    fs::permissions(exe, fs::perms::owner_all);
    EXPECT_EQ(f.Execute("open", "tool", "a b \"c d\"", "work"), "<no error>");
    EXPECT_EQ(f.Execute("", "tool"), "<no error>") << "an executable starts without parameters too";
    EXPECT_EQ(f.Execute("open", "notes.txt", "--x; rm -rf /"), "<no error>") << "parameters start the file";
    ASSERT_EQ(f.ui.started.size(), 3u);
    EXPECT_EQ(f.ui.started[0], (std::vector<std::string>{exe.string(), "a", "b", "c d"}));
    EXPECT_EQ(f.ui.started[1], std::vector<std::string>{exe.string()});
    EXPECT_EQ(f.ui.started[2], (std::vector<std::string>{"notes.txt", "--x;", "rm", "-rf", "/"}))
        << "no shell: the parameters are plain arguments, a bare name is left to the search path";
    // startFolder keeps only the latest start, here the one of notes.txt, which gave no folder.
    EXPECT_EQ(f.ui.startFolder, f.dir.Path()) << "no folder: the files folder";
    EXPECT_TRUE(f.ui.opened.empty());
}

TEST(System, FailuresAreTheScriptsErrors) {
    SystemFixture f;
    EXPECT_EQ(f.Execute("print", "x.txt"), "Verb print not supported");
    // From here on the fake fails. The message says "start" or "open" depending on the route, and
    // names the file as the script wrote it.
    f.ui.failure = "No such file or directory";
    EXPECT_EQ(f.Execute("open", "missing", "-a"), "Unable to start \"missing\": No such file or directory");
    EXPECT_EQ(f.Execute("open", "http://x"), "Unable to open \"http://x\": No such file or directory");
}

TEST(System, ProgramObjectsByNameBelongToTheSystemObject) {
    SystemFixture f;
    EXPECT_EQ(f.Value("var app = System.CreateOleObject('zentaro.command2'); return app.Answer();"),
              Variant::FromI4(42));
    EXPECT_EQ(f.Value("return System.GetActiveOleObject(' ZENTARO.Command2 ').Answer();"), Variant::FromI4(42));
    EXPECT_EQ(f.Error("System.CreateOleObject('Foo.Bar')"), "Class Foo.Bar is not available on this system.");
    // Without var, kept becomes a global, so a later run on the same fixture can still reach it.
    f.Value("kept = System.CreateOleObject('Zentaro.Command2'); return 0;");
    {
        TSystemInterface other(f.ui, f.objects, f.settings);
        f.Name("Other", other);
        f.Value("kept2 = Other.CreateOleObject('Zentaro.Command2'); return 0;");
    }
    EXPECT_EQ(f.Error("kept2.Answer()"), "Object no longer exists") << "it went with its System object";
    // This object came from the fixture's own System object, which is still alive, so the end of
    // the other one does not touch it.
    EXPECT_EQ(f.Value("return kept.Answer();"), Variant::FromI4(42));
}

// Blanks separate arguments except inside quotes, and quotes may begin in the middle of a word. A
// pair of quotes on its own is one empty argument. A doubled quote inside a quoted part stands for
// a quote character, so """hi""" opens, gives "hi" with its quotes, and closes.
TEST(System, SplitParametersAsAnArgumentList) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"  a   b ", {"a", "b"}},
        {"\"c d\" e", {"c d", "e"}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"\"", {""}},
        {"say \"\"\"hi\"\"\"", {"say", "\"hi\""}},
    };
    for (const auto& [text, argv] : cases) {
        EXPECT_EQ(SplitParameters(text), argv) << text;
    }
}

}  // namespace
}  // namespace zentaro::testing
