/*
 * Checks the editor for a model's texts: scripts, entity texts, triggers, procedures, views and
 * typed text objects. A tree of nodes is built from the model, one node is selected, and a change
 * notice makes its edit pending; the edit is then stored, dropped or kept before the selection may
 * move. The window is replaced by callbacks that supply its fields, a name, a beep and the time,
 * and by a prompt with prepared answers. The tree does not follow changes made directly in the
 * model, so tests build it again after those.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "editors/logic/EditorModelTest.h"
#include "editors/logic/textobjects/TextObjectEditor.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/definitions/ttyp_sady.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

using Kind = TextObjectNode::Kind;

// Type codes, not positions: the types are the first and second of their list, so a mix-up of code
// and index would show.
constexpr int32_t kSequenceType = 3;
constexpr int32_t kPackageType = 5;

// Entities Zeta (two triggers), alpha (none) and Beta (a procedure bound to it), a view, a
// trigger bound to no entity, two text-object types with a sequence of the first.
class TextObjects : public EditorModelTest {
protected:
    // The references are bound in the order the members are declared. `beta` has to come before
    // `procedure`, which takes its ID, and the model they live in belongs to the base class and is
    // ready by then. Clearing the modified flag comes last so that the setup does not count as a
    // change.
    TextObjects()
        : zeta(p.build.Entity("Zeta")),
          alpha(p.build.Entity("alpha")),
          beta(p.build.Entity("Beta")),
          zetaFirst(p.build.Trigger(zeta, "zt1", "BEGIN END")),
          zetaSecond(p.build.Trigger(zeta, "zt2", " ")),
          procedure(CodeObject(TTrigger::kProcedure, "proc", beta.ID, "SELECT 1")),
          view(CodeObject(TTrigger::kView, "v", 0, "")),
          unbound(CodeObject(TTrigger::kTrigger, "loose", 0, "x")) {
        zetaSecond.ENABLED = false;
        zeta.USERTRIGGER = {"GRANT ALL"};
        AddType(kSequenceType, "Sequences", "SEQ_%d");
        AddType(kPackageType, "Packages", "PKG%d");
        sequence = p.model.TextObjects.AddNew();
        sequence->NAME = "s1";
        sequence->TYPE = kSequenceType;
        sequence->SOURCE = {"CREATE SEQUENCE s1"};
        p.model.SCRIPTBEFORE = {"-- before"};
        p.model.SetModified(false);
    }

    // An entityId of 0 binds the object to no entity. The object goes straight into the model, so
    // an editor that already exists shows it only after its tree is built again.
    TTrigger& CodeObject(uint8_t type, const std::string& name, int32_t entityId, const std::string& source) {
        TTrigger& object = *p.model.Triggers.AddNew();
        object.TYPE = type;
        object.NAME = name;
        object.ENTITYID = entityId;
        object.SOURCE = SplitLines(source);
        return object;
    }
    void AddType(int32_t code, const std::string& name, const std::string& defaultName) {
        TTextObjectType& type = *p.definition.TextObjectTypes.AddNew();
        type.TEXTOBJECTTYPE = code;
        type.NAME = name;
        type.DEFAULTNAME = defaultName;
    }
    static std::vector<std::string> Captions(const std::vector<std::unique_ptr<TextObjectNode>>& nodes) {
        std::vector<std::string> captions;
        for (const auto& node : nodes) {
            captions.push_back(node->caption);
        }
        return captions;
    }
    // An id of 0 asks for the root of the kind. The fields callback is empty, so nothing may be
    // pending here. A failed ASSERT leaves only this helper, and the calling test goes on with its
    // old selection.
    void SelectNode(TextObjectEditor& editor, Kind kind, int32_t id = 0) {
        TextObjectNode* node = id == 0 ? editor.Tree().Root(kind) : editor.Tree().Find(kind, id);
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(editor.Select(node, {}));
    }
    // The order in the model's list, which is what moving an object changes, as opposed to the
    // order shown in the tree.
    std::vector<int32_t> TriggerIds() const {
        std::vector<int32_t> ids;
        for (int i = 0; i < p.model.Triggers.Count(); ++i) {
            ids.push_back(p.model.Triggers.GetItem(i)->ID);
        }
        return ids;
    }

    // The editor's beep callback captures the fixture and counts here, so a test that makes
    // several editors resets it itself.
    int beeps = 0;
    // The short time is the minute of the day.
    TextObjectEditor Editor() {
        // The fraction of the day times 1440 gives the minute: .5 becomes "minute 720". The small
        // addition keeps floor from losing a minute when the product lands just under a whole
        // number.
        return TextObjectEditor(
            p.model, [this] { ++beeps; },
            [](double now) { return Format("minute %.0f", std::floor((now - std::floor(now)) * 1440 + 1e-9)); });
    }

    // References into the model's lists. Deleting such an object leaves its member dangling, so a
    // test that needs the ID afterwards copies it first.
    TEntita& zeta;
    TEntita& alpha;
    TEntita& beta;
    TTrigger& zetaFirst;
    TTrigger& zetaSecond;
    TTrigger& procedure;
    TTrigger& view;
    TTrigger& unbound;
    TTextObject* sequence = nullptr;
};

TEST_F(TextObjects, TreeShowsEveryTextInItsGroup) {
    TextObjectEditor editor = Editor();
    const TextObjectTree& tree = editor.Tree();
    EXPECT_EQ(Captions(tree.Roots()),
              (std::vector<std::string>{"Others", "User triggers", "Procedures", "Views", "Triggers", "Sequences",
                                        "Packages", "Before", "After"}));
    // The selection starts on the user triggers, although "Others" is the first root.
    EXPECT_EQ(editor.Selected(), tree.Root(Kind::UserTriggers));

    // Entities sorted by name without regard to case; one without triggers is listed all the same.
    const TextObjectNode& users = *tree.Root(Kind::UserTriggers);
    EXPECT_EQ(Captions(users.children), (std::vector<std::string>{"alpha", "Beta", "Zeta"}));
    EXPECT_EQ(Captions(tree.Root(Kind::Others)->children), (std::vector<std::string>{"alpha", "Beta", "Zeta"}));
    EXPECT_TRUE(users.children[0]->children.empty());
    EXPECT_TRUE(users.children[1]->children.empty()) << "the procedure bound to Beta is no trigger";
    EXPECT_EQ(Captions(users.children[2]->children), (std::vector<std::string>{"zt1", "zt2"}));
    EXPECT_EQ(Captions(tree.Root(Kind::Procedures)->children), std::vector<std::string>{"proc"});
    EXPECT_EQ(Captions(tree.Root(Kind::Views)->children), std::vector<std::string>{"v"});
    EXPECT_EQ(Captions(tree.Root(Kind::Triggers)->children), std::vector<std::string>{"loose"});
    // The node of a type has the type's code as its id, which is also what an object's TYPE holds.
    EXPECT_EQ(tree.Find(Kind::TextObject, sequence->ID)->parent->id, kSequenceType);

    struct IconCase {
        const TextObjectNode* node;
        int icon;
    };
    // The icon combines two facts: 1 is text and enabled, 4 blank and enabled, 5 blank and
    // disabled. A single space, as in zt2, counts as blank. Entity texts and the two scripts have
    // no enabled state and show the enabled icons.
    const IconCase icons[] = {
        {tree.Find(Kind::CodeObject, zetaFirst.ID), 1},   // text, enabled
        {tree.Find(Kind::CodeObject, view.ID), 4},        // blank, enabled
        {tree.Find(Kind::CodeObject, zetaSecond.ID), 5},  // blank, disabled
        {tree.Find(Kind::EntityText, zeta.ID), 1},
        {tree.Find(Kind::EntityText, alpha.ID), 4},
        {tree.Find(Kind::Entity, zeta.ID), kEntityIcon},
        {tree.Root(Kind::TextObjectType), kGroupIcon},
        {tree.Root(Kind::Before), 1},
        {tree.Root(Kind::After), 4},
    };
    for (const IconCase& c : icons) {
        ASSERT_NE(c.node, nullptr);
        EXPECT_EQ(c.node->icon, c.icon) << c.node->caption;
    }
    // Text that is disabled gives 2, the one combination no node of the table has.
    procedure.ENABLED = false;
    EXPECT_EQ(TextIcon(procedure.SOURCE, procedure.ENABLED), 2);

    // Without a trigger bound to no entity there is no "Triggers" group.
    p.model.Triggers.DeleteById(unbound.ID);
    // The tree keeps its old nodes until it is built again, also after a deletion in the model.
    editor.Tree().Build(p.model);
    EXPECT_EQ(editor.Tree().Root(Kind::Triggers), nullptr);
    EXPECT_EQ(editor.Tree().Roots().size(), 8u);
}

TEST_F(TextObjects, PendingEditHoldsTheSelection) {
    struct Case {
        const char* name;
        bool quickEdit;
        bool loading;
        bool pending;
        bool moves;
        int beeps;
        bool stored;
    };
    // A pending edit without quick edit refuses the move and beeps once. With quick edit it is
    // stored and the selection moves. While a Loading exists the move is refused silently and
    // nothing is stored, even though quick edit is on.
    const Case cases[] = {
        {"idle", false, false, false, true, 0, false},
        {"pending without quick edit", false, false, true, false, 1, false},
        {"pending with quick edit", true, false, true, true, 0, true},
        {"loading", true, true, true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model is shared by the cases, and the one with quick edit overwrites this text.
        zetaFirst.SOURCE = {"BEGIN END"};
        beeps = 0;
        TextObjectEditor editor = Editor();
        editor.quickEdit = c.quickEdit;
        SelectNode(editor, Kind::CodeObject, zetaFirst.ID);
        if (c.pending) {
            editor.FieldChanged();
        }
        int asked = 0;
        // Stands for the window's fields. The counter shows that they are fetched once when an
        // edit is stored and not at all otherwise.
        const auto current = [&asked] {
            ++asked;
            return TextNodeFields{{"typed"}, true, "zt1"};
        };
        TextObjectNode* target = editor.Tree().Root(Kind::Views);
        {
            // The optional stays empty unless the case wants loading. The block ends the Loading
            // right after Select, so the checks below run in the editor's normal state.
            std::optional<TextObjectEditor::Loading> loading;
            if (c.loading) {
                loading.emplace(editor);
                editor.FieldChanged();
            }
            EXPECT_EQ(editor.Select(target, current), c.moves);
        }
        EXPECT_EQ(editor.Selected() == target, c.moves);
        EXPECT_EQ(beeps, c.beeps);
        EXPECT_EQ(asked, c.stored ? 1 : 0);
        EXPECT_EQ(zetaFirst.SOURCE, c.stored ? StringList{"typed"} : StringList{"BEGIN END"});
        // Collapsing could take the selected node out of sight, so it is tied to having no pending
        // edit.
        EXPECT_EQ(editor.MayCollapse(), !editor.Modified());
    }
}

// Choosing another node with an edit pending asks: Yes stores it, No drops it (the caption comes
// back), Cancel stays with the edit; the question names the node that holds it.
TEST_F(TextObjects, LeavingAPendingEditAsksToStoreDropOrStay) {
    struct Case {
        const char* name;
        bool pending;
        PromptAnswer answer;
        bool settled;
        StringList source;
        const char* caption;
    };
    // `settled` tells the caller whether it may go on. Storing takes over text and caption, and
    // dropping brings both back from the model. Staying leaves the typed caption in the tree while
    // the model's text is still the old one.
    const Case cases[] = {
        {"nothing pending", false, PromptAnswer::Yes, true, {"BEGIN END"}, "zt1"},
        {"store", true, PromptAnswer::Yes, true, {"typed"}, "renamed"},
        {"drop", true, PromptAnswer::No, true, {"BEGIN END"}, "zt1"},
        {"stay", true, PromptAnswer::Cancel, false, {"BEGIN END"}, "renamed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zetaFirst.SOURCE = {"BEGIN END"};
        zetaFirst.NAME = "zt1";
        Prompt().answers = {c.answer};
        // Boxes add up over the cases, so each one counts from here. The first case has Yes
        // waiting and must still show no question.
        const size_t shown = Shown().size();
        TextObjectEditor editor = Editor();
        SelectNode(editor, Kind::CodeObject, zetaFirst.ID);
        TextObjectNode& node = *editor.Selected();
        if (c.pending) {
            // Changes the node alone, as editing in place does. The model's NAME is still "zt1",
            // and that is what No restores.
            node.caption = "renamed";
            editor.FieldChanged();
        }
        const bool settled = editor.SettlePending(Prompt(), [] { return TextNodeFields{{"typed"}, true, "renamed"}; });
        EXPECT_EQ(settled, c.settled);
        EXPECT_EQ(editor.Modified(), !c.settled);
        EXPECT_EQ(editor.MaySelectOther(), c.settled);
        EXPECT_EQ(zetaFirst.SOURCE, c.source);
        EXPECT_EQ(node.caption, c.caption);
        ASSERT_EQ(Shown().size(), shown + (c.pending ? 1 : 0));
        if (c.pending) {
            EXPECT_NE(Shown().back().find("\"renamed\" was changed"), std::string::npos) << Shown().back();
        }
    }
}

// A caption edited in place stays in the window until it is stored: the question names the object
// as the window shows it.
TEST_F(TextObjects, TheQuestionNamesTheObjectByTheCaptionTheWindowHolds) {
    zetaFirst.SOURCE = {"BEGIN END"};
    zetaFirst.NAME = "zt1";
    TextObjectEditor editor = Editor();
    SelectNode(editor, Kind::CodeObject, zetaFirst.ID);
    // The node still says "zt1" here; the new name exists only in the fields the callback returns.
    // The editor therefore has to fetch them before it puts the question, not just when it stores.
    editor.FieldChanged();
    Prompt().answers = {PromptAnswer::Yes};
    EXPECT_TRUE(editor.SettlePending(Prompt(), [] { return TextNodeFields{{"BEGIN END"}, true, "renamed"}; }));
    EXPECT_NE(Shown().back().find("\"renamed\" was changed"), std::string::npos) << Shown().back();
    EXPECT_EQ(zetaFirst.NAME, "renamed");
}

// "Save" proposes the object's name as the window shows it, a rename in place not yet stored too.
TEST_F(TextObjects, SaveProposesTheFileNameByTheCaptionTheWindowShows) {
    zetaFirst.NAME = "zt1";
    TextObjectEditor editor = Editor();
    SelectNode(editor, Kind::CodeObject, zetaFirst.ID);
    // The name comes from the caption passed in and not from the model, which keeps "zt1"
    // throughout.
    EXPECT_EQ(editor.SaveFileName("zt1"), "zt1.sql");
    editor.FieldChanged();
    EXPECT_EQ(editor.SaveFileName("renamed"), "renamed.sql");
    EXPECT_EQ(zetaFirst.NAME, "zt1");
    // A name a file cannot take as it stands stays one file's name in the dialog's folder.
    EXPECT_EQ(editor.SaveFileName("in/out"), "in_out.sql");
    // The explicit length of 4 keeps the zero byte inside the string; without it the text would
    // end after "a". The zero and the slash each become an underscore.
    EXPECT_EQ(editor.SaveFileName(std::string("a\0b/", 4)), "a_b_.sql");
}

TEST_F(TextObjects, CaptionsAreEditableOnlyOnSelectedObjects) {
    TextObjectEditor editor = Editor();
    const TextObjectTree& tree = editor.Tree();
    EXPECT_FALSE(editor.Editable()) << "a group";
    // A group has no text to store, so a change notice on it must not leave an edit pending; such
    // an edit would block the selection for good reason of nothing.
    editor.FieldChanged();
    EXPECT_FALSE(editor.Modified());
    struct Case {
        TextObjectNode* node;
        bool editable;
        bool caption;
    };
    // Two separate rights. Objects with a name of their own allow both; an entity's text and the
    // scripts can be edited but have fixed captions; entities and type groups allow neither.
    const Case cases[] = {
        {tree.Find(Kind::CodeObject, procedure.ID), true, true},
        {tree.Find(Kind::TextObject, sequence->ID), true, true},
        {tree.Find(Kind::EntityText, zeta.ID), true, false},
        {tree.Root(Kind::Before), true, false},
        {tree.Find(Kind::Entity, zeta.ID), false, false},
        {tree.Root(Kind::TextObjectType), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node->caption);
        ASSERT_TRUE(editor.Select(c.node, {}));
        EXPECT_EQ(editor.Editable(), c.editable);
        EXPECT_EQ(editor.Show().editable, c.editable);
        EXPECT_EQ(editor.MayEditCaption(*c.node), c.caption);
    }
    // A view's caption can be edited in principle, but the selection stands on the type group
    // after the loop.
    EXPECT_FALSE(editor.MayEditCaption(*tree.Find(Kind::CodeObject, view.ID))) << "not the selected node";
}

TEST_F(TextObjects, StoreWritesTheNodesFieldAndCancelRestoresTheCaption) {
    TextObjectEditor editor = Editor();
    struct Case {
        Kind kind;
        int32_t id;
        std::function<StringList()> stored;
    };
    // The fields are read through functions because the table is built before anything is stored;
    // copies taken here would still hold the old texts.
    const Case cases[] = {
        {Kind::Before, 0, [this] { return p.model.SCRIPTBEFORE; }},
        {Kind::After, 0, [this] { return p.model.SCRIPTAFTER; }},
        {Kind::EntityText, alpha.ID, [this] { return alpha.USERTRIGGER; }},
        {Kind::CodeObject, view.ID, [this] { return view.SOURCE; }},
        {Kind::TextObject, sequence->ID, [this] { return sequence->SOURCE; }},
    };
    for (const Case& c : cases) {
        p.model.SetModified(false);
        SelectNode(editor, c.kind, c.id);
        editor.FieldChanged();
        // Each node gets the same enabled state and name, but only objects have a place for them.
        // Their icon becomes 2, text and disabled, while the scripts and the entity's text show 1.
        editor.Store({{"stored"}, false, "renamed"});
        EXPECT_EQ(c.stored(), StringList{"stored"});
        EXPECT_TRUE(p.model.IsModified());
        EXPECT_FALSE(editor.Modified());
        EXPECT_EQ(editor.Selected()->icon, editor.Selected()->IsObject() ? 2 : 1) << editor.Selected()->caption;
    }
    EXPECT_FALSE(view.ENABLED);
    EXPECT_EQ(view.NAME, "renamed");
    EXPECT_EQ(sequence->NAME, "renamed");
    EXPECT_EQ(editor.Tree().Find(Kind::TextObject, sequence->ID)->caption, "renamed");

    // A caption edited in place and then cancelled: the node shows the model's name again.
    SelectNode(editor, Kind::CodeObject, procedure.ID);
    editor.FieldChanged();
    // No keeps the edit pending, so the second Cancel has to ask again; Yes then drops it.
    Prompt().answers = {PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_FALSE(editor.Cancel(Prompt()));
    EXPECT_TRUE(editor.Modified());
    // Typed between the two calls. The caption must come back from the model's NAME, "proc", which
    // this edit never reached.
    editor.Selected()->caption = "typed in place";
    EXPECT_TRUE(editor.Cancel(Prompt()));
    EXPECT_FALSE(editor.Modified());
    EXPECT_EQ(editor.Selected()->caption, "proc");
    EXPECT_EQ(editor.Show().text, StringList{"SELECT 1"});
    EXPECT_EQ(Shown(), (std::vector<std::string>(2, kTextObjectAbortQuestion)));
}

TEST_F(TextObjects, AdditionsStartFromThePatterns) {
    TCustom_Typ_Sady& patterns = p.global.Customisation(kTestDatabaseId);
    // The placeholders are written in differing case because case must not matter when they are
    // replaced.
    patterns.DEFAULTTRIGGER = {"CREATE TRIGGER %tmpltriggername% ON %TMPLTABLENAME%", "-- %TmplNow%"};
    patterns.DEFAULTSTOREDPROCEDURE = {"CREATE PROCEDURE [%TmplProcedureName%]", "-- %TmplDate% %tmpltime%"};
    // Only %TmplViewName% is filled in when the view is added. %VIEWNAME% has to stay in the text
    // as it is, which the expected source further down shows.
    patterns.DEFAULTVIEW = {"CREATE VIEW %TmplViewName% -- %VIEWNAME%"};
    // Differs from the entity's name, Zeta, so the expected "ON T_ZETA" proves which of the two
    // the pattern takes.
    zeta.TABLENAME = "T_ZETA";
    TextObjectEditor editor = Editor();
    int asked = 0;
    std::optional<std::string> answer;
    // `answer` is captured by reference, so each assignment below changes the next reply. An
    // optional without a value stands for Cancel.
    const auto askName = [&] {
        ++asked;
        return answer;
    };

    // Without "Enter name": the default name, the name placeholder emptied, the time from the clock.
    SelectNode(editor, Kind::Procedures);
    TextObjectNode* added = editor.Add(askName);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(asked, 0);
    const TTrigger& newProcedure = *p.model.Triggers.FindById(added->id);
    EXPECT_EQ(newProcedure.NAME, "Procedure1");
    EXPECT_EQ(newProcedure.TYPE, TTrigger::kProcedure);
    // The day and the minute come from the replaced clock; in the trigger pattern further down
    // %TmplNow% gives both, joined by a blank. The brackets are empty although NAME is
    // "Procedure1".
    EXPECT_EQ(newProcedure.SOURCE, (StringList{"CREATE PROCEDURE []", "-- day 45000 minute 720"}));
    EXPECT_EQ(added->caption, newProcedure.NAME);
    EXPECT_EQ(added->parent, editor.Tree().Root(Kind::Procedures));
    EXPECT_EQ(editor.Selected(), added);
    EXPECT_TRUE(p.model.IsModified());
    EXPECT_FALSE(editor.Modified()) << "an addition is no pending edit";

    // With "Enter name": the name in NAME, the caption and the pattern, kept whole however long.
    editor.enterName = true;
    const std::string longName(300, 'n');
    answer = longName;
    SelectNode(editor, Kind::Entity, zeta.ID);
    added = editor.Add(askName);
    ASSERT_NE(added, nullptr);
    const TTrigger& newTrigger = *p.model.Triggers.FindById(added->id);
    EXPECT_EQ(newTrigger.NAME, longName);
    EXPECT_EQ(newTrigger.ENTITYID, zeta.ID);
    // The name of 300 characters goes through the pattern uncut, next to the table name and the
    // time.
    EXPECT_EQ(newTrigger.SOURCE, (StringList{"CREATE TRIGGER " + longName + " ON T_ZETA", "-- day 45000 minute 720"}));
    EXPECT_EQ(added->parent, editor.Tree().Find(Kind::Entity, zeta.ID));

    answer = "v_new";
    SelectNode(editor, Kind::Views);
    added = editor.Add(askName);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(p.model.Triggers.FindById(added->id)->SOURCE, StringList{"CREATE VIEW v_new -- %VIEWNAME%"});

    answer = "t_new";
    SelectNode(editor, Kind::Triggers);
    added = editor.Add(askName);
    ASSERT_NE(added, nullptr);
    // A trigger added on the group, and not on an entity's node, is bound to no entity.
    EXPECT_EQ(p.model.Triggers.FindById(added->id)->ENTITYID, 0);

    // Text objects take the type's default name, which is no format.
    editor.enterName = false;
    TTextObjectType& packages = *p.definition.TextObjectTypes.GetItem(1);
    // Only %d is replaced, by the number, so "PKG%s%d" gives "PKG%s1". Used as a real format, %s
    // would read an argument nobody passed.
    packages.DEFAULTNAME = "PKG%s%d";
    SelectNode(editor, Kind::TextObjectType, kPackageType);
    added = editor.Add(askName);
    ASSERT_NE(added, nullptr);
    const TTextObject& newObject = *p.model.TextObjects.FindById(added->id);
    EXPECT_EQ(newObject.NAME, "PKG%s1");
    EXPECT_EQ(newObject.TYPE, kPackageType);
    EXPECT_TRUE(newObject.SOURCE.empty());
    EXPECT_EQ(added->icon, 4);

    // A blank answer or Cancel adds nothing.
    editor.enterName = true;
    // Counted before the refused additions, so an object made first and left behind would be
    // noticed.
    const int triggers = p.model.Triggers.Count();
    for (const std::optional<std::string>& blank : {std::optional<std::string>(" "), std::optional<std::string>()}) {
        answer = blank;
        SelectNode(editor, Kind::Procedures);
        EXPECT_EQ(editor.Add(askName), nullptr);
        EXPECT_EQ(editor.Selected(), editor.Tree().Root(Kind::Procedures));
    }
    EXPECT_EQ(p.model.Triggers.Count(), triggers);
}

// A new object's default name is numbered by its own kind: the lowest number whose name is free (no
// code object, or no text object, holds it in any letter case), however many objects other kinds have.
TEST_F(TextObjects, NewObjectsTakeTheLowestFreeNameOfTheirKind) {
    // Names that get in the way: a procedure in other letters, a view with a trigger's default
    // name, and below a text object of another type that holds the next sequence name. Each must
    // block its number.
    CodeObject(TTrigger::kProcedure, "PROCEDURE2", 0, "");
    CodeObject(TTrigger::kView, "Trigger1", 0, "");
    TTextObject& taken = *p.model.TextObjects.AddNew();
    taken.NAME = "SEQ_1";
    taken.TYPE = kSequenceType;
    TTextObject& otherKind = *p.model.TextObjects.AddNew();
    otherKind.NAME = "SEQ_2";
    otherKind.TYPE = kPackageType;
    TextObjectEditor editor = Editor();
    editor.Tree().Build(p.model);
    const auto add = [&](Kind kind, int32_t id = 0) -> std::string {
        SelectNode(editor, kind, id);
        // "Enter name" is off in this test, so the empty callback is not called.
        const TextObjectNode* added = editor.Add({});
        return added != nullptr ? added->caption : std::string("(none)");
    };

    struct Step {
        Kind kind;
        int32_t id;
        const char* name;
    };
    // The steps build on each other, so their order counts. PROCEDURE2 blocks 2, which makes the
    // second procedure number 3. The view named Trigger1 pushes the first trigger to 2, and the
    // entity's trigger continues with 3. SEQ_1 and SEQ_2 are both held, which leaves SEQ_3.
    const Step steps[] = {
        {Kind::Procedures, 0, "Procedure1"},
        {Kind::Procedures, 0, "Procedure3"},
        {Kind::Views, 0, "View1"},
        {Kind::Views, 0, "View2"},
        {Kind::Triggers, 0, "Trigger2"},
        {Kind::Entity, zeta.ID, "Trigger3"},
        {Kind::TextObjectType, kSequenceType, "SEQ_3"},
        {Kind::TextObjectType, kPackageType, "PKG1"},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(add(step.kind, step.id), step.name);
    }

    // A name freed by a delete is taken again.
    const TTrigger* first = nullptr;
    // Stays null when no object has the name, which the assertion below catches before the ID is
    // read.
    for (const TTrigger* code : p.model.Triggers.Items()) {
        first = code->NAME == "Procedure1" ? code : first;
    }
    ASSERT_NE(first, nullptr);
    SelectNode(editor, Kind::CodeObject, first->ID);
    Prompt().answers = {PromptAnswer::Yes};
    ASSERT_TRUE(editor.Delete(Prompt()));
    EXPECT_EQ(add(Kind::Procedures), "Procedure1");
    // 1 was just taken again and 2 and 3 are still held, so the next free number is 4.
    EXPECT_EQ(add(Kind::Procedures), "Procedure4");
}

TEST_F(TextObjects, DeleteRenameAndMovesMarkTheModel) {
    // Refers to the trigger by object type and ID. It has to go when the trigger is deleted, or it
    // would name an object that no longer exists.
    TUserPermiss& permission = *p.model.UserPermiss.AddNew();
    permission.OBJECTTYPE = TUserPermiss::kObjectTrigger;
    permission.OBJECTID = zetaFirst.ID;
    TextObjectEditor editor = Editor();
    // Copied because zetaFirst dangles once the delete succeeds.
    const int32_t deletedId = zetaFirst.ID;
    SelectNode(editor, Kind::CodeObject, deletedId);
    // Cancel comes first: the trigger must still be there and the model unmarked before the second
    // attempt deletes it.
    Prompt().answers = {PromptAnswer::Cancel, PromptAnswer::Yes};
    EXPECT_FALSE(editor.Delete(Prompt()));
    EXPECT_NE(p.model.Triggers.FindById(deletedId), nullptr);
    EXPECT_FALSE(p.model.IsModified());
    EXPECT_TRUE(editor.Delete(Prompt()));
    EXPECT_EQ(Shown().back(), "Are you sure you want to delete zt1 ?");
    EXPECT_EQ(p.model.Triggers.FindById(deletedId), nullptr);
    EXPECT_EQ(p.model.UserPermiss.Count(), 0);
    EXPECT_EQ(editor.Tree().Find(Kind::CodeObject, deletedId), nullptr);
    // The selection goes up to the entity, although another trigger of the same entity is still
    // listed.
    EXPECT_EQ(editor.Selected(), editor.Tree().Find(Kind::Entity, zeta.ID));
    EXPECT_TRUE(p.model.IsModified());

    p.model.SetModified(false);
    SelectNode(editor, Kind::TextObject, sequence->ID);
    // A blank name is refused and leaves the old one, so the next call starts from "s1".
    EXPECT_FALSE(editor.Rename(" "));
    EXPECT_TRUE(editor.Rename("seq_main"));
    EXPECT_EQ(sequence->NAME, "seq_main");
    EXPECT_EQ(editor.Selected()->caption, "seq_main");
    EXPECT_TRUE(p.model.IsModified());

    // Procedures p1, p2 after the others: moving within the group exchanges exactly those two.
    TTrigger& second = CodeObject(TTrigger::kProcedure, "p2", 0, "");
    TTrigger& third = CodeObject(TTrigger::kProcedure, "p3", 0, "");
    editor.Tree().Build(p.model);
    p.model.SetModified(false);
    SelectNode(editor, Kind::CodeObject, third.ID);
    // A move that is not possible returns false and must not mark the model as modified.
    EXPECT_FALSE(editor.MoveDown()) << "the last of its group";
    EXPECT_FALSE(p.model.IsModified());
    const std::vector<int32_t> before = TriggerIds();
    SelectNode(editor, Kind::CodeObject, second.ID);
    EXPECT_TRUE(editor.MoveDown());
    EXPECT_TRUE(p.model.IsModified());
    std::vector<int32_t> expected = before;
    // p2 and p3 were added last, so they are the final two of the whole list as well as of their
    // group. Swapping just those two IDs gives the expected order.
    std::swap(expected[expected.size() - 1], expected[expected.size() - 2]);
    EXPECT_EQ(TriggerIds(), expected);
    EXPECT_EQ(Captions(editor.Tree().Root(Kind::Procedures)->children), (std::vector<std::string>{"proc", "p3", "p2"}));
    SelectNode(editor, Kind::CodeObject, procedure.ID);
    // "proc" is the first procedure, although zt2 stands before it in the model's list. The group
    // sets the limit, not the list, so there is nothing to move past.
    EXPECT_FALSE(editor.MoveUp());

    TempFolder folder;
    // The order has to survive a save and a load, since the moved IDs are compared with those of a
    // second model read from the file.
    ASSERT_TRUE(SaveModelToFile(p.model, folder / "order.zmd"));
    TProjekt reloaded(p.global);
    ASSERT_TRUE(LoadModelFile(reloaded, folder / "order.zmd"));
    std::vector<int32_t> reloadedIds;
    for (int i = 0; i < reloaded.Triggers.Count(); ++i) {
        reloadedIds.push_back(reloaded.Triggers.GetItem(i)->ID);
    }
    EXPECT_EQ(reloadedIds, expected);
}

TEST_F(TextObjects, ExpandedNodesComeBackWhileTheModelIsOpen) {
    {
        // The block destroys this editor before the second one is made, so the expanded state can
        // reach it only through the model.
        TextObjectEditor editor = Editor();
        // The callback plays the window's tree and says which nodes are open. It is asked for kind
        // and caption or id together, so the entity's text node named Zeta does not count.
        editor.SaveExpandedState([](const TextObjectNode& node) {
            return node.kind == Kind::Procedures || node.kind == Kind::Triggers ||
                   (node.kind == Kind::Entity && node.caption == "Zeta") ||
                   (node.kind == Kind::TextObjectType && node.id == kPackageType);
        });
    }
    // Saving in between must not lose the state kept with the open model.
    TempFolder folder;
    ASSERT_TRUE(SaveModelToFile(p.model, folder / "saved.zmd"));
    TextObjectEditor editor = Editor();
    std::vector<std::string> expanded;
    std::vector<const TextObjectNode*> nodes;
    // Collects each root followed by its children, which gives the expected order: Zeta below the
    // user triggers, then Procedures, Triggers and Packages. Zeta appears once, since only its
    // node of kind Entity was expanded.
    for (const auto& root : editor.Tree().Roots()) {
        nodes.push_back(root.get());
        for (const auto& child : root->children) {
            nodes.push_back(child.get());
        }
    }
    for (const TextObjectNode* node : nodes) {
        if (editor.WasExpanded(*node)) {
            expanded.push_back(node->caption);
        }
    }
    EXPECT_EQ(expanded, (std::vector<std::string>{"Zeta", "Procedures", "Triggers", "Packages"}));

    // A model without the "Triggers" group keeps it closed.
    p.model.Triggers.DeleteById(unbound.ID);
    editor.Tree().Build(p.model);
    // Says yes for whatever node it is asked about. The missing group is not among them, so its
    // flag must be set to false and not left from before.
    editor.SaveExpandedState([](const TextObjectNode&) { return true; });
    EXPECT_FALSE(p.model.TriggerTree.TriggersExpanded);
    EXPECT_TRUE(p.model.TriggerTree.ViewsExpanded);
}

// Closing with an edit pending asks as choosing another node does: store it, drop it or stay.
TEST_F(TextObjects, ClosingWithAPendingEditStoresDropsOrStays) {
    // The name is empty because the script before has none to store.
    const auto typed = [] { return TextNodeFields{{"typed"}, true, ""}; };
    struct Case {
        PromptAnswer answer;
        bool closes;
        StringList before;
    };
    // Only Cancel returns false and keeps the edit pending. No closes with the old script, and Yes
    // closes after storing the typed one.
    const Case cases[] = {
        {PromptAnswer::Cancel, false, {"-- before"}},
        {PromptAnswer::No, true, {"-- before"}},
        {PromptAnswer::Yes, true, {"typed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // The case with Yes overwrites the script in the shared model, so each round puts it back.
        p.model.SCRIPTBEFORE = {"-- before"};
        TextObjectEditor editor = Editor();
        // Without an edit Close agrees at once and asks nothing. The editor object is still usable
        // afterwards, and the rest of the case goes on with it.
        EXPECT_TRUE(editor.Close(Prompt(), typed)) << "nothing pending";
        SelectNode(editor, Kind::Before);
        editor.FieldChanged();
        const size_t shown = Shown().size();
        Prompt().answers = {c.answer};
        EXPECT_EQ(editor.Close(Prompt(), typed), c.closes);
        EXPECT_EQ(editor.Modified(), !c.closes);
        EXPECT_EQ(p.model.SCRIPTBEFORE, c.before);
        ASSERT_EQ(Shown().size(), shown + 1);
        EXPECT_NE(Shown().back().find("was changed and not stored"), std::string::npos) << Shown().back();
    }
}

}  // namespace
}  // namespace zentaro::testing

namespace zentaro::testing {
namespace {

// Scripts drop and make a view, procedure or trigger by the name its text makes: the editor says so
// when that name is another than the label, as the memo holds the text now.
TEST_F(TextObjects, ANoticeTellsWhenTheTextMakesAnotherNameThanTheLabel) {
    TextObjectEditor editor = Editor();
    SelectNode(editor, Kind::CodeObject, view.ID);
    // The literal is split after the first escape because a hex escape takes in each hex digit
    // that follows, and the "e" of the next letters is one.
    const std::string label =
        "P\xF8"
        "ehled objedn\xE1vek";
    // Text and label differ only in an underscore against a blank. That is enough for a notice,
    // and the two checks below want both names in it.
    const std::string notice = editor.NameNotice(
        "CREATE VIEW P\xF8"
        "ehled_objedn\xE1vek AS SELECT 1",
        label);
    EXPECT_NE(notice.find("P\xF8"
                          "ehled_objedn\xE1vek"),
              std::string::npos)
        << notice;
    EXPECT_NE(notice.find(label), std::string::npos) << notice;
    // None of these makes a name that could differ: the first has a placeholder in its place, the
    // second creates nothing and the last is empty. The result is an empty notice.
    for (const char* text : {"CREATE VIEW %VIEWNAME% AS SELECT 1", "SELECT 1", ""}) {
        EXPECT_EQ(editor.NameNotice(text, label), "") << text;
    }
    // The comment line and OR REPLACE have to be passed over to reach the name, which then equals
    // the label.
    EXPECT_EQ(editor.NameNotice("-- the orders\nCREATE OR REPLACE VIEW v_orders AS SELECT 1", "v_orders"), "");
    // The text of an entity is no code object, so a name made in it is not compared with the
    // caption, even though "other" and "Zeta" differ.
    SelectNode(editor, Kind::EntityText, zeta.ID);
    EXPECT_EQ(editor.NameNotice("CREATE VIEW other AS SELECT 1", "Zeta"), "");
}

}  // namespace
}  // namespace zentaro::testing
