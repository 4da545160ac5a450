/*
 * Checks how a script file is handed to an editor. One function turns the setting into an action,
 * another turns an editor command and a file into an argument list. Nothing is started, as the
 * tests compare the lists only.
 */
#include <gtest/gtest.h>

#include "shell/logic/texteditor/OpenFileAction.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

using Kind = OpenFileAction::Kind;

TEST(OpenFileActionTest, TheSettingChoosesHowTheFileOpens) {
    EXPECT_EQ(DecideOpenFile(0, "kate", "/tmp/a.sql").kind, Kind::ViewInternally);
    EXPECT_EQ(DecideOpenFile(2, "kate", "/tmp/a.sql").kind, Kind::OpenAssociated);
    EXPECT_EQ(DecideOpenFile(3, "kate", "/tmp/a.sql").kind, Kind::Nothing);
    // Numbers outside the known choices, here 3 and -1, do nothing instead of falling back to some
    // editor.
    EXPECT_EQ(DecideOpenFile(-1, "kate", "/tmp/a.sql").kind, Kind::Nothing);
    // The setting asks for a program, but a blank command names none.
    EXPECT_EQ(DecideOpenFile(1, "  ", "/tmp/a.sql").kind, Kind::Nothing);

    const OpenFileAction run = DecideOpenFile(1, "kate", "/tmp/my scripts/a b.sql");
    EXPECT_EQ(run.kind, Kind::RunProgram);
    EXPECT_EQ(run.argv, (std::vector<std::string>{"kate", "/tmp/my scripts/a b.sql"}));
}

TEST(OpenFileActionTest, TheFileIsOneArgumentWhateverItHolds) {
    // The blanks, quotes and semicolons would split this name or end it if it were pasted into a
    // command line. It has to come out unchanged as the last argument.
    const std::string file = "/tmp/x\"; rm -rf ~; \".sql";
    EXPECT_EQ(ExternalEditorArgv("gvim -p", file), (std::vector<std::string>{"gvim", "-p", file}));
    // Quotes in the editor command hold a path with blanks together and are themselves dropped.
    EXPECT_EQ(ExternalEditorArgv("\"/opt/My Editor/ed\" --new", file),
              (std::vector<std::string>{"/opt/My Editor/ed", "--new", file}));
}

TEST(OpenFileActionTest, AnExistingProgramPathWithBlanksIsNotSplit) {
    TempFolder root;
    const std::string program = (root / "My Editor").string();
    // The file must exist, since that is what tells this path from a command with an argument
    // "Editor".
    WriteFile(program, "#!/bin/sh\n");
    EXPECT_EQ(ExternalEditorArgv(program, "a.sql"), (std::vector<std::string>{program, "a.sql"}));
}

}  // namespace
}  // namespace zentaro::testing
