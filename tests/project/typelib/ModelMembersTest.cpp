#include <gtest/gtest.h>

#include <functional>

#include "ModelCalls.h"
#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/definitions/ttyp_sady.h"

// The model's registered script members, called by name as a script host calls them.
namespace zentaro::testing {
namespace {

using ItemsOfModel = std::function<std::vector<const TZNAO*>(TProjekt&)>;

std::vector<const TZNAO*> Items(const TListCleared* list) {
    std::vector<const TZNAO*> items;
    for (int i = 0; list != nullptr && i < list->Count(); ++i) {
        items.push_back(list->GetItem(i));
    }
    return items;
}

template <auto List>
std::vector<const TZNAO*> Own(TProjekt& m) {
    return Items(&(m.*List));
}

ItemsOfModel CodeObjects(uint8_t kind) {
    return [kind](TProjekt& m) {
        std::vector<const TZNAO*> items;
        for (int i = 0; i < m.Triggers.Count(); ++i) {
            if (m.Triggers.GetItem(i)->TYPE == kind) {
                items.push_back(m.Triggers.GetItem(i));
            }
        }
        return items;
    };
}

struct CollectionRow {
    const char* count;
    const char* item;
    ItemsOfModel items;
};

const std::vector<CollectionRow>& CollectionRows() {
    static const std::vector<CollectionRow> rows = {
        {"CountEntities", "Entities", Own<&TProjekt::Entities>},
        {"CountAttributes", "Attributes", Own<&TProjekt::Attributes>},
        {"CountDataTypes", "DataTypes", [](TProjekt& m) { return Items(m.DataTypes()); }},
        {"CountDictTypes", "DictTypes", Own<&TProjekt::DictTypes>},
        {"CountRelations", "Relations", Own<&TProjekt::Relations>},
        {"CountIndexes", "Indexes", Own<&TProjekt::Indexes>},
        {"CountIndexItems", "IndexItems", Own<&TProjekt::IndexItems>},
        {"CountTriggers", "Triggers", CodeObjects(TTrigger::kTrigger)},
        {"CountTextObjects", "TextObjects", Own<&TProjekt::TextObjects>},
        {"CountTextObjectTypes", "TextObjectTypes",
         [](TProjekt& m) { return Items(m.TypeSet() != nullptr ? &m.TypeSet()->TextObjectTypes : nullptr); }},
        {"CountProcedures", "Procedures", CodeObjects(TTrigger::kProcedure)},
        {"CountViews", "Views", CodeObjects(TTrigger::kView)},
        {"CountModelTemplates", "ModelTemplates", Own<&TProjekt::ModelTemplates>},
        {"CountSystemTemplates", "SystemTemplates",
         [](TProjekt& m) { return Items(&m.Global().Definitions().TypeSets.SystemTemplates); }},
        {"CountUdfSystemTemplates", "UdfSystemTemplates",
         [](TProjekt& m) { return Items(&m.Global().Definitions().CustomTypeSets.SystemTemplates); }},
        {"CountDatabaseTemplates", "DatabaseTemplates",
         [](TProjekt& m) { return Items(m.TypeSet() != nullptr ? &m.TypeSet()->Templates : nullptr); }},
        {"CountUdfDatabaseTemplates", "UdfDatabaseTemplates",
         [](TProjekt& m) { return Items(m.CustomTypeSet() != nullptr ? &m.CustomTypeSet()->Templates : nullptr); }},
        {"CountAlterKeys", "AlterKeys", Own<&TProjekt::AlterKeys>},
        {"CountAlterKeyItems", "AlterKeyItems", Own<&TProjekt::AlterKeyItems>},
        {"CountUserRoles", "UserRoles", Own<&TProjekt::UserRoles>},
        {"CountUserPermiss", "UserPermiss", Own<&TProjekt::UserPermiss>},
        {"CountUsers", "Users", Own<&TProjekt::Users>},
        {"CountUserRoleUsers", "UserRoleUsers", Own<&TProjekt::UserRoleUsers>},
        {"CountProcesses", "Processes",
         [](TProjekt& m) {
             std::vector<const TZNAO*> items{&m.MainProcess};
             for (const TZNAO* process : Items(&m.Processes)) {
                 items.push_back(process);
             }
             return items;
         }},
        {"CountDataStores", "DataStores", Own<&TProjekt::DataStores>},
        {"CountTerminators", "Terminators", Own<&TProjekt::Terminators>},
        {"CountDataFlows", "DataFlows", Own<&TProjekt::DataFlows>},
        {"CountSubmodels", "Submodels", Own<&TProjekt::Submodels>},
        {"CountToDoItems", "ToDoItems", Own<&TProjekt::ToDoItems>},
    };
    return rows;
}

// Every collection: its count, its first and last item, and the index message for -1 and for the
// first index past the end. On the full model every list has items; on a model without a target
// database those of the definition are empty.
void CheckCollections(TProjekt& m, bool expectItems) {
    for (const CollectionRow& row : CollectionRows()) {
        SCOPED_TRACE(row.item);
        const std::vector<const TZNAO*> expected = row.items(m);
        const auto count = static_cast<int32_t>(expected.size());
        EXPECT_EQ(GetProp(m, row.count).value, I4(count));
        if (expectItems) {
            ASSERT_GT(count, 0);
        }
        if (count > 0) {
            EXPECT_EQ(ObjectOf(CallMethod(m, row.item, {I4(0)})), expected.front());
            EXPECT_EQ(ObjectOf(CallMethod(m, row.item, {I4(count - 1)})), expected.back());
        }
        ExpectIndexError(CallMethod(m, row.item, {I4(count)}), count, count, row.item);
        ExpectIndexError(CallMethod(m, row.item, {I4(-1)}), -1, count, row.item);
    }
}

TEST(ModelMembers, EveryCollectionCountsIndexesAndRefusesABadIndex) {
    FullModelFixture f;
    CheckCollections(f.p.model, true);
    FakeGlobal global;
    TProjekt bare(global);
    CheckCollections(bare, false);
}

TEST(ModelMembers, CodeObjectsAreCountedAndIndexedByKind) {
    TestProject p;
    const uint8_t kinds[] = {TTrigger::kProcedure, TTrigger::kTrigger, TTrigger::kProcedure, TTrigger::kTrigger,
                             TTrigger::kProcedure};
    std::vector<TTrigger*> made;
    for (uint8_t kind : kinds) {
        made.push_back(p.model.Triggers.AddNew());
        made.back()->TYPE = kind;
    }
    made[3]->ENABLED = false;
    TProjekt& m = p.model;
    EXPECT_EQ(GetProp(m, "CountTriggers").value, I4(2));
    EXPECT_EQ(GetProp(m, "CountProcedures").value, I4(3));
    EXPECT_EQ(GetProp(m, "CountViews").value, I4(0));
    EXPECT_EQ(ObjectOf(CallMethod(m, "Triggers", {I4(1)})), made[3]);
    EXPECT_EQ(ObjectOf(CallMethod(m, "Procedures", {I4(2)})), made[4]);
    ExpectIndexError(CallMethod(m, "Triggers", {I4(2)}), 2, 2, "Triggers");
    for (const TTrigger* item : made) {
        EXPECT_EQ(ObjectOf(CallMethod(m, "GetTrigger", {I4(item->ID)})), item);
    }
}

TEST(ModelMembers, TheTopProcessComesFirst) {
    FakeGlobal global;
    TProjekt m(global);
    EXPECT_EQ(GetProp(m, "CountProcesses").value, I4(1));
    EXPECT_EQ(ObjectOf(CallMethod(m, "Processes", {I4(0)})), &m.MainProcess);
    EXPECT_EQ(ObjectOf(CallMethod(m, "GetProcess", {I4(0)})), &m.MainProcess);
    EXPECT_EQ(m.MainProcess.NAME, "Main process");
    ExpectIndexError(CallMethod(m, "Processes", {I4(1)}), 1, 1, "Processes");
}

struct LookupRow {
    const char* member;
    ItemsOfModel items;
};

TEST(ModelMembers, EveryLookupFindsByIdAndRefusesAnUnknownOne) {
    FullModelFixture f;
    TProjekt& m = f.p.model;
    const std::vector<LookupRow> rows = {
        {"GetEntity", Own<&TProjekt::Entities>},
        {"GetAttribute", Own<&TProjekt::Attributes>},
        {"GetDataType", [](TProjekt& model) { return Items(model.DataTypes()); }},
        {"GetDictType", Own<&TProjekt::DictTypes>},
        {"GetRelation", Own<&TProjekt::Relations>},
        {"GetIndex", Own<&TProjekt::Indexes>},
        {"GetIndexItem", Own<&TProjekt::IndexItems>},
        {"GetTrigger", Own<&TProjekt::Triggers>},
        {"GetModelTemplate", Own<&TProjekt::ModelTemplates>},
        {"GetAlterKey", Own<&TProjekt::AlterKeys>},
        {"GetAlterKeyItem", Own<&TProjekt::AlterKeyItems>},
        {"GetUserRole", Own<&TProjekt::UserRoles>},
        {"GetUserPermiss", Own<&TProjekt::UserPermiss>},
        {"GetUser", Own<&TProjekt::Users>},
        {"GetUserRoleUser", Own<&TProjekt::UserRoleUsers>},
        {"GetProcess", Own<&TProjekt::Processes>},
        {"GetDataStore", Own<&TProjekt::DataStores>},
        {"GetTerminator", Own<&TProjekt::Terminators>},
        {"GetDataFlow", Own<&TProjekt::DataFlows>},
    };
    for (const LookupRow& row : rows) {
        SCOPED_TRACE(row.member);
        const std::vector<const TZNAO*> items = row.items(m);
        ASSERT_FALSE(items.empty());
        const auto* last = dynamic_cast<const TBase*>(items.back());
        EXPECT_EQ(ObjectOf(CallMethod(m, row.member, {I4(last->ID)})), last);
        ExpectScriptError(CallMethod(m, row.member, {I4(4711)}), "Id 4711 out of range.",
                          cp1250::UpperAscii(row.member));
    }
    FakeGlobal global;
    TProjekt bare(global);
    ExpectScriptError(CallMethod(bare, "GetDataType", {I4(1)}), "Id 1 out of range.", "GETDATATYPE");
}

TEST(ModelMembers, ReadOnlyMembersRefuseAWrite) {
    FullModelFixture f;
    for (const char* member : {"CountEntities", "DatabaseId", "CountUserVariables", "VMInfo"}) {
        ExpectScriptError(PutProp(f.p.model, member, I4(3)), "Readonly property", cp1250::UpperAscii(member));
    }
    EXPECT_EQ(GetProp(f.p.model, "CountEntities").value, I4(f.p.model.Entities.Count()));
}

TEST(ModelMembers, UserVariablesKeepTheirTypeAndYieldToMembers) {
    FakeGlobal global;
    TProjekt m(global);
    EXPECT_EQ(GetProp(m, "CountUserVariables").value, I4(0));
    ExpectIndexError(CallMethod(m, "UserVariableName", {I4(0)}), 0, 0, "UserVariableName");
    EXPECT_EQ(CallMethod(m, "GetUserVariable", {Str("x")}).value, Str(""));

    ASSERT_TRUE(CallProcedure(m, "SetUserVariable", {Str("x"), I4(5)}).Succeeded());
    ASSERT_TRUE(CallProcedure(m, "SetUserVariable", {Str("x"), Str("abc")}).Succeeded());
    ASSERT_TRUE(CallProcedure(m, "SetUserVariable", {Str("flag"), Variant::FromBool(true)}).Succeeded());
    EXPECT_EQ(GetProp(m, "CountUserVariables").value, I4(2));
    EXPECT_EQ(CallMethod(m, "UserVariableName", {I4(0)}).value, Str("x"));
    EXPECT_EQ(CallMethod(m, "UserVariableType", {I4(0)}).value, I4(2));
    EXPECT_EQ(CallMethod(m, "GetUserVariable", {Str("x")}).value, Str("abc"));
    EXPECT_EQ(CallMethod(m, "UserVariableType", {I4(1)}).value, I4(1));
    EXPECT_EQ(CallMethod(m, "GetUserVariable", {Str("FLAG")}).value, Str("-1"));
    ExpectScriptError(CallProcedure(m, "SetUserVariable", {Str("x"), Variant::FromR8(1.5)}),
                      "Invalid type or number of arguments: SetUserVariable takes (a text, a text), (a text, a "
                      "Boolean) or (a text, an integer); it was given (a text, a number).",
                      "SETUSERVARIABLE");

    // As properties, by name without regard to case; a member of the same name wins.
    EXPECT_EQ(GetProp(m, "Flag").value, Variant::FromBool(true));
    ASSERT_TRUE(PutProp(m, "flag", I4(7)).Succeeded());
    EXPECT_EQ(m.VARIABLES.GetString("flag"), "7");
    m.VARIABLES.SetString("Author", "the variable");
    m.TitleBlock.AUTHOR = "the member";
    EXPECT_EQ(GetProp(m, "Author").value, Str("the member"));
    // A value of another type is not stored.
    EXPECT_FALSE(PutProp(m, "flag", Variant::FromR8(2.5)).Succeeded());
    EXPECT_EQ(m.VARIABLES.GetString("flag"), "7");
}

TEST(ModelMembers, OnlyTheFirstThousandAndOneVariablesAreProperties) {
    FakeGlobal global;
    TProjekt m(global);
    for (int i = 0; i <= 1001; ++i) {
        m.VARIABLES.SetInteger("v" + std::to_string(i), i);
    }
    EXPECT_EQ(GetProp(m, "v1000").value, I4(1000));
    EXPECT_EQ(GetProp(m, "v1001").status, DispStatus::MemberNotFound);
    EXPECT_EQ(CallMethod(m, "GetUserVariable", {Str("v1001")}).value, Str("1001"));
    // The ids between the ranges and above the variables name nothing.
    for (DispId id : {2002, 2500, 3002, 4004, 5000}) {
        EXPECT_EQ(CallId(m, id, kDispatchPropertyGet).status, DispStatus::MemberNotFound) << id;
    }
}

// The title block's notes split at any break, as typed; the model's scripts split at their line
// ends outside quoted values, a lone CR staying in its line.
TEST(ModelMembers, TextsOfLinesReadWithCrLfNotesSplitAtAnyBreakScriptsAtTheirLineEnds) {
    FakeGlobal global;
    TProjekt m(global);
    ASSERT_TRUE(PutProp(m, "Notes", Str("one\ntwo\rthree\r\nfour")).Succeeded());
    EXPECT_EQ(GetProp(m, "Notes").value, Str("one\r\ntwo\r\nthree\r\nfour\r\n"));
    EXPECT_EQ(m.TitleBlock.DESCRIPTION, (StringList{"one", "two", "three", "four"}));
    for (const char* member : {"ScriptBefore", "ScriptAfter"}) {
        SCOPED_TRACE(member);
        ASSERT_TRUE(PutProp(m, member, Str("one\ntwo\rthree\r\nfour")).Succeeded());
        EXPECT_EQ(GetProp(m, member).value, Str("one\r\ntwo\rthree\r\nfour\r\n"));
    }
    EXPECT_EQ(m.SCRIPTAFTER, (StringList{"one", "two\rthree", "four"}));
    ASSERT_TRUE(PutProp(m, "ScriptAfter", Str("x 'a\nb';\ny")).Succeeded());
    EXPECT_EQ(m.SCRIPTAFTER, (StringList{"x 'a\nb';", "y"}));
    ASSERT_TRUE(PutProp(m, "Notes", Str("")).Succeeded());
    EXPECT_EQ(GetProp(m, "Notes").value, Str(""));
}

TEST(ModelMembers, VMInfoAnswersTheVersionRecordWhileItLives) {
    FullModelFixture f;
    EXPECT_TRUE(GetProp(f.p.model, "VMInfo").value.IsEmpty());
    {
        TProjekt record(f.p.global);
        f.p.model.Version = record.GetDispatch();
        EXPECT_EQ(ObjectOf(GetProp(f.p.model, "VMInfo")), &record);
    }
    const DispResult gone = GetProp(f.p.model, "VMInfo");
    EXPECT_TRUE(gone.Succeeded());
    EXPECT_TRUE(gone.value.IsEmpty());
}

// Without a window: the submodel is the model's own setting, the process level the top one.
TEST(ModelMembers, TheViewWithoutAWindow) {
    FullModelFixture f;
    TProjekt& m = f.p.model;
    const int32_t shown = m.IDSUBMOD;
    EXPECT_EQ(GetProp(m, "CurrentSubmodelId").value, I4(shown));
    ASSERT_TRUE(PutProp(m, "CurrentSubmodelId", I4(4711)).Succeeded());
    EXPECT_EQ(m.IDSUBMOD, shown);
    const int32_t other = m.Submodels.GetItem(0)->ID != shown ? m.Submodels.GetItem(0)->ID : m.Submodels.GetItem(1)->ID;
    ASSERT_TRUE(PutProp(m, "CurrentSubmodelId", I4(other)).Succeeded());
    EXPECT_EQ(GetProp(m, "CurrentSubmodelId").value, I4(other));

    ASSERT_TRUE(PutProp(m, "CurrentProcessId", I4(m.Processes.GetItem(0)->ID)).Succeeded());
    EXPECT_EQ(GetProp(m, "CurrentProcessId").value, I4(0));
}

// A window records what it is asked to show.
class ViewRecorder : public ProjectObserver {
public:
    bool SaveModel() override { return false; }
    void CloseModel() override {}
    void RebuildDiagram() override {}
    void SubmodelViewChanged(const TSubmodel&, ViewChange) override {}
    void ShowSubmodel(int32_t submodelId) override { shown.push_back("submodel " + std::to_string(submodelId)); }
    void ShowDfdLevel(int32_t level) override {
        shown.push_back("level " + std::to_string(level));
        this->level = level;
    }
    int32_t ShownDfdLevel() const override { return level; }

