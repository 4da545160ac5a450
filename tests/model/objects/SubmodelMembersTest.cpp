#include <gtest/gtest.h>

#include "PartsTestSupport.h"
#include "model/base/IDesignView.h"
#include "model/lists/Tlist_submod_items.h"
#include "model/objects/TSubmodel.h"
#include "model/objects/Tsubmod_item.h"
#include "support/FakeModel.h"
#include "support/TestObj.h"

namespace zentaro::testing {
namespace {

Variant I4(int32_t v) {
    return Variant::FromI4(v);
}
Variant Bool(bool v) {
    return Variant::FromBool(v);
}
Variant ObjectOf(const TBase* o) {
    return Variant::FromDispatch(o->GetDispatch());
}

void ExpectError(const DispResult& r, const std::string& message, const std::string& source) {
    EXPECT_EQ(r.status, DispStatus::Exception);
    EXPECT_EQ(r.excepInfo.description, message);
    EXPECT_EQ(r.excepInfo.source, source);
}

class RecordingView : public IDesignView {
public:
    void ChangeZoom(int32_t v) override { Record("ChangeZoom", v); }
    void SetBackgroundColor(uint32_t v) override { Record("SetBackgroundColor", static_cast<int64_t>(v)); }
    void ChangeShadow(bool v) override { Record("ChangeShadow", v); }
    void ChangeDisplayLevel(int32_t v) override { Record("ChangeDisplayLevel", v); }
    void ChangePhysicalView(bool v) override { Record("ChangePhysicalView", v); }
    void ChangeDisplayIndexes(bool v) override { Record("ChangeDisplayIndexes", v); }
    void ChangeFullRoleNames(bool v) override { Record("ChangeFullRoleNames", v); }
    void ChangeAttributeHighlighting(bool v) override { Record("ChangeAttributeHighlighting", v); }
    void ChangeStraightLines(bool v) override { Record("ChangeStraightLines", v); }
    void ChangeRelationshipNames(bool v) override { Record("ChangeRelationshipNames", v); }
    void ChangeAlignInColumns(bool v) override { Record("ChangeAlignInColumns", v); }

    std::vector<std::string> calls;

private:
    void Record(const char* what, int64_t value) { calls.push_back(what + (" " + std::to_string(value))); }
};

// A model with entities 5, 9 and 7, relationships 1 and 2, and submodel 2 placing entity 5, a
// note, entity 9 and relationship 2; submodel 3 places entity 7.
struct SubmodelModel {
    SubmodelModel() {
        entities = &model.MakeList<TList_test>(ListKind::Entities);
        relations = &model.MakeList<TList_test>(ListKind::Relations);
        items = &model.MakeList<Tlist_submod_items>(ListKind::SubmodelItems);
        for (int32_t id : {5, 9, 7}) {
            entities->AddNew()->ID = id;
        }
        for (int32_t id : {1, 2}) {
            relations->AddNew()->ID = id;
        }
        Place(2, 5, Tsubmod_item::kEntity);
        Place(2, 1, Tsubmod_item::kNote);
        Place(3, 7, Tsubmod_item::kEntity);
        Place(2, 9, Tsubmod_item::kEntity);
        Place(2, 2, Tsubmod_item::kRelation);
        submodel.ID = 2;
        mainModel.ID = 0;
    }
    void Place(int32_t submodelId, int32_t objectId, uint8_t kind) {
        Tsubmod_item* item = items->AddNew();
        item->SUBMODELID = submodelId;
        item->OBJECTID = objectId;
        item->OBJECTTYPE = kind;
    }

