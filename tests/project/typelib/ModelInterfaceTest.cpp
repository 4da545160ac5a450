#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "ModelCalls.h"
#include "support/TempFolder.h"

// The model's "IModel" members, called by dispatch id as a client bound to the interface calls.
namespace zentaro::testing {
namespace {

struct InterfaceEntry {
    DispId id;
    const char* name;
    MemberKind kind;
};

constexpr MemberKind F = MemberKind::Function;
constexpr MemberKind P = MemberKind::Procedure;
constexpr MemberKind Prop = MemberKind::Property;

TEST(ModelInterface, TheTableHoldsEveryEntryUnderItsId) {
    const std::vector<InterfaceEntry> expected = {
        {1, "AttribCount", F},
        {2, "Attrib", F},
        {3, "ModelClose", P},
        {4, "EntityCount", F},
        {5, "Entities", F},
        {6, "RelCount", F},
        {7, "Rel", F},
        {8, "DictCount", F},
        {9, "DictIt", F},
        {10, "TypeCount", F},
        {11, "TypeIt", F},
        {12, "IndexCount", F},
        {13, "Index", F},
        {14, "IndexItemsCount", F},
        {15, "IndexItem", F},
        {16, "TriggersCount", F},
        {17, "Trigger", F},
        {18, "ModelFileName", Prop},
        {19, "ModelName", Prop},
        {20, "SaveToFile", P},
        {21, "Save", P},
        {22, "Changed", F},
        {23, "FindEntOid", F},
        {24, "FindAttrOid", F},
        {25, "FindRelOid", F},
        {26, "FindDictItOid", F},
        {27, "FindTypeItOID", F},
        {28, "FindIndexOid", F},
        {29, "FindIndexItOid", F},
        {30, "ProjectName", Prop},
        {31, "Version", Prop},
        {32, "Author", Prop},
        {33, "Company", Prop},
        {34, "AlterKeysCount", F},
        {35, "AlterKey", F},
        {36, "AlterKeyItemsCount", F},
        {37, "AlterKeyItem", F},
        {38, "ScriptBefore", Prop},
        {39, "ScriptAfter", Prop},
        {40, "ModelCreated", Prop},
        {41, "RedrawDesign", P},
        {42, "DatType", F},
        {43, "ModelModified", Prop},
    };
    const MemberTable& table = TProjekt::TypeLibMembers();
    std::vector<const MemberRecord*> records;
    for (const MemberRecord& record : table.Records()) {
        records.push_back(&record);
    }
    std::sort(records.begin(), records.end(), [](const auto* a, const auto* b) { return a->dispId < b->dispId; });
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(records[i]->dispId, expected[i].id);
        EXPECT_EQ(records[i]->spelling, expected[i].name);
        EXPECT_EQ(records[i]->kind, expected[i].kind) << expected[i].name;
        // Every property is a get/put pair.
        if (expected[i].kind == Prop) {
            EXPECT_TRUE(records[i]->getter && records[i]->setter) << expected[i].name;
        }
    }
}

DispResult Call(TZNAO& object, DispId id, const std::vector<Variant>& args = {}) {
    return CallId(object, id, kDispatchMethod, args);
}

TEST(ModelInterface, IndexesAnswerNothingForMinusOneAndFailPastTheEnd) {
    FullModelFixture f;
    TProjekt& m = f.p.model;
    // Index argument members and the counts that bound them.
    const std::pair<DispId, DispId> indexed[] = {{2, 1},   {5, 4},   {7, 6},   {9, 8},   {11, 10},
                                                 {13, 12}, {15, 14}, {17, 16}, {35, 34}, {37, 36}};
    for (const auto& [item, count] : indexed) {
        SCOPED_TRACE(item);
        // AlterKeyItemsCount takes an argument it does not use.
        const int32_t n =
            Call(m, count, count == 36 ? std::vector<Variant>{I4(0)} : std::vector<Variant>{}).value.AsInt();
        ASSERT_GT(n, 0);
        EXPECT_NE(ObjectOf(Call(m, item, {I4(n - 1)})), nullptr);
        EXPECT_EQ(ObjectOf(Call(m, item, {I4(-1)})), nullptr);
        const DispResult beyond = Call(m, item, {I4(n)});
        EXPECT_EQ(beyond.status, DispStatus::Exception);
        EXPECT_EQ(beyond.excepInfo.description, Format("List index out of bounds (%d)", n));
    }
    // By name a script reaches the registered member, which refuses -1.
    ExpectIndexError(CallMethod(m, "Entities", {I4(-1)}), -1, m.Entities.Count(), "Entities");
}

TEST(ModelInterface, LookupsByIdAnswerNothingForAnUnknownId) {
    FullModelFixture f;
    TProjekt& m = f.p.model;
    const std::pair<DispId, const TListCleared*> lookups[] = {
        {23, &m.Entities},   {24, &m.Attributes}, {25, &m.Relations}, {26, &m.DictTypes},
        {27, m.DataTypes()}, {28, &m.Indexes},    {29, &m.IndexItems}};
    for (const auto& [id, list] : lookups) {
        SCOPED_TRACE(id);
        const TBase* last = list->GetItem(list->Count() - 1);
        EXPECT_EQ(ObjectOf(Call(m, id, {I4(last->ID)})), last);
        EXPECT_EQ(ObjectOf(Call(m, id, {I4(4711)})), nullptr);
    }
}

TEST(ModelInterface, CountsOfCodeObjectsAndAlternateKeyItems) {
    FullModelFixture f;
    TProjekt& m = f.p.model;
    for (uint8_t kind : {TTrigger::kTrigger, TTrigger::kProcedure, TTrigger::kView}) {
        ASSERT_GT(m.Triggers.CountOfType(kind, true), 0);
    }
    EXPECT_EQ(Call(m, 16).value, I4(m.Triggers.Count()));
    EXPECT_EQ(Call(m, 36, {I4(0)}).value, I4(m.AlterKeyItems.Count()));
    EXPECT_EQ(Call(m, 36, {I4(99)}).value, I4(m.AlterKeyItems.Count()));
}

TEST(ModelInterface, DatTypeNamesTheTypeOfAKnownAttribute) {
    FullModelFixture f;
    TProjekt& m = f.p.model;
    const TAtribut& attribute = *m.Attributes.GetItem(0);
    EXPECT_EQ(Call(m, 42, {I4(attribute.ID)}).value, Str(m.FormatAttributeType(attribute.ID)));
    ExpectScriptError(Call(m, 42, {I4(4711)}), "Attribute 4711 doesn't exist.", "DATTYPE");
}

TEST(ModelInterface, SaveToFileWritesXmlAndKeepsTheModelsName) {
    FullModelFixture f;
    TempFolder folder;
    TProjekt& m = f.p.model;
    const std::string own = (folder / "own.dm2").string();
    ASSERT_TRUE(CallId(m, 18, kDispatchPropertyPut, {Variant::FromFileName(own)}, false).Succeeded());
    const std::filesystem::path copy = folder / "x.dmx";
    ASSERT_TRUE(CallId(m, 20, kDispatchMethod, {Variant::FromFileName(copy.string())}, false).Succeeded());
    std::ifstream in(copy);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_TRUE(text.starts_with("<?xml")) << text.substr(0, 40);
    EXPECT_EQ(CallId(m, 18, kDispatchPropertyGet).value.AsString(), own);
    EXPECT_FALSE(std::filesystem::exists(own));
}

// The system would take a file name only up to a zero byte and write another file: such a name is
// refused, shown whole, whichever form it came in.
TEST(ModelInterface, AFileNameHoldingAZeroByteIsRefusedAndNothingIsWritten) {
    using namespace std::string_literals;
    FullModelFixture f;
    TempFolder folder;
    TProjekt& m = f.p.model;
    const std::filesystem::path before = m.FileName;
    const std::string name = (folder / "x").string() + "\0y.dm2"s;
    const std::string error = "The file name \"" + (folder / "x").string() +
                              "\\0y.dm2\" holds a zero byte, which no file name holds. Nothing was done.";
    for (const Variant& given : {Str(name), Variant::FromFileName(name)}) {
        ExpectScriptError(CallId(m, 20, kDispatchMethod, {given}, false), error, "SAVETOFILE");
        ExpectScriptError(CallId(m, 18, kDispatchPropertyPut, {given}, false), error, "MODELFILENAME");
    }
    EXPECT_TRUE(FolderNames(folder.Path()).empty());
    EXPECT_EQ(m.FileName, before);
}

TEST(ModelInterface, TitleBlockAndScriptsThroughTheInterface) {
    FullModelFixture f;
    TProjekt& m = f.p.model;
    const std::pair<DispId, std::string TRazitko::*> texts[] = {{19, &TRazitko::MODELNAME},
                                                                {30, &TRazitko::PROJECTNAME},
                                                                {31, &TRazitko::VERSION},
                                                                {32, &TRazitko::AUTHOR},
                                                                {33, &TRazitko::COMPANY}};
    for (const auto& [id, field] : texts) {
        SCOPED_TRACE(id);
        m.SetModified(false);
        ASSERT_TRUE(CallId(m, id, kDispatchPropertyPut,
                           {Str("S\x9A"
                                "e")},
                           false)
                        .Succeeded());
        EXPECT_EQ(m.TitleBlock.*field,
                  "S\x9A"
                  "e");
        EXPECT_EQ(CallId(m, id, kDispatchPropertyGet).value, Str("S\x9A"
                                                                 "e"));
        EXPECT_TRUE(m.IsModified());
    }
    for (DispId id : {40, 43}) {
        m.SetModified(false);
        ASSERT_TRUE(CallId(m, id, kDispatchPropertyPut, {Variant::FromR8(45000.5)}, false).Succeeded());
        EXPECT_EQ(CallId(m, id, kDispatchPropertyGet).value, Variant::FromR8(45000.5));
        EXPECT_TRUE(m.IsModified());
    }
    EXPECT_EQ(m.TitleBlock.CREATED, 45000.5);
    m.SetModified(false);
    ASSERT_TRUE(CallId(m, 38, kDispatchPropertyPut, {Str("a\nb")}, false).Succeeded());
    EXPECT_EQ(CallId(m, 38, kDispatchPropertyGet).value, Str("a\r\nb\r\n"));
    EXPECT_TRUE(m.IsModified());
    // The file name changes nothing the file stores.
    m.SetModified(false);
    ASSERT_TRUE(CallId(m, 18, kDispatchPropertyPut, {Variant::FromFileName("/tmp/other.dm2")}, false).Succeeded());
    EXPECT_FALSE(m.IsModified());
    EXPECT_EQ(Call(m, 22).value, Variant::FromBool(false));
}

// A model without a window has nobody to close, save or redraw it; while a script runs on it,
// nothing closes it.
TEST(ModelInterface, WindowMembersFailWithoutAWindow) {
    FullModelFixture f;
    TProjekt& m = f.p.model;
    m.FileName = "/tmp/named.dm2";
    for (DispId id : {3, 21, 41}) {
        const DispResult result = CallId(m, id, kDispatchMethod, {}, false);
        EXPECT_EQ(result.excepInfo.description, "The model has no diagram window.") << id;
    }
    m.RunningScripts = 1;
    EXPECT_EQ(CallProcedure(m, "ModelClose", {}).excepInfo.description, kScriptOnModelMessage);
    m.RunningScripts = 0;
}

}  // namespace
}  // namespace zentaro::testing