    std::vector<std::string> shown;
    int32_t level = 0;
};

TEST(ModelMembers, TheViewOfTheWindowFollowsTheScript) {
    TestProject p;
    TProjekt& m = p.model;
    TProces& decomposed = p.build.Process("Order handling");
    decomposed.LOWESTLEVEL = false;
    TProces& lowest = p.build.Process("Check stock");
    lowest.LOWESTLEVEL = true;
    ViewRecorder window;
    m.SetObserver(&window);
    ASSERT_TRUE(PutProp(m, "CurrentSubmodelId", I4(4711)).Succeeded());
    for (int32_t id : {0, lowest.ID, 4711, decomposed.ID}) {
        ASSERT_TRUE(PutProp(m, "CurrentProcessId", I4(id)).Succeeded()) << id;
    }
    EXPECT_EQ(window.shown,
              (std::vector<std::string>{"submodel 4711", "level 0", "level " + std::to_string(decomposed.ID)}));
    EXPECT_EQ(GetProp(m, "CurrentProcessId").value, I4(decomposed.ID));
    EXPECT_FALSE(m.IsModified());
    m.SetObserver(nullptr);
}

TEST(ModelMembers, UserEditorsOfTheModelAndTheDefinitionsInOrder) {
    TestProject p;
    TProjekt& m = p.model;
    TUserEdit& own = p.build.UserEditor("Reviewer", UserEditLevel::Model);
    p.build.UserEditor("Entity owner", UserEditLevel::Entity);
    TUserEdit& generator = *p.global.Customisation(kTestDatabaseId).UserEdits.AddNew();
    generator.LEVEL = static_cast<uint8_t>(UserEditLevel::Generator);
    EXPECT_EQ(GetProp(m, "CountUserEditors").value, I4(2));
    EXPECT_EQ(ObjectOf(CallMethod(m, "UserEditors", {I4(0)})), &own);
    EXPECT_EQ(ObjectOf(CallMethod(m, "UserEditors", {I4(1)})), &generator);
    ExpectIndexError(CallMethod(m, "UserEditors", {I4(2)}), 2, 2, "UserEditors");
}

TEST(ModelMembers, AdditionsTakeTheNextIdAndTheirKind) {
    FullModelFixture f;
    TProjekt& m = f.p.model;
    const int32_t lastCode = m.Triggers.LastId();
    const auto* view = dynamic_cast<const TTrigger*>(ObjectOf(CallMethod(m, "AddView", {Str("ignored"), I4(1)})));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ID, lastCode + 1);
    EXPECT_EQ(view->TYPE, TTrigger::kView);
    EXPECT_EQ(m.Triggers.GetItem(m.Triggers.Count() - 1), view);
    const auto* text = dynamic_cast<const TTextObject*>(ObjectOf(CallMethod(m, "AddTextObject", {I4(7)})));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->TYPE, 7);
    const int32_t lastDict = m.DictTypes.LastId();
    const auto* dict = dynamic_cast<const TDict_item*>(ObjectOf(CallMethod(m, "AddDictType", {})));
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->ID, lastDict + 1);
}