    FakeModel model;
    TList_test* entities = nullptr;
    TList_test* relations = nullptr;
    Tlist_submod_items* items = nullptr;
    TSubmodel submodel{&model};
    TSubmodel mainModel{&model};
};

TEST(TSubmodelMembersTest, OwnItemsOfASubmodel) {
    SubmodelModel m;
    TSubmodel& s = m.submodel;
    EXPECT_EQ(Get(s, "CountEntities"), I4(2));
    EXPECT_EQ(Method(s, "Entities", {I4(0)}).value, ObjectOf(m.entities->FindById(5)));
    EXPECT_EQ(Method(s, "Entities", {I4(1)}).value, ObjectOf(m.entities->FindById(9)));
    ExpectError(Method(s, "Entities", {I4(2)}), "Invalid index 2", "ENTITIES");
    ExpectError(Method(s, "Entities", {I4(-1)}), "Invalid index -1", "ENTITIES");
    EXPECT_EQ(Get(s, "CountRelations"), I4(1));
    EXPECT_EQ(Method(s, "Relations", {I4(0)}).value, ObjectOf(m.relations->FindById(2)));
    ExpectError(Method(s, "Relations", {I4(1)}), "Invalid index 1", "RELATIONS");
    EXPECT_EQ(Method(s, "GetEntity", {I4(9)}).value, ObjectOf(m.entities->FindById(9)));
    // Entity 7 exists but this submodel does not place it.
    EXPECT_EQ(Method(s, "GetEntity", {I4(7)}).value, Variant());
}

TEST(TSubmodelMembersTest, ItemWhoseObjectIsGoneAnswersEmpty) {
    SubmodelModel m;
    m.entities->DeleteById(5);
    EXPECT_EQ(Get(m.submodel, "CountEntities"), I4(2));
    const DispResult r = Method(m.submodel, "Entities", {I4(0)});
    EXPECT_TRUE(r.Succeeded());
    EXPECT_EQ(r.value, Variant());
    EXPECT_EQ(Method(m.submodel, "GetEntity", {I4(5)}).value, Variant());
}

TEST(TSubmodelMembersTest, MainModelShowsTheWholeLists) {
    SubmodelModel m;
    TSubmodel& s = m.mainModel;
    EXPECT_EQ(Get(s, "CountEntities"), I4(3));
    EXPECT_EQ(Method(s, "Entities", {I4(2)}).value, ObjectOf(m.entities->GetItem(2)));
    ExpectError(Method(s, "Entities", {I4(3)}), "Index 3 out of range 0..2", "ENTITIES");
    ExpectError(Method(s, "Entities", {I4(-1)}), "Index -1 out of range 0..2", "ENTITIES");
    EXPECT_EQ(Get(s, "CountRelations"), I4(2));
    ExpectError(Method(s, "Relations", {I4(2)}), "Index 2 out of range 0..1", "RELATIONS");
    EXPECT_EQ(Method(s, "GetEntity", {I4(7)}).value, ObjectOf(m.entities->FindById(7)));
    EXPECT_EQ(Method(s, "GetEntity", {I4(8)}).value, Variant());
}

TEST(TSubmodelMembersTest, SubmodelOutsideAModelShowsNothing) {
    TSubmodel s(nullptr);
    s.ID = 2;
    EXPECT_EQ(Get(s, "CountEntities"), I4(0));
    ExpectError(Method(s, "Entities", {I4(0)}), "Invalid index 0", "ENTITIES");
    TSubmodel mainModel(nullptr);
    ExpectError(Method(mainModel, "Relations", {I4(0)}), "Index 0 out of range 0..-1", "RELATIONS");
    EXPECT_EQ(Method(mainModel, "GetEntity", {I4(1)}).value, Variant());
}

TEST(TSubmodelMembersTest, ViewSettersReachTheWindowShowingTheSubmodel) {
    struct Case {
        const char* member;
        Variant value;
        const char* call;  // nullptr: the window is not told
    };
    const Case cases[] = {
        {"Zoom", I4(120), "ChangeZoom 120"},
        {"Color", I4(-2147483643), "SetBackgroundColor 2147483653"},
        {"Shadow", Bool(true), "ChangeShadow 1"},
        {"DisplayLevel", I4(2), "ChangeDisplayLevel 2"},
        {"PhysicalView", Bool(true), "ChangePhysicalView 1"},
        {"DisplayIndexes", Bool(true), "ChangeDisplayIndexes 1"},
        {"FullRoleName", Bool(true), "ChangeFullRoleNames 1"},
        {"SyntaxHiglighting", Bool(false), "ChangeAttributeHighlighting 0"},
        {"StraightRelationShips", Bool(false), "ChangeStraightLines 0"},
        {"DisplayRelNames", Bool(false), "ChangeRelationshipNames 0"},
        {"AlignInColumns", Bool(true), "ChangeAlignInColumns 1"},
        {"GridSizeX", I4(15), nullptr},
        {"GridSizeY", I4(16), nullptr},
        {"SnapToGrid", Bool(true), nullptr},
        {"DisplayGrid", Bool(true), nullptr},
        {"DispalyUserType", Bool(true), nullptr},
    };
    for (const Case& c : cases) {
        SubmodelModel m;
        RecordingView view;
        m.model.designView = &view;
        m.model.currentSubmodelId = 2;
        m.model.readOnly = true;  // none of these setters checks it
        ASSERT_TRUE(Put(m.submodel, c.member, c.value).Succeeded()) << c.member;
        EXPECT_EQ(Get(m.submodel, c.member), c.value) << c.member;
        EXPECT_EQ(view.calls, c.call != nullptr ? std::vector<std::string>{c.call} : std::vector<std::string>{})
            << c.member;

        // Another submodel's setter stores the value but leaves the window alone.
        view.calls.clear();
        m.submodel.ID = 3;
        ASSERT_TRUE(Put(m.submodel, c.member, c.value).Succeeded()) << c.member;
        EXPECT_TRUE(view.calls.empty()) << c.member;

        // Without a window nothing is told.
        m.model.designView = nullptr;
        m.submodel.ID = 2;
        EXPECT_TRUE(Put(m.submodel, c.member, c.value).Succeeded()) << c.member;
    }
}

TEST(TSubmodelMembersTest, ByteSettersRefuseValuesOutsideTheirRange) {
    SubmodelModel m;
    RecordingView view;
    m.model.designView = &view;
    m.model.currentSubmodelId = 2;
    TSubmodel& s = m.submodel;
    s.DISPLAYLEVEL = 1;
    s.ZOOM = 100;
    ExpectError(Put(s, "DisplayLevel", I4(4)), "Value 4 out of range 0..3", "DISPLAYLEVEL");
    ExpectError(Put(s, "DisplayLevel", I4(-1)), "Value -1 out of range 0..3", "DISPLAYLEVEL");
    ExpectError(Put(s, "Zoom", I4(256)), "Value 256 out of range 0..255", "ZOOM");
    EXPECT_EQ(s.DISPLAYLEVEL, 1);
    EXPECT_EQ(s.ZOOM, 100);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(Put(s, "DisplayLevel", I4(3)).Succeeded());
    EXPECT_TRUE(Put(s, "Zoom", I4(255)).Succeeded());
    EXPECT_EQ(s.ZOOM, 255);
}

TEST(TSubmodelMembersTest, GridSettersClamp) {
    TSubmodel s(nullptr);
    EXPECT_TRUE(Put(s, "GridSizeX", I4(70000)).Succeeded());
    EXPECT_TRUE(Put(s, "GridSizeY", I4(-5)).Succeeded());
    EXPECT_EQ(Get(s, "GridSizeX"), I4(65535));
    EXPECT_EQ(Get(s, "GridSizeY"), I4(0));
}

TEST(TSubmodelMembersTest, MembersFollowTheBaseInRegistrationOrder) {
    TSubmodel s(nullptr);
    EXPECT_EQ(Get(s, "InterfaceName"), Variant::FromString("ISubModel"));
    const MemberTable& table = TSubmodel::ClassMembers();
    const int first = TBase::ClassMembers().Count();
    const std::vector<std::string> own = {"COUNTENTITIES",
                                          "ENTITIES",
                                          "COUNTRELATIONS",
                                          "RELATIONS",
                                          "GETENTITY",
                                          "ZOOM",
                                          "COLOR",
                                          "SHADOW",
                                          "DISPLAYLEVEL",
                                          "PHYSICALVIEW",
                                          "DISPLAYINDEXES",
                                          "FULLROLENAME",
                                          "GRIDSIZEX",
                                          "GRIDSIZEY",
                                          "SNAPTOGRID",
                                          "DISPLAYGRID",
                                          "SYNTAXHIGLIGHTING",
                                          "STRAIGHTRELATIONSHIPS",
                                          "DISPLAYRELNAMES",
                                          "ALIGNINCOLUMNS",
                                          "DISPALYUSERTYPE"};
    ASSERT_EQ(table.Count(), first + static_cast<int>(own.size()));
    for (size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(table.At(first + static_cast<int>(i)).name, own[i]);
    }
    ExpectError(Put(s, "CountEntities", I4(1)), "Readonly property", "COUNTENTITIES");
}

}  // namespace
}  // namespace zentaro::testing
