#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/common/Cp1250.h"
#include "project/projekt/TProjekt.h"
#include "support/DispatchCalls.h"
#include "support/project/FakeGlobal.h"
#include "versions/list/TListVerze.h"

namespace zentaro::testing {
namespace {

TEST(VersionRecord, ScriptMembers) {
    FakeGlobal global;
    TListVerze list(global);
    TVerze& v = *list.AddNew();
    v.VERFULL = "1.1.2.0";
    v.FILENAME = "00012345.DV2";
    v.DESCR = {"one", "two"};

    EXPECT_EQ(GetProp(v, "InterfaceName").value, Variant::FromString("IVMInfo"));
    EXPECT_EQ(GetProp(v, "ID").value, Variant::FromI4(v.ID));
    EXPECT_EQ(GetProp(v, "Version").value, Variant::FromString("1.1.2.0"));
    EXPECT_EQ(GetProp(v, "FileName").value, Variant::FromString("00012345.DV2"));
    EXPECT_EQ(GetProp(v, "notes").value, Variant::FromString("one\r\ntwo\r\n"));
    for (const char* readOnly : {"Version", "FileName"}) {
        ExpectScriptError(PutProp(v, readOnly, Variant::FromString("x")), "Readonly property",
                          cp1250::UpperAscii(readOnly));
    }
    EXPECT_EQ(v.VERFULL, "1.1.2.0");

    ASSERT_TRUE(PutProp(v, "Created", Variant::FromDate(45000.25)).Succeeded());
    ASSERT_TRUE(PutProp(v, "Modified", Variant::FromDate(45001.75)).Succeeded());
    EXPECT_EQ(v.CREATED, 45000.25);
    EXPECT_EQ(v.MODIFIED, 45001.75);
    EXPECT_EQ(GetProp(v, "Created").value, Variant::FromDate(45000.25));
    EXPECT_EQ(GetProp(v, "Modified").value, Variant::FromDate(45001.75));

    ASSERT_TRUE(PutProp(v, "Notes", Variant::FromString("a\r\nb\nc\r\n")).Succeeded());
    EXPECT_EQ(v.DESCR, (StringList{"a", "b", "c"}));
    ASSERT_TRUE(PutProp(v, "Notes", Variant::FromString("")).Succeeded());
    EXPECT_TRUE(v.DESCR.empty());

    const DispatchHandle handle = v.GetDispatch();
    list.Clear();
    DispId id = kDispIdUnknown;
    const DispResult gone = handle.GetIDsOfNames({"Version"}, id);
    EXPECT_EQ(gone.status, DispStatus::Exception);
    EXPECT_EQ(gone.excepInfo.description, kObjectGoneMessage);
}

TEST(VersionRecord, HandlersCallTheManagerAndAFreedRecordUnhooksTheModel) {
    FakeGlobal global;
    TProjekt model(global);
    TListVerze list(global);
    TVerze& v = *list.AddNew();
    v.VERFULL = "1.0";
    v.NAME = "First";
    v.Model = model.GetDispatch();
    v.IsCheckedOut = true;
    EXPECT_EQ(v.GetModel(), &model);
    EXPECT_EQ(v.GetCaption(), "1.0  First");

    std::vector<std::string> calls;
    v.OnModified = [&](TVerze& sender) { calls.push_back(sender.IsModified ? "modified again" : "modified"); };
    v.OnSaved = [&](TVerze&) { calls.push_back("saved"); };
    v.OnClosed = [&](TVerze& sender) { calls.push_back(sender.IsCheckedOut ? "closed, still out" : "closed"); };
    int windowsOwn = 0;
    model.OnModified.Add([&](TProjekt&) { ++windowsOwn; });
    v.Hook(model);

    model.SetModified(true);
    EXPECT_TRUE(v.IsModified);
    EXPECT_EQ(windowsOwn, 1);
    v.ModelModified();
    model.OnAfterSave.Fire(model);
    model.OnDestroy.Fire(model);
    EXPECT_EQ(calls, (std::vector<std::string>{"modified", "modified again", "saved", "closed"}));
    EXPECT_FALSE(v.IsCheckedOut);
    // The destruction took the record's listeners off; the other owner's stays.
    EXPECT_FALSE(v.Hooked());
    EXPECT_EQ(model.OnModified.Count(), 1u);
    EXPECT_TRUE(model.OnAfterSave.Empty());

    v.Hook(model);
    v.Hook(model);  // hooked again: one set of listeners
    EXPECT_EQ(model.OnModified.Count(), 2u);
    list.Clear();
    EXPECT_EQ(model.OnModified.Count(), 1u);
    EXPECT_TRUE(model.OnDestroy.Empty());
    EXPECT_TRUE(model.OnAfterSave.Empty());
}

TEST(VersionRecord, ModelGoneFirst) {
    FakeGlobal global;
    TListVerze list(global);
    TVerze& v = *list.AddNew();
    {
        TProjekt model(global);
        v.Model = model.GetDispatch();
        v.IsCheckedOut = true;
    }
    EXPECT_EQ(v.GetModel(), nullptr);
    EXPECT_FALSE(v.SaveModel("/nonexistent/x.DV2"));
}

}  // namespace
}  // namespace zentaro::testing
