/*
 * Tests the note editor, which works on a copy of the note. MayClose compares the copy with the
 * note and asks before changes are dropped, while Ok writes the copy back and marks the model as
 * modified if something differed.
 */
#include <gtest/gtest.h>

#include "editors/logic/EditorModelTest.h"
#include "editors/logic/note/NoteEditLogic.h"

namespace zentaro::testing {
namespace {

class NoteEdit : public EditorModelTest {
protected:
    // Building the note comes before the flag is cleared, so the tests start from an unmodified
    // model.
    NoteEdit() : note(p.build.Note("old")) { p.model.SetModified(false); }
    TFreetext& note;
};

TEST_F(NoteEdit, ChangesAskBeforeTheyAreDroppedFrameFlagsIncluded) {
    struct Case {
        const char* what;
        void (*change)(TFreetext&);
    };
    for (const Case& c : {Case{"text", [](TFreetext& n) { n.TEXT = {"new"}; }},
                          Case{"screen frame", [](TFreetext& n) { n.FrameOnMonitor = false; }},
                          Case{"print frame", [](TFreetext& n) { n.FrameOnPrinter = false; }}}) {
        Prompt().shown.clear();
        NoteEditLogic edit(p.model, note);
        c.change(edit.Working());
        // No keeps the editor open and Yes lets it close, so the question comes up twice in each
        // case.
        Prompt().answers = {PromptAnswer::No, PromptAnswer::Yes};
        EXPECT_FALSE(edit.MayClose()) << c.what;
        EXPECT_TRUE(edit.MayClose()) << c.what;
        EXPECT_EQ(Shown(), (std::vector<std::string>{"Discard all the changes ?", "Discard all the changes ?"}));
    }
    // The three cases share this note, and agreeing to discard leaves it untouched.
    EXPECT_EQ(note.TEXT, StringList{"old"});
    EXPECT_TRUE(note.FrameOnMonitor);
    EXPECT_TRUE(note.FrameOnPrinter);
    EXPECT_FALSE(p.model.IsModified());
}

TEST_F(NoteEdit, UnchangedCloseAsksNothingAndOkWritesBackAndMarksModifiedWhenChanged) {
    NoteEditLogic unchanged(p.model, note);
    EXPECT_TRUE(unchanged.MayClose());
    EXPECT_TRUE(Shown().empty());

    NoteEditLogic same(p.model, note);
    same.Ok();
    EXPECT_FALSE(same.Changed());
    EXPECT_FALSE(p.model.IsModified());

    NoteEditLogic edit(p.model, note);
    edit.Working().TEXT = {"a", "b"};
    edit.Working().FrameOnPrinter = false;
    edit.Ok();
    // After Ok nothing is left to lose, so no answer is needed, yet Changed still tells the caller
    // that the note was altered.
    EXPECT_TRUE(edit.MayClose());
    EXPECT_EQ(note.TEXT, (StringList{"a", "b"}));
    EXPECT_FALSE(note.FrameOnPrinter);
    EXPECT_TRUE(edit.Changed());
    EXPECT_TRUE(p.model.IsModified());
}

}  // namespace
}  // namespace zentaro::testing
