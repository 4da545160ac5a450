/*
 * Exercises a TProjekt over its whole life: the defaults it takes from the global object, its
 * listing among the open models, its events, its database definition, copying, observer requests
 * and file locks. Most tests build the model on a FakeGlobal, whose fields must be set before the
 * constructor reads them, or on a TestProject that already has a test database. FillSource feeds
 * the copy test, which checks both what Assign takes over and what it leaves alone. Prompts and
 * the clock are fakes, so messages and times can be compared exactly. The last test covers
 * VersionToNumber, which packs a dotted version into one integer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/lists/ClassTokenTable.h"
#include "project/definitions/tlist_sady.h"
#include "project/global/VersionNumber.h"
#include "project/projekt/TProjekt.h"
#include "support/TempFolder.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

TEST(ProjektTest, NewModelTakesTheGlobalDefaultsAndJoinsTheOpenModels) {
    FakeGlobal global;
    global.zoom = 90;
    global.defaultColor = 0x00112233;
    global.whatView = 3;
    global.synchronAtr = 2;
    global.ruleTableName = "t_%entname%";
    global.rulePkConstraintName = "pk__%tablename%";
    global.fileScript = "out.sql";
    global.rtf = "report.rtf";
    global.lockFiles = true;

    // Two models share the global object, so the test can check the order in the open list and
    // compare GUIDs between models as well as within one.
    TProjekt first(global);
    TProjekt model(global);
    ASSERT_EQ(global.openModels.Count(), 2);
    EXPECT_EQ(global.openModels.GetItem(1), &model);

    EXPECT_FALSE(SameGuid(model.ModelGuid, model.InstanceGuid));
    for (const Guid& other : {first.ModelGuid, first.InstanceGuid}) {
        EXPECT_FALSE(SameGuid(model.ModelGuid, other));
        EXPECT_FALSE(SameGuid(model.InstanceGuid, other));
    }
    EXPECT_TRUE(model.ReadOnly);
    EXPECT_FALSE(model.IsModified());
    EXPECT_EQ(model.Checks, CheckOptions{});
    EXPECT_TRUE(model.Checks.lValidBasic && model.Checks.lValidDFD && model.Checks.lValidERD &&
                model.Checks.lValidErdDfd && model.Checks.ValidWarning && model.Checks.ValidDuplRel &&
                model.Checks.ValidDuplEnt);
    EXPECT_FALSE(model.Checks.ValidHint);
    EXPECT_TRUE(model.TreeVisible);
    EXPECT_EQ(model.TreeWidth, 200);
    EXPECT_EQ(model.RULERELNAME, "%relname%");
    EXPECT_EQ(model.MainProcess.NAME, "Main process");
    EXPECT_EQ(model.Processes.Count(), 0);

    // One global zoom and one global colour each fill two fields, the plain one and its Dfd
    // counterpart. The column and dictionary rules, which the test did not set on the global
    // object, come out as bare placeholders.
    EXPECT_EQ(model.ZOOM, 90);
    EXPECT_EQ(model.DfdZoom, 90);
    EXPECT_EQ(model.COLOR, 0x00112233u);
    EXPECT_EQ(model.DfdColor, 0x00112233u);
    EXPECT_EQ(model.DISPLAYLEVEL, 3);
    EXPECT_EQ(model.SYNCHRONIZATION, 2);
    EXPECT_EQ(model.RULETABLENAME, "t_%entname%");
    EXPECT_EQ(model.RULECOLNAME, "%atrname%");
    EXPECT_EQ(model.RULEDICTNAME, "%dictname%");
    EXPECT_EQ(model.RULEPKCONSTRAINTNAME, "pk__%tablename%");
    EXPECT_EQ(model.SCRIPTFILENAME, "out.sql");
    EXPECT_EQ(model.RtfFileName, "report.rtf");
    EXPECT_EQ(model.HtmlFileName, "");
    EXPECT_TRUE(model.LockEnabled);
    EXPECT_TRUE(model.BackupOnSave);
}

TEST(ProjektTest, DestructionFiresOnDestroyAndLeavesTheOpenModels) {
    FakeGlobal global;
    TProjekt stays(global);
    int destroyed = 0;
    auto model = std::make_unique<TProjekt>(global);
    // The address is kept apart because unique_ptr::reset clears its own pointer before it deletes
    // the object, so model.get() would be null inside the listener.
    const TProjekt* raw = model.get();
    model->OnDestroy.Add([&](TProjekt& sender) {
        EXPECT_EQ(&sender, raw);
        EXPECT_EQ(global.openModels.IndexOf(&sender), 1);  // still listed while it is told
        ++destroyed;
    });
    model.reset();
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(global.openModels.Count(), 1);
    EXPECT_EQ(global.openModels.GetItem(0), &stays);
}

TEST(ProjektTest, OnModifiedFiresOnlyWhenTheFlagBecomesSet) {
    FakeGlobal global;
    TProjekt model(global);
    int fired = 0;
    model.OnModified.Add([&](TProjekt&) { ++fired; });
    // The event follows the change from false to true, not the call: false to false, true to true
    // and true to false stay silent.
    model.SetModified(false);
    EXPECT_EQ(fired, 0);
    model.SetModified(true);
    model.SetModified(true);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(model.IsModified());
    model.SetModified(false);
    EXPECT_FALSE(model.IsModified());
    EXPECT_EQ(fired, 1);
    model.SetModified(true);
    EXPECT_EQ(fired, 2);
}

// Two owners listen to one event without displacing each other; a listener that removes itself or
// another while the event fires is not called again, and one added meanwhile waits for the next.
TEST(ProjektTest, EventsKeepEveryOwnersListener) {
    FakeGlobal global;
    TProjekt model(global);
    std::vector<std::string> calls;
    // Declared before the first listener, which captures it by reference and so sees the token
    // that is assigned further down, before the event fires.
    ModelEvent::Token second = 0;
    const ModelEvent::Token first = model.OnModified.Add([&](TProjekt&) {
        calls.push_back("first");
        // The second listener is still waiting for its turn in this same firing, so removing it
        // here must keep it from being called at all.
        model.OnModified.Remove(second);
        model.OnModified.Add([&](TProjekt&) { calls.push_back("late"); });
    });
    second = model.OnModified.Add([&](TProjekt&) { calls.push_back("second"); });
    model.SetModified(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));

    calls.clear();
    // With "first" and "second" gone, the listener added during the first firing is the one left,
    // so the next firing records "late" alone and the count is 1.
    model.OnModified.Remove(first);
    model.OnModified.Remove(first);  // twice: nothing
    model.OnModified.Remove(0);
    // The flag has to drop first, since setting it again while it is already set fires nothing.
    model.SetModified(false);
    model.SetModified(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
    EXPECT_EQ(model.OnModified.Count(), 1u);
}

TEST(ProjektTest, ModelObjectsMarkTheModelModifiedThroughTheirContext) {
    TestProject p;
    p.model.ReadOnly = false;
    TEntita& entity = p.build.Entity("Customer");
    ASSERT_EQ(entity.Owner(), &p.model);
    // Cleared after the build, so the mark checked below can come only from the call through the
    // ModelContext base, which is how model objects see their owner.
    p.model.SetModified(false);
    static_cast<ModelContext&>(p.model).SetModified(true);
    EXPECT_TRUE(p.model.IsModified());
}

TEST(ProjektTest, UnknownDatabaseLeavesTheModelOnItsDatabase) {
    TestProject p;
    // Kept to show that the failed switch leaves the ID, the definition and the type list as they
    // were: the lookup must fail before anything is replaced.
    TList_typ* types = p.model.DataTypes();
    EXPECT_THROW(p.model.SetDatabase(4711), EDefinitionNotFound);
    EXPECT_EQ(p.model.DATABASEID, kTestDatabaseId);
    EXPECT_EQ(p.model.TypeSet(), &p.definition);
    EXPECT_EQ(p.model.DataTypes(), types);

    ttyp_sady& other = p.global.AddDefinition(200, "Other");
    // SetDatabase returns the type list of the new definition itself, not a copy, hence the
    // comparison of addresses.
    EXPECT_EQ(&p.model.SetDatabase(200), &other.DataTypes);
    EXPECT_EQ(p.model.DATABASEID, 200);
    EXPECT_EQ(p.model.TypeSet(), &other);
    EXPECT_EQ(p.model.CustomTypeSet(), &p.global.Customisation(200));
}

TEST(ProjektTest, ModelWithoutDatabaseHasNoDefinition) {
    FakeGlobal global;
    TProjekt model(global);
    EXPECT_EQ(model.TypeSet(), nullptr);
    EXPECT_EQ(model.DataTypes(), nullptr);
    EXPECT_EQ(model.CustomTypeSet(), nullptr);
    // The data types belong to the definition and not to the model, so this kind has no list until
    // a database is set. Callers must expect null here.
    EXPECT_EQ(model.List(ListKind::DataTypes), nullptr);
    EXPECT_EQ(model.GetDefaultTypeId(), 0);
    EXPECT_FALSE(model.GetBoolVariable("lDRISupp"));
    model.ApplyDatabaseDefaults();
    EXPECT_EQ(model.DEFAULTPHRELNAME, "");
}

TEST(ProjektTest, DefaultTypeIsTheCustomisationsWhenItSetsOne) {
    TestProject p;
    EXPECT_EQ(p.model.GetDefaultTypeId(), kStringType);
    // A type ID set in the customisation takes precedence over the built-in definition's default,
    // which the line above returned.
    p.global.Customisation(kTestDatabaseId).DEFAULTTYPEID = kNumberType;
    EXPECT_EQ(p.model.GetDefaultTypeId(), kNumberType);
}

TEST(ProjektTest, DatabaseDefaultsComeFromTheBuiltInDefinitionAlone) {
    TestProject p;
    // A value of -1 counts as set, just as 1 does. The customisation and the model's own variables
    // each switch on a different flag below, so a value taken from either would break the
    // comparison with expected.
    p.definition.UserVariables().SetLines({"lDriParUpdRestrict 1", "lDriParDelCascade 1", "lDriChildUpdRestrict -1"});
    p.global.Customisation(kTestDatabaseId).UserVariables().SetLines({"lDriParUpdCascade 1"});
    p.model.VARIABLES.SetLines({"lDriParDelSetNull 1"});
    p.model.ApplyDatabaseDefaults();

    IntegrityGeneration expected;
    expected.LDRIPARUPDRESTRICT = true;
    expected.LDRIPARDELCASCADE = true;
    expected.LDRICHILDUPDRESTRICT = true;
    EXPECT_EQ(p.model.Integrity, expected);
    EXPECT_EQ(p.model.DEFAULTPHRELNAME, "fk_%childtablename%_%parenttablename%");
}

// A model with something in every list and every setting away from its default.
void FillSource(TestProject& p) {
    TProjekt& m = p.model;
    // The order follows the references: a relationship needs both entities, the foreign key needs
    // the parent's key and the relationship, and the submodel needs the objects placed on it.
    TEntita& customer = p.build.Entity("Customer");
    TAtribut& id = p.build.Key(customer, "Id");
    TEntita& order = p.build.Entity("Order");
    TRelace& places = p.build.Relation(customer, order);
    p.build.ForeignKey(order, id, places);
    p.build.Index(customer, "ix_id", {&id});
    p.build.AlterKey(customer, "ak_id", {&id});
    p.build.DictType("Money", kNumberType, 12, 2);
    TSubmodel& sub = p.build.Submodel("Sales");
    p.build.Place(sub, customer);
    p.build.Place(sub, p.build.Note("note"));
    p.build.Place(sub, p.build.TitleBlockItem());
    p.build.Trigger(customer, "trg", "begin end");
    m.TextObjects.AddNew();
    p.build.Template("createtable", "CREATE %table%", customer.ID);
    m.CheckDicts.AddNew()->NAME = "positive";
    m.DefaultDicts.AddNew()->NAME = "zero";
    TProces& process = p.build.Process("Take order");
    TTerminator& terminator = p.build.Terminator("Customer");
    p.build.DataStore("Orders", 0, order.ID);
    p.build.Flow(terminator, process);
    p.build.UserEditor("Owner", UserEditLevel::Entity);
    // Where the content does not matter, an empty object is enough; the copy test requires the
    // list to hold something.
    m.UserRoles.AddNew();
    m.UserPermiss.AddNew();
    m.Users.AddNew();
    m.UserRoleUsers.AddNew();
    p.build.ToDo("check");

    // Two bytes outside ASCII are included, so a copy that altered such characters would be
    // noticed.
    m.TitleBlock.AUTHOR = "Autor \x9A\xE8";
    m.SCRIPTBEFORE = {"-- before"};
    m.SCRIPTAFTER = {"-- after"};
    m.FONT.name = "Arial";
    m.DfdFont.size = 11;
    m.MessageLines = {"converted"};
    m.COLOR = 1;
    m.DfdColor = 2;
    m.LSHADOW = true;
    m.ZOOM = 70;
    m.DfdZoom = 80;
    m.DISPLAYLEVEL = 3;
    m.DATATYPE = true;
    m.LFULLROLENAME = true;
    m.DEFAULTPHRELNAME = "fk_%relname%";
    m.RULETABLENAME = "t_%entname%";
    m.RULECOLNAME = "c_%atrname%";
    m.RULEDICTNAME = "d_%dictname%";
    m.RULEPKCONSTRAINTNAME = "p_%tablename%";
    m.RULERELNAME = "%parententityname%_%childentityname%";
    m.TreeVisible = false;
    // Stored as an ID and not as a pointer, so it still names the right submodel in the copy as
    // long as Assign keeps the IDs.
    m.IDSUBMOD = sub.ID;
    m.SYNCHRONIZATION = 0;
    m.NameCase = 2;
    m.Integrity.LDRIPARDELCASCADE = true;
    m.Generation.LTABLESGENER = true;
    m.Generation.UsersInRolesGener = true;
    m.Checks.ValidHint = true;
    m.SCRIPTFILENAME = "model.sql";
    m.RtfFileName = "model.rtf";
    m.HtmlFileName = "model.html";
    m.SYNCHPARCIALITY = true;
    m.SelectedOnly = true;
    m.GenerSubmodelId = sub.ID;
    m.VARIABLES.SetLines({"Owner Jana"});
    m.VARIABLES.SetInteger("Count", 3);  // a parsed variable not yet stored in the lines

    // These last four settings are the ones Assign must not carry over, so each gets a value that
    // differs from what a new model has.
    m.TreeWidth = 321;
    m.FILEVERSION = "2.15.0";
    m.FileName = "source.dm2";
    m.ReadOnly = false;
}

TEST(ProjektTest, AssignCopiesEveryListAndSettingButTheModelsIdentity) {
    TestProject source;
    FillSource(source);
    // The target shares the global object but gets no database, so the checks at the end can tell
    // whether Assign brought one along.
    TProjekt target(source.global);
    target.Assign(source.model);

    for (int k = 0; k <= static_cast<int>(ListKind::ToDoItems); ++k) {
        const auto kind = static_cast<ListKind>(k);
        const TListCleared& from = *source.model.List(kind);
        const TListCleared& to = *target.List(kind);
        ASSERT_EQ(to.Count(), from.Count()) << from.ClassName();
        // Apart from NoteList, each source list must hold something; otherwise the comparison of
        // the items would pass without checking anything. A new list kind therefore needs an entry
        // in FillSource.
        if (kind != ListKind::NoteList) {
            EXPECT_GT(from.Count(), 0) << from.ClassName();
        }
        for (int i = 0; i < from.Count(); ++i) {
            // The items must be new objects owned by the target, with the ID, name and GUID of the
            // originals. Keeping the IDs keeps the references between objects valid.
            EXPECT_NE(to.GetItem(i), from.GetItem(i));
            EXPECT_EQ(to.GetItem(i)->Owner(), &target);
            EXPECT_EQ(to.GetItem(i)->ID, from.GetItem(i)->ID);
            EXPECT_EQ(to.GetItem(i)->NAME, from.GetItem(i)->NAME);
            EXPECT_TRUE(SameGuid(to.GetItem(i)->GUID, from.GetItem(i)->GUID));
        }
        // The target's counter may be ahead, but it must not fall behind the IDs it took over.
        EXPECT_GE(to.LastId(), from.LastId()) << from.ClassName();
    }
    const TProjekt& s = source.model;
    EXPECT_EQ(target.TitleBlock.AUTHOR, s.TitleBlock.AUTHOR);
    EXPECT_EQ(target.SCRIPTBEFORE, s.SCRIPTBEFORE);
    EXPECT_EQ(target.SCRIPTAFTER, s.SCRIPTAFTER);
    EXPECT_EQ(target.FONT, s.FONT);
    EXPECT_EQ(target.DfdFont, s.DfdFont);
    EXPECT_EQ(target.MessageLines, s.MessageLines);
    EXPECT_EQ(target.COLOR, s.COLOR);
    EXPECT_EQ(target.DfdColor, s.DfdColor);
    EXPECT_EQ(target.LSHADOW, s.LSHADOW);
    EXPECT_EQ(target.ZOOM, s.ZOOM);
    EXPECT_EQ(target.DfdZoom, s.DfdZoom);
    EXPECT_EQ(target.DISPLAYLEVEL, s.DISPLAYLEVEL);
    EXPECT_EQ(target.DATATYPE, s.DATATYPE);
    EXPECT_EQ(target.LFULLROLENAME, s.LFULLROLENAME);
    EXPECT_EQ(target.DEFAULTPHRELNAME, s.DEFAULTPHRELNAME);
    EXPECT_EQ(target.RULETABLENAME, s.RULETABLENAME);
    EXPECT_EQ(target.RULECOLNAME, s.RULECOLNAME);
    EXPECT_EQ(target.RULEDICTNAME, s.RULEDICTNAME);
    EXPECT_EQ(target.RULEPKCONSTRAINTNAME, s.RULEPKCONSTRAINTNAME);
    EXPECT_EQ(target.RULERELNAME, s.RULERELNAME);
    EXPECT_EQ(target.TreeVisible, s.TreeVisible);
    EXPECT_EQ(target.IDSUBMOD, s.IDSUBMOD);
    EXPECT_EQ(target.SYNCHRONIZATION, s.SYNCHRONIZATION);
    EXPECT_EQ(target.NameCase, s.NameCase);
    EXPECT_EQ(target.Integrity, s.Integrity);
    EXPECT_EQ(target.Generation, s.Generation);
    EXPECT_EQ(target.Checks, s.Checks);
    EXPECT_EQ(target.SCRIPTFILENAME, s.SCRIPTFILENAME);
    EXPECT_EQ(target.RtfFileName, s.RtfFileName);
    EXPECT_EQ(target.HtmlFileName, s.HtmlFileName);
    EXPECT_EQ(target.SYNCHPARCIALITY, s.SYNCHPARCIALITY);
    EXPECT_EQ(target.SelectedOnly, s.SelectedOnly);
    EXPECT_EQ(target.GenerSubmodelId, s.GenerSubmodelId);
    EXPECT_EQ(target.VARIABLES.GetString("Owner"), "Jana");
    // Written with SetInteger and not yet stored in the source's lines, so copying the lines alone
    // would lose it.
    EXPECT_EQ(target.VARIABLES.GetInteger("Count"), 3);

    // Database, GUIDs and file state stay the target's own: TreeWidth is the default 200, not the
    // source's 321, and the model is still read-only.
    EXPECT_EQ(target.DATABASEID, 0);
    EXPECT_EQ(target.TypeSet(), nullptr);
    EXPECT_FALSE(SameGuid(target.ModelGuid, s.ModelGuid));
    EXPECT_FALSE(SameGuid(target.InstanceGuid, s.InstanceGuid));
    EXPECT_EQ(target.TreeWidth, 200);
    EXPECT_EQ(target.FILEVERSION, "");
    EXPECT_EQ(target.FileName, "");
    EXPECT_TRUE(target.ReadOnly);
}

TEST(ProjektTest, ListsAreReachedByKindAndOwnedByTheModel) {
    TestProject p;
    for (const ModelListToken& entry : kModelListTokens) {
        TListCleared* list = p.model.List(entry.kind);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Owner(), &p.model);
        // A list may decline to name an item class, and value_or then lets it pass; one that names
        // a class must agree with the token table.
        EXPECT_EQ(list->ItemClassToken().value_or(entry.classToken), entry.classToken) << list->ClassName();
    }
    EXPECT_EQ(p.model.List(ListKind::DataTypes), &p.definition.DataTypes);
    EXPECT_EQ(p.model.ListAs<TTemplateList>(ListKind::ModelTemplates), &p.model.ModelTemplates);
}

TEST(ProjektTest, ContextAnswersWhatTheModelObjectsAsk) {
    TestProject p;
    TEntita& customer = p.build.Entity("Customer");
    customer.TABLENAME = "T_CUSTOMER";
    TAtribut& id = p.build.Key(customer, "Id");
    EXPECT_EQ(p.model.EntityTableName(customer.ID), "T_CUSTOMER");
    // An unknown entity gives nullopt, which callers can tell apart from an entity whose table
    // name is empty.
    EXPECT_EQ(p.model.EntityTableName(99), std::nullopt);
    EXPECT_EQ(id.ExpandMacros("%TABLENAME%.%colname%"), "T_CUSTOMER.Id");

    TToDoItem& first = p.build.ToDo("a", TToDoItem::kEntity, customer.ID);
    // Has the same object ID but another object kind, so it must not be counted: both have to
    // match. The index passed to GetToDoItem runs over the matches, so "c", third in the list, is
    // found at 1.
    p.build.ToDo("b", TToDoItem::kRelationship, customer.ID);
    TToDoItem& second = p.build.ToDo("c", TToDoItem::kEntity, customer.ID);
    EXPECT_EQ(p.model.CountToDoItems(TToDoItem::kEntity, customer.ID), 2);
    EXPECT_EQ(p.model.GetToDoItem(TToDoItem::kEntity, customer.ID, 0), &first);
    EXPECT_EQ(p.model.GetToDoItem(TToDoItem::kEntity, customer.ID, 1), &second);
    EXPECT_EQ(p.model.GetToDoItem(TToDoItem::kEntity, customer.ID, 2), nullptr);
    EXPECT_EQ(p.model.GetToDoItem(TToDoItem::kEntity, customer.ID, -1), nullptr);

    TUserEdit& flag = p.build.UserEditor("Audited", UserEditLevel::Attribute, TUserEdit::kLogical, "1");
    const UserFieldDefault field = p.model.GetUserFieldDefault(flag);
    EXPECT_EQ(field.type, TUserEdit::kLogical);
    EXPECT_TRUE(field.asBool);
    // The attribute was given no value of its own, so true comes from the default text "1" of the
    // user field.
    EXPECT_TRUE(id.GetVariablesWithDefaults().GetBoolean("Audited"));

    EXPECT_TRUE(p.model.GetDfdDefaultMinispec());
    // Changed after the model was built: a new process asks the global object through the model
    // each time, so its LOWESTLEVEL follows at once.
    p.global.dfdDefaultMinispec = false;
    EXPECT_FALSE(p.model.Processes.AddNew()->LOWESTLEVEL);
    EXPECT_EQ(&p.model.GetPrompt(), &p.global.prompt);
    EXPECT_DOUBLE_EQ(p.model.TitleBlock.CREATED, p.global.clock.now);
}

class RecordingObserver : public ProjectObserver {
public:
    // Each override notes its call as text, so one comparison covers which requests arrived and in
    // what order. Returning true reports a successful save.
    bool SaveModel() override {
        calls.push_back("save");
        return true;
    }
    void CloseModel() override { calls.push_back("close"); }
    void RebuildDiagram() override { calls.push_back("rebuild"); }
    void SubmodelViewChanged(const TSubmodel& submodel, ViewChange change) override {
        // Records the submodel's ID and ignores the kind of change, so zoom and shadow would look
        // alike here.
        calls.push_back("view of " + std::to_string(submodel.ID));
    }

    std::vector<std::string> calls;
};

TEST(ProjektTest, WindowRequestsGoToTheObserverWhenThereIsOne) {
    FakeGlobal global;
    TProjekt model(global);
    TSubmodel& main = *model.CreateMainSubmodel();
    model.CloseDesignWindow();  // no window: nothing happens
    model.RedrawDesignWindow();
    // No observer is set yet, so the request is dropped and not kept for later; the list at the
    // end holds just the three calls made after SetObserver.
    main.ReportViewChange(ViewFlag::Shadow);
    RecordingObserver window;
    model.SetObserver(&window);
    model.RedrawDesignWindow();
    main.ReportViewChange(ViewValue::Zoom);
    model.CloseDesignWindow();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"rebuild", "view of 0", "close"}));
}

TEST(ProjektTest, FileLockHoldsTheFileAgainstOtherModels) {
    TempFolder folder;
    const std::filesystem::path file = folder / "model.dm2";
    WriteFile(file, "model");
    FakeGlobal global;
    // Must come before the models are built, because they take LockEnabled from it in their
    // constructors.
    global.lockFiles = true;
    TProjekt first(global);
    TProjekt second(global);
    first.FileName = file;
    second.FileName = file;

    EXPECT_TRUE(first.SetFileLock(true));
    EXPECT_TRUE(first.LockActive());
    EXPECT_TRUE(first.SetFileLock(true));  // already held: nothing to do

    // The second one cannot have it: it is told, and knows it holds nothing.
    EXPECT_FALSE(second.SetFileLock(true));
    EXPECT_FALSE(second.LockActive());
    ASSERT_EQ(global.prompt.shown.size(), 1u);
    EXPECT_EQ(global.prompt.shown[0].text, "Unable to lock file \"" + file.string() +
                                               "\": the file is in use.\r\nThe model is read-only; it can be saved "
                                               "under another name.");
    EXPECT_TRUE(second.FileInUse());
    EXPECT_EQ(global.prompt.shown[0].icon, PromptIcon::Warning);

    // Releasing also returns true, and the second model can then take the lock. Its success clears
    // the FileInUse state left by the failed attempt.
    EXPECT_TRUE(first.SetFileLock(false));
    EXPECT_FALSE(first.LockActive());
    EXPECT_TRUE(second.SetFileLock(true));
    EXPECT_TRUE(second.LockActive());
    EXPECT_FALSE(second.FileInUse());
}

TEST(ProjektTest, FileLockIsReleasedWithTheModelAndNeverTakenWhenDisabled) {
    TempFolder folder;
    const std::filesystem::path file = folder / "model.dm2";
    WriteFile(file, "model");
    FakeGlobal global;
    global.lockFiles = true;
    {
        // The inner scope destroys the holder without an explicit release; the model created after
        // it could not lock the file if the destructor kept the lock.
        TProjekt holder(global);
        holder.FileName = file;
        ASSERT_TRUE(holder.SetFileLock(true));
    }
    TProjekt model(global);
    model.FileName = file;
    model.LockEnabled = false;
    EXPECT_TRUE(model.SetFileLock(true));  // counts as a release
    EXPECT_FALSE(model.LockActive());
    model.LockEnabled = true;
    EXPECT_TRUE(model.SetFileLock(true));
    EXPECT_TRUE(model.LockActive());
    // The lock is held at this point, so asking for it with locking disabled must drop it and not
    // merely refuse a new one.
    model.LockEnabled = false;
    model.SetFileLock(true);
    EXPECT_FALSE(model.LockActive());
    EXPECT_TRUE(global.prompt.shown.empty());
}

TEST(ProjektTest, MissingFileCannotBeLocked) {
    TempFolder folder;
    FakeGlobal global;
    global.lockFiles = true;
    TProjekt model(global);
    model.FileName = folder / "gone.dm2";
    // A missing file fails like one in use: the call returns false, nothing is held and one
    // message names the file.
    EXPECT_FALSE(model.SetFileLock(true));
    EXPECT_FALSE(model.LockActive());
    ASSERT_EQ(global.prompt.shown.size(), 1u);
    EXPECT_NE(global.prompt.shown[0].text.find("gone.dm2"), std::string::npos);
}

TEST(ProjektTest, ShippedDefinitionsServeAModel) {
    FakeGlobal global;
    global.LoadShippedDefinitions();
    TProjekt model(global);
    model.SetDatabase(500);
    model.ApplyDatabaseDefaults();
    EXPECT_EQ(model.TypeSet()->NAME, "PostgreSQL 15");
    ASSERT_NE(model.CustomTypeSet(), nullptr);
    EXPECT_TRUE(model.GetDRISupp());
    EXPECT_TRUE(model.GetIndexClusterSupp());
    EXPECT_TRUE(model.Integrity.LDRIPARUPDRESTRICT);
    EXPECT_EQ(model.DEFAULTPHRELNAME, "fk_%childtablename%_%parenttablename%");
    // The default type is stored as an ID, so it has to exist in the list of the same definition.
    EXPECT_NE(model.DataTypes()->FindById(model.GetDefaultTypeId()), nullptr);
    EXPECT_EQ(model.MakeTableName("order line"), "order_line");
    EXPECT_TRUE(model.IsKeyword("select"));
}

TEST(VersionNumberTest, ThreePartsMakeOneNumber) {
    // The number is first * 1000000 + second * 1000 + third, so "2.15.0" gives 2000000 + 15000 +
    // 0. Empty parts are skipped, which makes the 5 in "2..5" the second part, and a fourth part
    // is ignored. A part that is not a number turns the whole result into 0, as does a total above
    // 2147483647.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"", 0},
        {"   ", 0},
        {"3", 3000000},
        {"1.2", 1002000},
        {"2..5", 2005000},
        {"..2.8.5", 2008005},
        {"2.8.5", 2008005},
        {" 2 . 15 . 0 ", 2015000},
        {"2.23.1", 2023001},
        {"2.23.1.341", 2023001},
        {"x.1", 0},
        {"2.1x.0", 0},
        {"2147.483.647", 2147483647},
        {"2147.483.648", 0},  // beyond 32 bits
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(VersionToNumber(text), number) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace zentaro::testing