TEST(ModelMembers, TheCustomisationsTemplatesWithoutACustomisation) {
    TestProject p;
    p.global.Definitions().CustomTypeSets.Clear();
    ASSERT_EQ(p.model.CustomTypeSet(), nullptr);
    EXPECT_EQ(GetProp(p.model, "CountUdfDatabaseTemplates").value, I4(0));
    ExpectIndexError(CallMethod(p.model, "UdfDatabaseTemplates", {I4(0)}), 0, 0, "UdfDatabaseTemplates");
}

// Every member that changes what the model file stores marks the model modified; reads, the
// read-only flag and the view do not.
struct ChangeCase {
    const char* what;
    std::function<DispResult(TProjekt&)> call;
    bool marks;
    bool succeeds = true;
};

TEST(ModelMembers, ChangesMarkTheModelModified) {
    const std::vector<ChangeCase> cases = {
        {"ProjectName", [](TProjekt& m) { return PutProp(m, "ProjectName", Str("p")); }, true},
        {"ModelName", [](TProjekt& m) { return PutProp(m, "ModelName", Str("m")); }, true},
        {"Author", [](TProjekt& m) { return PutProp(m, "Author", Str("a")); }, true},
        {"Company", [](TProjekt& m) { return PutProp(m, "Company", Str("c")); }, true},
        {"Version", [](TProjekt& m) { return PutProp(m, "Version", Str("2")); }, true},
        {"Created", [](TProjekt& m) { return PutProp(m, "Created", Variant::FromDate(45000)); }, true},
        {"Modified", [](TProjekt& m) { return PutProp(m, "Modified", Variant::FromDate(45001)); }, true},
        {"Notes", [](TProjekt& m) { return PutProp(m, "Notes", Str("n")); }, true},
        {"SQLScriptFileName", [](TProjekt& m) { return PutProp(m, "SQLScriptFileName", Str("s.sql")); }, true},
        {"ScriptBefore", [](TProjekt& m) { return PutProp(m, "ScriptBefore", Str("b")); }, true},
        {"ScriptAfter", [](TProjekt& m) { return PutProp(m, "ScriptAfter", Str("a")); }, true},
        {"SetUserVariable text",
         [](TProjekt& m) {
             return CallProcedure(m, "SetUserVariable", {Str("x"), Str("t")});
         },
         true},
        {"SetUserVariable Boolean",
         [](TProjekt& m) {
             return CallProcedure(m, "SetUserVariable", {Str("x"), Variant::FromBool(false)});
         },
         true},
        {"SetUserVariable integer",
         [](TProjekt& m) {
             return CallProcedure(m, "SetUserVariable", {Str("x"), I4(1)});
         },
         true},
        {"variable property", [](TProjekt& m) { return PutProp(m, "lDRISupp", I4(0)); }, true},
        {"AddTrigger", [](TProjekt& m) { return CallMethod(m, "AddTrigger", {}); }, true},
        {"AddProcedure", [](TProjekt& m) { return CallMethod(m, "AddProcedure", {}); }, true},
        {"AddView", [](TProjekt& m) { return CallMethod(m, "AddView", {}); }, true},
        {"AddTextObject", [](TProjekt& m) { return CallMethod(m, "AddTextObject", {I4(1)}); }, true},
        {"AddDictType", [](TProjekt& m) { return CallMethod(m, "AddDictType", {}); }, true},
        {"ReadOnly", [](TProjekt& m) { return PutProp(m, "ReadOnly", Variant::FromBool(false)); }, false},
        {"CurrentSubmodelId", [](TProjekt& m) { return PutProp(m, "CurrentSubmodelId", I4(0)); }, false},
        {"CurrentProcessId", [](TProjekt& m) { return PutProp(m, "CurrentProcessId", I4(0)); }, false},
        {"a refused write",
         [](TProjekt& m) {
             return CallProcedure(m, "SetUserVariable", {Str("a b"), Str("c")});
         },
         false, false},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        FullModelFixture f;
        int fired = 0;
        f.p.model.OnModified.Add([&fired](TProjekt&) { ++fired; });
        EXPECT_EQ(c.call(f.p.model).Succeeded(), c.succeeds);
        EXPECT_EQ(f.p.model.IsModified(), c.marks);
        EXPECT_EQ(fired, c.marks ? 1 : 0);
    }
}

