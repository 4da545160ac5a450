/*
 * Checks how a model turns naming rules with %placeholders% into database names, and how its Reset
 * methods overwrite names and storage after asking the user. The name tests set RULE fields and
 * length limits on a TestProject and compare what the Make and Expand methods return: the rule is
 * filled first, then the database definition adapts the result. The reset tests are table driven:
 * ResetKinds describes the Reset methods, Dialogue lists scripted answers, and each pairing runs
 * on a fresh project. Answers have to be queued in the fake prompt before a reset runs, because
 * the questions it recorded are compared afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

TEST(ProjectNameRules, RulesFillTheirPlaceholdersThenTheDatabaseAdaptsTheName) {
    TestProject p;
    // Placeholders match in any letter case, as %ENTNAME% here and %entname% below both work. The
    // rule first gives "T_my order"; the adaptation then turns the space into an underscore.
    p.model.RULETABLENAME = "T_%ENTNAME%";
    EXPECT_EQ(p.model.MakeTableName("my order"), "T_my_order");
    // The limit applies to the filled name, not to the entity name: "T_" takes two of the 30
    // characters, so 28 of the 40 letters remain.
    EXPECT_EQ(p.model.MakeTableName(std::string(40, 'n')), "T_" + std::string(28, 'n'));  // cut to 30

    p.model.RULECOLNAME = "%atrname%_%entname%";
    EXPECT_EQ(p.model.MakeColumnName("Id", "Order"), "Id_Order");
    // The pairs run one after the other: an attribute name holding the entity placeholder gets it
    // replaced too.
    EXPECT_EQ(p.model.MakeColumnName("x%EntName%", "Order"), "xOrder_Order");

    p.model.RULEDICTNAME = "d-%dictname%";
    // Adaptation covers text that comes from the rule as well: the hyphen in "d-" becomes an
    // underscore.
    EXPECT_EQ(p.model.MakeDictTypeName("Money"), "d_Money");

    // None of the three rules may reach an alternate key name, so each is set to a text that would
    // show up in the result. The run " - " becomes one underscore, not three.
    p.model.RULETABLENAME = p.model.RULECOLNAME = p.model.RULEDICTNAME = "ignored";
    EXPECT_EQ(p.model.MakeAlterKeyName("ak - customer"), "ak_customer");
}

TEST(ProjectNameRules, LongNamesGoInWholeBeforeTheAdaptation) {
    TestProject p;
    // The limit is raised far above the 603 characters expected (2 + 300 + 1 + 300), so a shorter
    // result could come only from the filling step.
    p.definition.MAXLENGTHTABLENAME = 1000;
    p.model.RULETABLENAME = "t_%entname%_%entname%";
    const std::string name(300, 'e');
    EXPECT_EQ(p.model.MakeTableName(name), "t_" + name + "_" + name);
}

// A database whose later version takes longer names (Firebird 4 after Firebird 3): a table name is
// proposed as a column name is, as long as the later version takes it; the model check warns.
TEST(ProjectNameRules, ProposedNamesAreAsLongAsTheLaterVersionTakes) {
    TestProject p;
    p.definition.MAXLENGTHTABLENAME = p.definition.MAXLENGTHCOLNAME = 31;
    const std::string name44(44, 't');
    const std::string name70(70, 'c');
    EXPECT_EQ(p.model.MakeTableName(name44), std::string(31, 't'));
    EXPECT_EQ(p.model.MakeColumnName(name44, "E"), std::string(31, 't'));
    // With no later version described in the definition's variables, the limit comes back
    // unchanged, which is why both 44-letter names above were cut to 31.
    EXPECT_EQ(p.definition.LongestNameTaken(31), 31);

    p.definition.UserVariables().SetLines(
        {"NameLengthVersion Firebird 3.0", "LaterNameLength 63", "LaterNameLengthVersion Firebird 4.0"});
    // The later length can raise a limit but not lower it: 31 becomes 63, while 128 is already
    // longer and stays. Zero stays zero instead of turning into a limit of 63.
    EXPECT_EQ(p.definition.LongestNameTaken(31), 63);
    EXPECT_EQ(p.definition.LongestNameTaken(0), 0);
    EXPECT_EQ(p.definition.LongestNameTaken(128), 128);
    EXPECT_EQ(p.model.MakeTableName(name44), name44);
    EXPECT_EQ(p.model.MakeColumnName(name44, "E"), name44);
    EXPECT_EQ(p.model.MakeTableName(name70), std::string(63, 'c'));
    EXPECT_EQ(p.model.MakeColumnName(name70, "E"), std::string(63, 'c'));
    // Conversion to the database still cuts to what its own version takes.
    std::string converted;
    p.definition.MakeTableName(name44, converted);
    EXPECT_EQ(converted, std::string(31, 't'));
}

TEST(ProjectNameRules, WithoutADatabaseTheProposalStaysAsItIs) {
    FakeGlobal global;
    // A bare TProjekt has no definition until SetDatabase is called, so nothing replaces the
    // spaces.
    TProjekt model(global);
    EXPECT_EQ(model.MakeTableName("my order"), "my order");
    EXPECT_EQ(model.MakeColumnName("a b", "E"), "a b");
}

TEST(ProjectNameRules, PlaceholdersOfStoredTextsGoInWhole) {
    TestProject p;
    TEntita& parent = p.build.Entity("Parent");
    TEntita& child = p.build.Entity("Child");
    // The long values here run from 256 to 300 characters, so an expansion that cut its pieces at
    // 255 would fail the comparisons below.
    parent.TABLENAME = std::string(300, 'p');
    child.TABLENAME = "CHILD";
    TAtribut& column = p.build.Attribute(child, "Col");
    column.COLNAME = std::string(260, 'c');
    TRelace& relation = p.build.Relation(parent, child);
    relation.NAME = std::string(256, 'r');
    TIndex& index = p.build.Index(child, std::string(270, 'i'), {&column});

    EXPECT_EQ(p.model.ExpandAttributeMacros("%TableName%.%colname%", column), "CHILD." + column.COLNAME);
    EXPECT_EQ(p.model.ExpandRelationMacros("fk_%parenttablename%_%childtablename%_%RELNAME%", relation),
              "fk_" + parent.TABLENAME + "_CHILD_" + relation.NAME);
    EXPECT_EQ(p.model.ExpandIndexMacros("%tablename%:%indexname%", index), "CHILD:" + index.NAME);

    // A missing entity leaves its placeholder.
    relation.PARENTENTITYID = 99;
    // No entity has ID 99, so the parent placeholder survives as text while the child one is still
    // filled. Expansion does not stop at the first name it cannot find.
    EXPECT_EQ(p.model.ExpandRelationMacros("%parenttablename%/%childtablename%", relation), "%parenttablename%/CHILD");
}

// Three relationships between three entities, a reset and the questions it asks.
struct ResetKind {
    std::string name;
    std::function<void(TProjekt&)> run;
    std::string firstQuestion;
    PromptIcon firstIcon;
    std::function<std::string(const TProjekt&, int)> question;  // about the i-th object
    std::function<bool(const TProjekt&, int)> changed;          // the i-th object took the value
};

std::vector<ResetKind> ResetKinds() {
    // The storage lambdas capture this list by value because they are called after the function
    // has returned. The relationship entry recognises a changed name by its underscore, so it
    // depends on the builder giving relationships names without one.
    const StringList storage = {"TABLESPACE users", "PCTFREE 10"};
    return {
        {"foreign key names", [](TProjekt& m) { m.ResetForeignKeyNames("fk_%relname%"); },
         "Are you sure you want to reset foreign key constraint names in all relationships?\r"
         "of all entities to default values ?",
         PromptIcon::Warning,
         [](const TProjekt& m, int i) {
             return "Are you sure you want to reset the foreign key constraint name in " +
                    m.Relations.GetItem(i)->NAME + " to the default value?";
         },
         [](const TProjekt& m, int i) { return m.Relations.GetItem(i)->FKCONSTRAINT == "fk_%relname%"; }},
        {"relationship names", [](TProjekt& m) { m.ResetRelationNames("%ParentEntityName%_%childentityname%"); },
         "Are you sure you want to reset all relationship name\rto default values ?", PromptIcon::Warning,
         [](const TProjekt& m, int i) {
             return "Are you sure you want to reset the relationship name in " + m.Relations.GetItem(i)->NAME +
                    " to the default value?";
         },
         [](const TProjekt& m, int i) { return m.Relations.GetItem(i)->NAME.find('_') != std::string::npos; }},
        {"primary key names", [](TProjekt& m) { m.ResetPkConstraintNames("pk_%tablename%"); },
         "Do you really want to set all constraint primary keys\r\nto the default value ?", PromptIcon::Question,
         [](const TProjekt& m, int i) {
             return "Do you really want to set constraint primary key of entity \"" + m.Entities.GetItem(i)->NAME +
                    "\"\r\nto the default value \"pk_%tablename%\"?";
         },
         [](const TProjekt& m, int i) { return m.Entities.GetItem(i)->PKCONSTRAINT == "pk_%tablename%"; }},
        {"storage", [storage](TProjekt& m) { m.ResetStorage(storage); },
         "Are you sure you want to reset storage in all entities\rto default values ?", PromptIcon::Warning,
         [](const TProjekt& m, int i) {
             return "Are you sure you want to reset storage in entity " + m.Entities.GetItem(i)->NAME +
                    " to default values";
         },
         [storage](const TProjekt& m, int i) { return m.Entities.GetItem(i)->STORAGE == storage; }},
    };
}

struct Dialogue {
    // The first answer goes to the general question, the others to the objects in list order until
    // All or Cancel ends the asking.
    std::vector<PromptAnswer> answers;
    std::vector<bool> changed;  // per object
    // This does not simply mirror the changes: three No answers still mark the model, while a
    // Cancel at the first object leaves it unmarked. A Cancel after two Yes answers keeps both
    // changes and the mark.
    bool modified;
};

TEST(ProjectResets, AskOnceThenPerObjectAndKeepWhatWasChanged) {
    using A = PromptAnswer;
    // For example, Yes, No, All skips the first object, changes the second and takes the third
    // without another question, giving {false, true, true} after three questions.
    const std::vector<Dialogue> dialogues = {
        {{A::No}, {false, false, false}, false},
        {{A::Cancel}, {false, false, false}, false},
        {{A::Yes, A::All}, {true, true, true}, true},
        {{A::Yes, A::No, A::All}, {false, true, true}, true},
        {{A::Yes, A::Yes, A::No, A::Yes}, {true, false, true}, true},
        {{A::Yes, A::No, A::No, A::No}, {false, false, false}, true},
        {{A::Yes, A::Yes, A::Yes, A::Cancel}, {true, true, false}, true},
        {{A::Yes, A::Cancel}, {false, false, false}, false},
    };
    for (const ResetKind& kind : ResetKinds()) {
        for (const Dialogue& d : dialogues) {
            TestProject p;
            TEntita& a = p.build.Entity("A");
            TEntita& b = p.build.Entity("B");
            TEntita& c = p.build.Entity("C");
            // The ring A-B, B-C, C-A gives as many relationships as entities, so the indexes 0 to
            // 2 fit each reset kind.
            p.build.Relation(a, b);
            p.build.Relation(b, c);
            p.build.Relation(c, a);
            p.global.prompt.answers.assign(d.answers.begin(), d.answers.end());
            std::vector<std::string> expectedQuestions = {kind.firstQuestion};
            // Object questions number one less than the answers, so four answers mean three of
            // them. They must be built before the reset runs, since they quote the current names
            // and the relationship reset changes those. Adding 1 to i avoids subtracting from an
            // unsigned size.
            for (size_t i = 0; i + 1 < d.answers.size(); ++i) {
                expectedQuestions.push_back(kind.question(p.model, static_cast<int>(i)));
            }

            kind.run(p.model);
            const std::string context = kind.name + ", " + std::to_string(d.answers.size()) + " answers";
            std::vector<bool> changed;
            for (int i = 0; i < 3; ++i) {
                changed.push_back(kind.changed(p.model, i));
            }
            EXPECT_EQ(changed, d.changed) << context;
            EXPECT_EQ(p.model.IsModified(), d.modified) << context;
            std::vector<std::string> questions;
            for (const FakeUiPrompt::Shown& shown : p.global.prompt.shown) {
                questions.push_back(shown.text);
            }
            EXPECT_EQ(questions, expectedQuestions) << context;
            // Stops the test here if nothing was asked, because the next lines read element 0.
            ASSERT_FALSE(p.global.prompt.shown.empty());
            EXPECT_EQ(p.global.prompt.shown[0].icon, kind.firstIcon) << context;
            EXPECT_EQ(p.global.prompt.shown[0].buttons, PromptButtons::YesNoCancel) << context;
            // The general question, at index 0, offers no All button; the questions about single
            // objects do, and they show the question icon whatever the kind.
            for (size_t i = 1; i < p.global.prompt.shown.size(); ++i) {
                EXPECT_EQ(p.global.prompt.shown[i].icon, PromptIcon::Question) << context;
                EXPECT_EQ(p.global.prompt.shown[i].buttons, PromptButtons::YesNoCancelAll) << context;
            }
        }
    }
}

TEST(ProjectResets, AModelWithNothingToResetIsMarkedAfterTheFirstQuestion) {
    for (const ResetKind& kind : ResetKinds()) {
        TestProject p;
        // One answer is enough: with no entities or relationships there is no object to ask about,
        // yet the Yes alone marks the model.
        p.global.prompt.answers = {PromptAnswer::Yes};
        kind.run(p.model);
        EXPECT_TRUE(p.model.IsModified()) << kind.name;
        EXPECT_EQ(p.global.prompt.shown.size(), 1u) << kind.name;
    }
}

TEST(ProjectResets, RelationshipNamesFollowTheRuleWithTheirEntitiesNames) {
    TestProject p;
    TEntita& customer = p.build.Entity("Customer");
    TEntita& order = p.build.Entity("Order");
    TRelace& places = p.build.Relation(customer, order);
    places.NAME = "places";
    TRelace& orphan = p.build.Relation(customer, order);
    orphan.NAME = "orphan";
    // The relationship now points to a child that does not exist, so its name below keeps
    // %childentityname% as text.
    orphan.CHILDENTITYID = 99;
    p.global.prompt.answers = {PromptAnswer::Yes, PromptAnswer::All};
    // %RELNAME% stands for the name before the reset, so "places" becomes "Customer_places_Order"
    // and is not lost.
    p.model.ResetRelationNames("%parententityname%_%RELNAME%_%childentityname%");
    EXPECT_EQ(places.NAME, "Customer_places_Order");
    EXPECT_EQ(orphan.NAME, "Customer_orphan_%childentityname%");

    // The rule that keeps every name still asks and marks the model.
    p.model.SetModified(false);
    p.global.prompt.answers = {PromptAnswer::Yes, PromptAnswer::All};
    p.model.ResetRelationNames("%relname%");
    EXPECT_EQ(places.NAME, "Customer_places_Order");
    EXPECT_TRUE(p.model.IsModified());
}

}  // namespace
}  // namespace zentaro::testing
