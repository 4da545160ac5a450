/*
 * Tests the model properties dialog's logic, which reads a model into a form and writes it back on
 * Ok. Dropping the logic without Ok stands for cancelling. Two things reach beyond the form: the
 * reset commands change the model's objects at once, and the default type belongs to the
 * database's customisation, which models share and which is saved to a user file. The tests
 * therefore look at the model, the customisation and the file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editors/logic/EditorModelTest.h"
#include "editors/logic/modelprops/ModelPropertiesLogic.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

class ModelProperties : public EditorModelTest {
protected:
    ModelProperties() {
        // Saving the default type writes to the user folder, so it is pointed at a temporary one,
        // separate for each test.
        p.global.definitionSettings.folders.user = folder.Path();
        // Clears what the setup may have set, so that a later IsModified comes from the test's own
        // steps.
        p.model.SetModified(false);
    }
    // Belongs to the global definitions and not to the model, so a change here is seen by other
    // models of the same database.
    TCustom_Typ_Sady& Customisation() { return p.global.Customisation(kTestDatabaseId); }
    // The form holds the default type as a position in DefaultTypes, not as a type ID. Gives -1
    // when the type is not in the list.
    static int IndexOf(const ModelPropertiesLogic& logic, int32_t typeId) {
        for (size_t i = 0; i < logic.DefaultTypes().size(); ++i) {
            if (logic.DefaultTypes()[i].id == typeId) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    TempFolder folder;
};

TEST_F(ModelProperties, OkStoresEveryFieldAndCancelNone) {
    const std::string before = ModelXml();
    {
        // The form is filled but Ok is not called, so the values vanish with the object.
        ModelPropertiesLogic cancelled(p.model);
        cancelled.Form().projectName = "Dropped";
        cancelled.Form().zoom = 50;
    }
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(p.model.IsModified());

    ModelPropertiesLogic logic(p.model);
    ModelPropertiesForm& f = logic.Form();
    f.projectName = "Shop";
    f.modelName = "Orders";
    f.company = "Acme";
    f.author = "Eve";
    f.version = "1.2";
    f.description = {"first", "second"};
    f.storage = {"TABLESPACE users"};
    f.synchronization = 2;
    f.ruleTableName = "t_%entname%";
    f.ruleColName = "c_%atrname%";
    f.ruleDictName = "d_%dictname%";
    f.color = 0x00C0FFEE;
    f.zoom = 75;
    f.displayLevel = 3;
    f.shadow = true;
    f.fullRoleName = true;
    f.physicalView = true;
    f.foreignKeyConstraintName = "fk_%relname%";
    f.primaryKeyConstraintName = "pk_%entname%";
    f.relationName = "r_%relname%";
    f.checks.lValidDFD = false;
    f.checks.ValidHint = true;
    f.checks.ValidDuplEnt = false;
    logic.Ok();

    const TRazitko& t = p.model.TitleBlock;
    EXPECT_EQ(t.PROJECTNAME, "Shop");
    EXPECT_EQ(t.MODELNAME, "Orders");
    EXPECT_EQ(t.COMPANY, "Acme");
    EXPECT_EQ(t.AUTHOR, "Eve");
    EXPECT_EQ(t.VERSION, "1.2");
    EXPECT_EQ(t.DESCRIPTION, (StringList{"first", "second"}));
    EXPECT_EQ(t.STORAGE, StringList{"TABLESPACE users"});
    // Some settings have another name in the model: physicalView goes to DATATYPE,
    // foreignKeyConstraintName to DEFAULTPHRELNAME and relationName to RULERELNAME.
    const TProjekt& m = p.model;
    EXPECT_EQ(m.SYNCHRONIZATION, 2);
    EXPECT_EQ(m.RULETABLENAME, "t_%entname%");
    EXPECT_EQ(m.RULECOLNAME, "c_%atrname%");
    EXPECT_EQ(m.RULEDICTNAME, "d_%dictname%");
    EXPECT_EQ(m.COLOR, 0x00C0FFEEu);
    EXPECT_EQ(m.ZOOM, 75);
    EXPECT_EQ(m.DISPLAYLEVEL, 3);
    EXPECT_TRUE(m.LSHADOW);
    EXPECT_TRUE(m.LFULLROLENAME);
    EXPECT_TRUE(m.DATATYPE);
    EXPECT_EQ(m.DEFAULTPHRELNAME, "fk_%relname%");
    EXPECT_EQ(m.RULEPKCONSTRAINTNAME, "pk_%entname%");
    EXPECT_EQ(m.RULERELNAME, "r_%relname%");
    EXPECT_FALSE(m.Checks.lValidDFD);
    EXPECT_TRUE(m.Checks.ValidHint);
    EXPECT_FALSE(m.Checks.ValidDuplEnt);
    EXPECT_TRUE(m.IsModified());
    EXPECT_FALSE(std::filesystem::exists(folder / "Zentaro.TS2"));  // no default type chosen
}

TEST_F(ModelProperties, CheckSwitchChain) {
    struct Case {
        bool basic, erd;
        CheckSwitchStates expected;
    };
    // Turning the basic check off disables all six switches, even with the ERD check on. Turning
    // just the ERD check off disables the duplicities switch and leaves the ERD switch itself
    // enabled, so it can be turned on again.
    for (const Case& c : {Case{true, true, {true, true, true, true, true, true}},
                          Case{true, false, {true, true, true, true, true, false}},
                          Case{false, true, {false, false, false, false, false, false}}}) {
        CheckOptions checks;
        checks.lValidBasic = c.basic;
        checks.lValidERD = c.erd;
        const CheckSwitchStates s = CheckSwitchesEnabled(checks);
        EXPECT_EQ((std::vector<bool>{s.erd, s.dfd, s.erdDfd, s.warning, s.hint, s.duplicities}),
                  (std::vector<bool>{c.expected.erd, c.expected.dfd, c.expected.erdDfd, c.expected.warning,
                                     c.expected.hint, c.expected.duplicities}))
            << c.basic << c.erd;
    }
}

TEST_F(ModelProperties, StatisticsCountEveryListItem) {
    TEntita& customer = p.build.Entity("Customer");
    TAtribut& id = p.build.Key(customer, "Id", kIntegerType);
    TEntita& order = p.build.Entity("Order");
    p.build.ForeignKey(order, id, p.build.Relation(customer, order));
    p.build.Index(customer, "ix", {&id});
    // A dictionary type marked as removed is still in the list and is counted, hence 1 below.
    p.build.DictType("Money", kNumberType).MarkRemoved();
    // The two attributes are the customer's key and the foreign key made from it in the order.
    EXPECT_EQ(ModelPropertiesLogic(p.model).Statistics(),
              (Texts{"Number of dictionary types 1", "Number of entities 2", "Number of attributes 2",
                     "Number of relationships 1", "Number of indexes 1", "Number of alternative keys 0"}));
}

TEST_F(ModelProperties, SynchronizingNotNullChecksTheAttributesOnceWhenTurnedOn) {
    TEntita& customer = p.build.Entity("Customer");
    TAtribut& id = p.build.Key(customer, "Id", kIntegerType);
    TEntita& order = p.build.Entity("Order");
    TRelace& places = p.build.Relation(customer, order, TRelace::kNonIdentifying);
    TAtribut& fk = p.build.ForeignKey(order, id, places);
    // Makes the column disagree with its relationship, so that a synchronization has something to
    // correct.
    fk.NOTNULL = false;

    // Starting from true, the first Ok turns the option off and must leave the column alone. This
    // stores false in the model, which makes the second Ok a real change from off to on.
    p.model.SYNCHPARCIALITY = true;
    ModelPropertiesLogic off(p.model);
    off.Form().synchronizeNotNull = false;
    off.Ok();
    EXPECT_FALSE(fk.NOTNULL);

    ModelPropertiesLogic on(p.model);
    on.Form().synchronizeNotNull = true;
    on.Ok();
    EXPECT_TRUE(fk.NOTNULL);
}

TEST_F(ModelProperties, ImmediateCommandsStayWithoutOk) {
    TEntita& customer = p.build.Entity("Customer");
    TRelace& places = p.build.Relation(customer, p.build.Entity("Order"));
    places.FKCONSTRAINT = "old";
    {
        ModelPropertiesLogic logic(p.model);
        logic.Form().foreignKeyConstraintName = "fk_new";
        logic.Form().storage = {"ON store"};
        // Each reset command takes two answers, Yes and then All, in the order in which the
        // commands are called.
        Prompt().answers = {PromptAnswer::Yes, PromptAnswer::All, PromptAnswer::Yes, PromptAnswer::All};
        // Uses the rule typed into the form, although it has not been stored in the model.
        logic.ResetForeignKeyNames();
        logic.ResetStorage();
    }
    EXPECT_EQ(places.FKCONSTRAINT, "fk_new");
    EXPECT_EQ(customer.STORAGE, StringList{"ON store"});
    // The names given to the relationships stay, but the rule itself was just in the form and is
    // dropped with it.
    EXPECT_EQ(p.model.DEFAULTPHRELNAME, p.definition.DEFAULTFOREIGNKEYNAME);
}

TEST_F(ModelProperties, ChosenDefaultTypeIsSavedForEveryModelOfTheDatabase) {
    ModelPropertiesLogic logic(p.model);
    EXPECT_EQ(logic.Form().defaultType, IndexOf(logic, kStringType));
    logic.ChooseDefaultType(IndexOf(logic, kNumberType));
    logic.Ok();
    EXPECT_TRUE(std::filesystem::exists(p.global.definitions.UserFile()));
    EXPECT_EQ(p.global.definitions.UserFile().parent_path(), folder.Path());
    // A successful save clears the flag.
    EXPECT_FALSE(Customisation().Changed);
    // A second model that shares the global data gets the type without any setting of its own.
    TProjekt other(p.global);
    other.SetDatabase(kTestDatabaseId);
    EXPECT_EQ(other.GetDefaultTypeId(), kNumberType);
}

TEST_F(ModelProperties, DefaultValuesFillTheFormAndCancelKeepsTheDefaultType) {
    // A type other than the built-in default, so that going back to the default is visible.
    Customisation().DEFAULTTYPEID = kNumberType;
    p.global.ruleTableName = "T_%entname%";
    {
        ModelPropertiesLogic logic(p.model);
        logic.RuleDefaults();
        EXPECT_EQ(logic.Form().ruleTableName, "T_%entname%");
        // The column rule has no global value set here and falls back to the plain name, while the
        // table rule above comes from the global setting.
        EXPECT_EQ(logic.Form().ruleColName, "%atrname%");
        EXPECT_EQ(logic.Form().defaultType, IndexOf(logic, kStringType));
    }
    // RuleDefaults changed the selection in the form, but the customisation is written by Ok.
    EXPECT_EQ(Customisation().DEFAULTTYPEID, kNumberType);

    ModelPropertiesLogic logic(p.model);
    logic.RuleDefaults();
    logic.Ok();
    EXPECT_EQ(Customisation().DEFAULTTYPEID, kStringType);
    // Going back to the default type is a change as well and is saved to the user file.
    EXPECT_TRUE(std::filesystem::exists(p.global.definitions.UserFile()));
}

TEST_F(ModelProperties, UnwritableUserDefinitionsAreReportedAfterTheModelWasStored) {
    // A file under the folder's name makes every attempt to write into that folder fail, whatever
    // rights the test runs with.
    WriteFile(folder / "blocker", "a file where the folder should be");
    p.global.definitionSettings.folders.user = folder / "blocker";
    ModelPropertiesLogic logic(p.model);
    logic.Form().author = "Eve";
    logic.ChooseDefaultType(IndexOf(logic, kIntegerType));
    logic.Ok();
    EXPECT_EQ(p.model.TitleBlock.AUTHOR, "Eve");
    EXPECT_EQ(Customisation().DEFAULTTYPEID, kIntegerType);
    // The new type is in force in memory, but the flag stays set because it did not reach the
    // disk.
    EXPECT_TRUE(Customisation().Changed);
    ASSERT_EQ(Shown().size(), 1u);
    // The message must name the path, so that the user can tell which place could not be written.
    EXPECT_NE(Shown()[0].find((folder / "blocker").string()), std::string::npos) << Shown()[0];
}

}  // namespace
}  // namespace zentaro::testing
