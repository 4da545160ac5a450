#include <gtest/gtest.h>

#include "model/lists/TList_DataFlow.h"
#include "model/lists/TList_DataStore.h"
#include "model/lists/TList_Proces.h"
#include "model/lists/TList_Terminator.h"
#include "support/DispatchCalls.h"
#include "support/FakeModel.h"
#include "support/VariantValues.h"

namespace zentaro::testing {
namespace {

// A model with the four DFD lists.
class DfdMembersTest : public ::testing::Test {
protected:
    FakeModel model;
    TList_Proces& processes = model.MakeList<TList_Proces>(ListKind::Processes);
    TList_DataStore& stores = model.MakeList<TList_DataStore>(ListKind::DataStores);
    TList_Terminator& terminators = model.MakeList<TList_Terminator>(ListKind::Terminators);
    TList_DataFlow& flows = model.MakeList<TList_DataFlow>(ListKind::DataFlows);

    TProces* AddProcess(int32_t level) {
        TProces* p = processes.AddNew();
        p->PROCESSID = level;
        return p;
    }
};

TEST_F(DfdMembersTest, NameIsReadOnlyToScriptsEvenInAWritableModel) {
    ASSERT_FALSE(model.readOnly);
    TProces* process = AddProcess(0);
    TDataStore* store = stores.AddNew();
    TTerminator* terminator = terminators.AddNew();
    TDataFlow* flow = flows.AddNew();
    for (TBase* object : std::initializer_list<TBase*>{process, store, terminator, flow}) {
        const std::string before = object->NAME;
        ExpectScriptError(PutProp(*object, "Name", Str("renamed")), "Readonly property", "NAME");
        EXPECT_EQ(object->NAME, before);
        EXPECT_EQ(GetProp(*object, "name").value, Str(before));
        // The own members come first; the inherited ones are still there after them.
        EXPECT_EQ(object->GetMemberTable().At(0).name, object == flow ? "ID" : "NAME");
        EXPECT_EQ(GetProp(*object, "InterfaceName").value, Str(object->ClassName()));
        EXPECT_TRUE(CallByName(*object, "SetUserVariable", kDispatchMethod, {Str("v"), Str("1")}, false).Succeeded());
    }
    ExpectScriptError(PutProp(*flow, "ID", I4(5)), "Readonly property", "ID");
    EXPECT_EQ(GetProp(*flow, "ID").value, I4(flow->ID));
    ExpectScriptError(PutProp(*process, "Notes", Str("x")), "Readonly property", "NOTES");
    ExpectScriptError(PutProp(*terminator, "Description", Str("x")), "Readonly property", "DESCRIPTION");
}

TEST_F(DfdMembersTest, MembersListingShowsBothNames) {
    TTerminator terminator(&model);
    const std::string text = GetProp(terminator, "Members").value.AsString();
    EXPECT_NE(text.find("PROPERTY READONLY NAME ZNST_STRING\r\n"), std::string::npos);
    EXPECT_NE(text.find("PROPERTY NAME ZNST_STRING\r\n"), std::string::npos);
    const MemberTable& table = TTerminator::ClassMembers();
    const char* own[] = {"NAME", "PROCESSID", "PARENTID", "DESCRIPTION", "NOTES"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table.At(i).name, own[i]);
    }
    EXPECT_EQ(table.At(5).name, "INTERFACENAME");
    EXPECT_EQ(table.Count(), 5 + TBase::ClassMembers().Count());
}

TEST_F(DfdMembersTest, OwnMemberOrderOfEachClass) {
    auto names = [](const MemberTable& table, int count) {
        std::vector<std::string> result;
        for (int i = 0; i < count; ++i) {
            result.push_back(table.At(i).name);
        }
        return result;
    };
    EXPECT_EQ(names(TProces::ClassMembers(), 16),
              (std::vector<std::string>{"NAME", "PROCESSID", "PARENTID", "DESCRIPTION", "SPECIFICATION", "LOWESTLEVEL",
                                        "PROCESSNO", "COUNTPROCESSES", "PROCESSES", "COUNTDATASTORES", "DATASTORES",
                                        "COUNTTERMINATORS", "TERMINATORS", "COUNTDATAFLOWS", "DATAFLOWS", "NOTES"}));
    EXPECT_EQ(names(TDataStore::ClassMembers(), 6),
              (std::vector<std::string>{"NAME", "PROCESSID", "PARENTID", "ENTITYID", "DESCRIPTION", "NOTES"}));
    EXPECT_EQ(names(TDataFlow::ClassMembers(), 11),
              (std::vector<std::string>{"ID", "NAME", "PROCESSID", "PARENTID", "TYPE", "FROMID", "TOID", "FROMOBJTYPE",
                                        "TOOBJTYPE", "DESCRIPTION", "NOTES"}));
}

TEST_F(DfdMembersTest, ImagesReadTheirOriginalsNamesAndDescriptiveValues) {
    TDataStore* original = stores.AddNew();
    original->ENTITYID = 12;
    original->DESCRIPTION = "original's";
    TDataStore* image = stores.AddNew();
    image->PARENTID = original->ID;
    image->NAME = "stale";
    image->ENTITYID = 0;
    image->DESCRIPTION = "image's";
    image->NOTES = "own";
    EXPECT_FALSE(image->IsMaster());
    EXPECT_EQ(image->GetMasterId(), original->ID);
    EXPECT_EQ(image->GetMaster(), original);
    EXPECT_EQ(GetProp(*image, "EntityId").value, I4(12));
    EXPECT_EQ(GetProp(*image, "Name").value, Str("Data Store1"));
    EXPECT_EQ(GetProp(*image, "Description").value, Str("image's"));
    EXPECT_EQ(GetProp(*image, "Notes").value, Str("own"));
    EXPECT_EQ(GetProp(*image, "ParentId").value, I4(original->ID));

    TProces* process = AddProcess(0);
    process->DESCRIPTION = {"d"};
    process->SPECIFICATION = {"s1", "s2"};
    process->LOWESTLEVEL = true;
    process->NumberText = "3";
    process->NOTES = {"master notes"};
    TProces* processImage = AddProcess(process->ID);
    processImage->PARENTID = process->ID;
    processImage->NOTES = {"image notes"};
    EXPECT_EQ(GetProp(*processImage, "Name").value, Str(process->NAME));
    EXPECT_EQ(GetProp(*processImage, "Description").value, Str("d\r\n"));
    EXPECT_EQ(GetProp(*processImage, "Specification").value, Str("s1\r\ns2\r\n"));
    EXPECT_EQ(GetProp(*processImage, "LowestLevel").value, Variant::FromBool(true));
    EXPECT_EQ(GetProp(*processImage, "ProcessNo").value, Str("3"));
    EXPECT_EQ(GetProp(*processImage, "Notes").value, Str("image notes\r\n"));

    TDataFlow* flow = flows.AddNew();
    flow->TYPE = TDataFlow::kControlFlow;
    TDataFlow* flowImage = flows.AddNew();
    flowImage->PARENTID = flow->ID;
    flowImage->FROMID = 4;
    EXPECT_EQ(GetProp(*flowImage, "Type").value, I4(1));
    EXPECT_EQ(GetProp(*flowImage, "Name").value, Str("Flow1"));
    EXPECT_EQ(GetProp(*flowImage, "ID").value, I4(2));
    EXPECT_EQ(GetProp(*flowImage, "FromId").value, I4(4));

    TTerminator* terminator = terminators.AddNew();
    TTerminator* terminatorImage = terminators.AddNew();
    terminatorImage->PARENTID = terminator->ID;
    EXPECT_EQ(GetProp(*terminatorImage, "Name").value, Str("Terminator1"));
    EXPECT_EQ(terminatorImage->GetMaster(), terminator);
    EXPECT_EQ(terminator->GetMaster(), terminator);
}

TEST_F(DfdMembersTest, ImageWithoutItsOriginalReadsItself) {
    TDataStore* orphan = stores.AddNew();
    orphan->PARENTID = 99;
    orphan->ENTITYID = 5;
    EXPECT_EQ(orphan->GetMaster(), nullptr);
    EXPECT_EQ(orphan->GetMasterId(), 99);
    EXPECT_EQ(GetProp(*orphan, "EntityId").value, I4(5));
    EXPECT_EQ(GetProp(*orphan, "Name").value, Str("Data Store1"));

    // Outside a model there is no list to look in either.
    TProces loose(nullptr);
    loose.PARENTID = 1;
    loose.NAME = "alone";
    EXPECT_EQ(loose.GetMaster(), nullptr);
    EXPECT_EQ(GetProp(loose, "Name").value, Str("alone"));
    EXPECT_EQ(GetProp(loose, "CountProcesses").value, I4(0));
    ExpectScriptError(CallMethod(loose, "Processes", {I4(0)}), "Invalid index 0", "PROCESSES");
}

TEST_F(DfdMembersTest, ProcessesEnumerateTheContentsOfTheirLevel) {
    TProces mainProcess(&model);  // the project's, outside the list
    mainProcess.NAME = "Main process";
    TProces* top1 = AddProcess(0);
    TProces* top2 = AddProcess(0);
    TProces* inner = AddProcess(top1->ID);
    TProces* innerImage = AddProcess(top1->ID);
    innerImage->PARENTID = top2->ID;  // images count too
    TDataStore* store = stores.AddNew();
    store->PROCESSID = top1->ID;
    terminators.AddNew()->PROCESSID = 0;
    TDataFlow* flowA = flows.AddNew();
    flowA->PROCESSID = top1->ID;
    TDataFlow* flowB = flows.AddNew();
    flowB->PROCESSID = top1->ID;
    flows.AddNew()->PROCESSID = top2->ID;

    EXPECT_EQ(GetProp(mainProcess, "ProcessId").value, I4(-1));
    EXPECT_EQ(GetProp(*top1, "ProcessId").value, I4(0));
    EXPECT_EQ(GetProp(*inner, "ProcessId").value, I4(top1->ID));
    EXPECT_EQ(GetProp(mainProcess, "CountProcesses").value, I4(2));
    EXPECT_EQ(CallMethod(mainProcess, "Processes", {I4(1)}).value.AsDispatch().Get(), top2);
    EXPECT_EQ(GetProp(mainProcess, "CountTerminators").value, I4(1));
    EXPECT_EQ(GetProp(mainProcess, "CountDataFlows").value, I4(0));

    EXPECT_EQ(GetProp(*top1, "CountProcesses").value, I4(2));
    EXPECT_EQ(CallMethod(*top1, "Processes", {I4(0)}).value.AsDispatch().Get(), inner);
    EXPECT_EQ(CallMethod(*top1, "Processes", {I4(1)}).value.AsDispatch().Get(), innerImage);
    EXPECT_EQ(GetProp(*top1, "CountDataStores").value, I4(1));
    EXPECT_EQ(CallMethod(*top1, "DataStores", {I4(0)}).value.AsDispatch().Get(), store);
    EXPECT_EQ(GetProp(*top1, "CountTerminators").value, I4(0));
    EXPECT_EQ(GetProp(*top1, "CountDataFlows").value, I4(2));
    EXPECT_EQ(CallMethod(*top1, "DataFlows", {I4(1)}).value.AsDispatch().Get(), flowB);

    ExpectScriptError(CallMethod(*top1, "DataFlows", {I4(2)}), "Invalid index 2", "DATAFLOWS");
    ExpectScriptError(CallMethod(*top1, "DataFlows", {I4(-1)}), "Invalid index -1", "DATAFLOWS");
    ExpectScriptError(CallMethod(*top1, "Terminators", {I4(0)}), "Invalid index 0", "TERMINATORS");
    ExpectScriptError(CallMethod(*top1, "DataStores", {I4(1)}), "Invalid index 1", "DATASTORES");
}

TEST_F(DfdMembersTest, DataStoreNotesAreTheOneWritableMember) {
    model.readOnly = true;
    TDataStore* store = stores.AddNew();
    EXPECT_TRUE(PutProp(*store, "Notes", Str("written")).Succeeded());
    EXPECT_EQ(store->NOTES, "written");
    ExpectScriptError(PutProp(*store, "EntityId", I4(1)), "Readonly property", "ENTITYID");
}

TEST_F(DfdMembersTest, DisconnectingAnEndMakesItLooseAtARandomPosition) {
    TDataFlow* flow = flows.AddNew();
    flow->FROMOBJTYPE = TDataFlow::kEndProcess;
    flow->FROMID = 3;
    flow->TOOBJTYPE = TDataFlow::kEndTerminator;
    flow->TOID = 4;
    model.rng.values = {0, 199, 57, 1000};
    flow->DisconnectTo();
    EXPECT_EQ(flow->TOOBJTYPE, TDataFlow::kEndLoose);
    EXPECT_EQ(flow->TOID, 0);
    EXPECT_EQ(flow->TOPOSITION, (Point{20, 219}));
    EXPECT_EQ(flow->FROMID, 3);  // the other end stays
    flow->DisconnectFrom();
    EXPECT_EQ(flow->FROMOBJTYPE, TDataFlow::kEndLoose);
    EXPECT_EQ(flow->FROMID, 0);
    EXPECT_EQ(flow->FROMPOSITION, (Point{77, 20}));
    EXPECT_EQ(model.rng.requests, (std::vector<int32_t>{200, 200, 200, 200}));

    TDataFlow loose(nullptr);
    for (int i = 0; i < 50; ++i) {
        loose.DisconnectTo();
        EXPECT_GE(loose.TOPOSITION.x, 20);
        EXPECT_LE(loose.TOPOSITION.x, 219);
        EXPECT_GE(loose.TOPOSITION.y, 20);
        EXPECT_LE(loose.TOPOSITION.y, 219);
    }
}

TEST_F(DfdMembersTest, BreakPointOperations) {
    TDataFlow flow(nullptr);
    flow.SetPoints({{1, 2}, {3, 4}});
    EXPECT_EQ(flow.POINTS, (std::vector<Point>{{1, 2}, {3, 4}}));
    flow.SetPoints({{5, 6}});
    EXPECT_EQ(flow.POINTS, (std::vector<Point>{{5, 6}}));
    flow.ClearPoints();
    EXPECT_TRUE(flow.POINTS.empty());
}

TEST_F(DfdMembersTest, NumberedNameJoinsNumberAndName) {
    TProces process(nullptr);
    process.NAME = "Billing";
    process.NumberText = "1.2";
    std::string text = "old";
    process.GetNumberedName(text);
    EXPECT_EQ(text, "1.2 - Billing");
}

}  // namespace
}  // namespace zentaro::testing
