/*
 * Checks the text stream that scripts use to collect lines and to load or save them as files.
 * Write, Writeln and Text change the stream's Lines, which hold Windows-1250 text, and the file
 * functions convert between these and UTF-8 on disk. Relative names are resolved against the
 * fixture's files folder, and a stream without a FileName asks the fake chooser. The tests also
 * look at what a failed or finished save leaves behind in the folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "ObjectsFixture.h"
#include "model/common/Cp1250.h"
#include "scripting/objects/TTextStream.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

struct StreamFixture : ObjectsFixture {
    // The body runs after stream is built, although the member is declared below it, so the name
    // is bound to a complete object.
    StreamFixture() { Name("TextStream", stream); }
    TTextStream stream{ui, settings};
};

struct WriteCase {
    const char* script;
    const char* text;  // the stream's Text afterwards
};

// Write extends the last line, even one that Writeln made, so Writeln(7) and Write(8) give "78".
// Writeln starts a new line and splits its text at line breaks. An empty text adds no line, while
// a lone line break adds an empty one.
class TextStreamWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(TextStreamWrites, GiveTheLinesOfTheTextForm) {
    StreamFixture f;
    f.Value(std::string("var s = TextStream; ") + GetParam().script + "; return 0;");
    // Text ends each line with CR LF. This explains 'a\r' followed by Writeln('c'): the lone CR
    // and the line's own CR LF count as two breaks, which leaves an empty line between a and c.
    EXPECT_EQ(f.stream.GetText(), GetParam().text) << GetParam().script;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextStreamWrites,
    ::testing::Values(WriteCase{"s.Write('a'); s.Write('b'); s.Writeln('c')", "ab\r\nc\r\n"},
                      WriteCase{"s.Writeln('a'); s.Writeln('')", "a\r\n"},
                      WriteCase{"s.Writeln('a'); s.Writeln('b\\r\\nc')", "a\r\nb\r\nc\r\n"},
                      WriteCase{"s.Writeln('a'); s.Writeln('b\\n')", "a\r\nb\r\n"},
                      WriteCase{"s.Writeln('a'); s.Writeln('\\r\\n')", "a\r\n\r\n"}, WriteCase{"s.Write(5)", "5\r\n"},
                      WriteCase{"s.Writeln(7); s.Write(8)", "78\r\n"},
                      // A line break that Write put in the last line splits it at the next Writeln.
                      WriteCase{"s.Write('a\\nb'); s.Writeln('c')", "a\r\nb\r\nc\r\n"},
                      WriteCase{"s.Write('a\\r'); s.Writeln('c')", "a\r\n\r\nc\r\n"},
                      WriteCase{"s.Text = 'x\\ny\\r\\n'; s.Writeln('z')", "x\r\ny\r\nz\r\n"},
                      WriteCase{"s.Writeln('a'); s.Clear(1, 2); s.Write('b')", "b\r\n"}));

TEST(TextStream, TextDirectoryAndProperties) {
    StreamFixture f;
    EXPECT_EQ(f.Text("TextStream.Text = 'a\\r\\nb'; return TextStream.Text;"), "a\r\nb\r\n");
    EXPECT_EQ(f.stream.Lines, (StringList{"a", "b"}));
    // The folder part comes back with forward slashes and a closing slash, so a script can append
    // a file name directly. A name without a folder gives an empty text.
    EXPECT_EQ(f.Text("TextStream.FileName = 'C:\\\\out\\\\x.sql'; return TextStream.Directory;"), "C:/out/");
    EXPECT_EQ(f.Text("TextStream.FileName = '/tmp/a/x.sql'; return TextStream.Directory;"), "/tmp/a/");
    EXPECT_EQ(f.Text("TextStream.FileName = 'x.sql'; return TextStream.Directory;"), "");
    EXPECT_EQ(f.Text("TextStream.ForceDirectories = true; return String(TextStream.ForceDirectories);"), "true");
    EXPECT_EQ(f.Text("TextStream.SaveDialogDefaultExt = 'sql'; return TextStream.SaveDialogDefaultExt;"), "sql");
}

TEST(TextStream, LoadsUtf8WithAndWithoutMarkAndWindows1250AsTheSameLines) {
    StreamFixture f;
    // "žluť" in UTF-8 and in Windows-1250; the lines hold Windows-1250.
    WriteFile(f.Path("plain.txt"),
              "\xC5\xBE"
              "lu\xC5\xA5\r\nx\n");
    WriteFile(f.Path("marked.txt"),
              "\xEF\xBB\xBF\xC5\xBE"
              "lu\xC5\xA5\r\nx\n");
    // The byte 0x9E cannot begin a UTF-8 character, so this content is not valid UTF-8 and is read
    // as Windows-1250.
    WriteFile(f.Path("cp1250.txt"), "\x9Elu\x9D\r\nx\n");
    for (const char* name : {"plain.txt", "marked.txt", "cp1250.txt"}) {
        // Emptying the lines first makes sure that each comparison sees what this load brought in,
        // not the equal lines of the one before.
        f.stream.Lines.clear();
        f.Value(std::string("TextStream.LoadFromFile('") + name + "'); return 0;");
        EXPECT_EQ(f.stream.Lines, (StringList{"\x9Elu\x9D", "x"})) << name;
    }
    EXPECT_TRUE(f.stream.FileName.empty()) << "LoadFromFile leaves FileName";
}

TEST(TextStream, SavesUtf8WithCrLfInOneStep) {
    StreamFixture f;
    f.stream.Lines = {"\x9Elu\x9D", "b"};
    f.Value("TextStream.SaveToFile('out.txt'); return 0;");
    // The expected bytes begin with the text itself: files are saved without a UTF-8 mark.
    EXPECT_EQ(ReadFile(f.Path("out.txt")),
              "\xC5\xBE"
              "lu\xC5\xA5\r\nb\r\n");
    EXPECT_EQ(FolderNames(f.dir.Path()), std::vector<std::string>{"out.txt"}) << "no temporary file left";
}

// A text of many megabytes is written in parts as it is converted and handed to the disk on the
// way; the file holds what the whole text converted at once gives, across every part's end: lines
// of many lengths, one longer than a part, letters beyond ASCII and breaks inside lines.
TEST(TextStream, ALongTextIsSavedAsTheWholeTextConverted) {
    StreamFixture f;
    StringList lines;
    size_t size = 0;
    // Adds lines until the text passes 20 MiB, counting two extra bytes per line for CR LF.
    for (int i = 0; size < (20u << 20); ++i) {
        // Lengths run from 0 to 996 letters plus a two-byte letter in UTF-8 and the line number,
        // so the ends of the parts fall at many different places within lines.
        std::string line =
            std::string(static_cast<size_t>(i % 997), static_cast<char>('a' + i % 26)) + "\x9E" + std::to_string(i);
        if (i == 5000) {
            // Each of these letters takes two bytes in UTF-8, so this single line becomes
            // 5,000,000 bytes in the file.
            line = std::string(2500000, '\x8A');
        }
        size += line.size() + 2;
        lines.push_back(std::move(line));
    }
    f.stream.SaveToFile(f.Path("plain.txt"));  // empty: nothing but the file
    EXPECT_EQ(ReadFile(f.Path("plain.txt")), "");
    f.stream.Lines = lines;
    f.stream.SaveToFile(f.Path("plain.txt"));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, which are over 20 MB
    // each.
    EXPECT_TRUE(ReadFile(f.Path("plain.txt")) == cp1250::ToUtf8(JoinLines(lines)));

    lines[7000] += "\r\nbroken\rtwice\n";
    // SaveText writes the lines it is given. With the stream's own lines emptied, the file's
    // content can only come from the argument.
    f.stream.Lines.clear();
    f.stream.FileName = "broken.txt";
    f.stream.SaveText(lines);
    // Breaks inside a line are written as CR LF like those between lines. Joining, splitting and
    // joining again gives that same form to compare with.
    EXPECT_TRUE(ReadFile(f.Path("broken.txt")) == cp1250::ToUtf8(JoinLines(SplitLines(JoinLines(lines)))));
    EXPECT_EQ(FolderNames(f.dir.Path()), (std::vector<std::string>{"broken.txt", "plain.txt"}));
}

TEST(TextStream, FileErrorsNameTheFileAndLoseNothing) {
    StreamFixture f;
    f.stream.Lines = {"kept"};
    EXPECT_NE(f.Error("TextStream.LoadFromFile('missing.txt')").find(f.Path("missing.txt").string()),
              std::string::npos);
    EXPECT_EQ(f.stream.Lines, StringList{"kept"}) << "a failed load leaves the lines";

    // The target's name is held by a folder with content: the save fails and the folder stays.
    WriteFile(f.Path("taken") / "inside", "old");
    EXPECT_NE(f.Error("TextStream.SaveToFile('taken')").find("Unable to save file"), std::string::npos);
    EXPECT_EQ(ReadFile(f.Path("taken") / "inside"), "old");

    const fs::path readOnly = f.Path("readonly");
    WriteFile(readOnly / "x.txt", "old");
    // Without write permission on the folder no entry can be created or replaced in it, so the
    // save has to fail.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // An account such as root may write in spite of the permissions. The save would then succeed,
    // so the checks are skipped.
    if (::access(readOnly.c_str(), W_OK) != 0) {
        const std::string error = f.Error("TextStream.SaveToFile('readonly/x.txt')");
        EXPECT_NE(error.find((readOnly / "x.txt").string()), std::string::npos) << error;
        EXPECT_EQ(ReadFile(readOnly / "x.txt"), "old");
    }
    // Write permission must come back whether or not the checks ran, or the files in this folder
    // could not be removed at cleanup.
    fs::permissions(readOnly, fs::perms::owner_all);
}

TEST(TextStream, ForceDirectoriesCreatesTheFoldersElseTheMissingFolderIsNamed) {
    StreamFixture f;
    f.stream.Lines = {"a"};
    EXPECT_EQ(f.Error("TextStream.SaveToFile('new\\\\deep\\\\x.txt')"),
              "Unable to save file \"" + f.Path("new/deep/x.txt").string() + "\": the folder \"" +
                  f.Path("new/deep").string() + "\" does not exist");
    // The failed save must not leave part of the folder path behind.
    EXPECT_FALSE(fs::exists(f.Path("new")));
    EXPECT_EQ(f.Error("TextStream.ForceDirectories = true; TextStream.SaveToFile('new\\\\deep\\\\x.txt')"),
              "<no error>");
    EXPECT_EQ(ReadFile(f.Path("new/deep/x.txt")), "a\r\n");
}

TEST(TextStream, RelativeNamesLandInTheFilesFolderWhateverTheCurrentFolder) {
    StreamFixture f;
    TempFolder elsewhere;
    // The current folder belongs to the whole process. It is put back below, before elsewhere is
    // removed and before other tests run.
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere.Path());
    f.stream.Lines = {"a"};
    f.Value("TextStream.FileName = 'sub\\\\r.txt'; TextStream.ForceDirectories = true; TextStream.Save(); return 0;");
    fs::current_path(before);
    EXPECT_EQ(ReadFile(f.Path("sub/r.txt")), "a\r\n");
    EXPECT_TRUE(FolderNames(elsewhere.Path()).empty());
    EXPECT_TRUE(f.ui.requests.empty()) << "a FileName asks nothing";
}

TEST(TextStream, LoadAndSaveAskTheChooserWithoutAFileName) {
    StreamFixture f;
    WriteFile(f.Path("chosen.txt"), "from file\n");
    // The fake chooser answers with this path until it is changed. An empty path stands for a
    // chooser closed without a choice.
    f.ui.chosen = f.Path("chosen.txt");
    f.Value(
        "TextStream.OpenDialogFilter = 'SQL scripts|*.sql;*.ddl|All|*'; TextStream.OpenDialogDefaultExt = 'sql';"
        "TextStream.OpenDialogInitialDir = 'in'; TextStream.Load(); return 0;");
    ASSERT_EQ(f.ui.requests.size(), 1u);
    // The script's filter alternates names and patterns, divided by |. Each pair becomes "name
    // (patterns)", semicolons between patterns become blanks, and ;; divides the pairs.
    EXPECT_EQ(f.ui.requests[0].filter, "SQL scripts (*.sql *.ddl);;All (*)");
    EXPECT_EQ(f.ui.requests[0].defaultExt, "sql");
    EXPECT_EQ(f.ui.requests[0].initialDir, f.Path("in"));
    EXPECT_EQ(f.stream.Lines, StringList{"from file"});
    EXPECT_TRUE(f.stream.FileName.empty()) << "the chosen name is not kept";

    // A file chosen to save in becomes the stream's name: the script can tell where it wrote.
    f.ui.chosen = f.Path("saved.txt");
    EXPECT_EQ(f.Text("TextStream.Save(); return TextStream.FileName;"), f.Path("saved.txt").string());
    EXPECT_EQ(f.ui.requests.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(f.Path("saved.txt")));
    // Save kept the chosen name, and with a name the next calls would no longer ask the chooser.
    f.stream.FileName.clear();

    f.ui.chosen.clear();
    EXPECT_EQ(f.Error("TextStream.Load()"), "TextStream.Load \n\rFilename missing");
    EXPECT_EQ(f.Error("TextStream.SaveDialogFilter = 'Text|*.txt'; TextStream.Save()"),
              "TextStream.Save \n\rFilename missing");
    // Save uses its own SaveDialogFilter, not the OpenDialogFilter set earlier.
    EXPECT_EQ(f.ui.requests.back().filter, "Text (*.txt)");
    EXPECT_TRUE(f.stream.FileName.empty());
    EXPECT_EQ(f.stream.Lines, StringList{"from file"});
}

}  // namespace
}  // namespace zentaro::testing