TEST(ModelMembers, ReadingAnyPropertyChangesNothing) {
    FullModelFixture f;
    TProjekt& m = f.p.model;
    const uint64_t changes = m.ChangeCount();
    for (const MemberRecord& record : m.GetMemberTable().Records()) {
        if (record.kind == MemberKind::Property) {
            EXPECT_TRUE(GetProp(m, record.spelling).Succeeded()) << record.spelling;
        }
    }
    EXPECT_FALSE(m.IsModified());
    EXPECT_EQ(m.ChangeCount(), changes);
}

// Scripts (the alter-script walk among them) write names and texts as the model's database does.
TEST(ModelMembers, SqlNamesAndTextsFollowTheModelsDatabase) {
    TestProject p;
    TProjekt& m = p.model;
    p.definition.UserVariables().SetString("SqlDialect", "SQLServer");
    EXPECT_EQ(CallMethod(m, "SqlName", {Str("Order Items")}).value, Str("[Order Items]"));
    EXPECT_EQ(CallMethod(m, "SqlName", {Str("order")}).value, Str("[order]"));  // a key word of the definition
    EXPECT_EQ(CallMethod(m, "SqlStoredName", {Str("[a]]b]")}).value, Str("a]b"));
    EXPECT_EQ(CallMethod(m, "SqlText", {Str("it's")}).value, Str("N'it''s'"));
    EXPECT_EQ(CallMethod(m, "SqlQualifiedName", {Str("dbo.Order Items")}).value, Str("dbo.[Order Items]"));
    EXPECT_EQ(CallMethod(m, "SqlQualifiedTypeName", {Str("dbo.it's")}).value, Str("dbo.[it's]"));
    EXPECT_EQ(CallMethod(m, "SqlStatements", {Str("a [b;];\n c '\\'; d"), Str("|")}).value, Str("a [b;]|c '\\'|d"));
    p.definition.UserVariables().SetString("SqlDialect", "MySQL");
    EXPECT_EQ(CallMethod(m, "SqlStatements", {Str("a [b;];\n c '\\'; d"), Str("|")}).value, Str("a [b|]|c '\\'; d"));
    p.definition.UserVariables().SetString("SqlDialect", "");
    ExpectScriptError(CallMethod(m, "SqlName", {Str("Order Items")}),
                      "The name \"Order Items\" cannot be written for Test SQL: it is no plain name (letters, digits "
                      "and \"_\", no reserved word) and the database has no delimited names.",
                      "SQLNAME");
}

}  // namespace
}  // namespace zentaro::testing
