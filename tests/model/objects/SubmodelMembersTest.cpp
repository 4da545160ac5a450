#include <gtest/gtest.h>

#include <optional>

#include "PartsTestSupport.h"
#include "model/lists/Tlist_submod_items.h"
#include "model/objects/TSubmodel.h"
#include "model/objects/Tsubmod_item.h"
#include "support/DispatchCalls.h"
#include "support/FakeModel.h"
#include "support/TestObj.h"
#include "support/VariantValues.h"

namespace zentaro::testing {
namespace {

Variant ObjectVariant(const TBase* o) {
    return Variant::FromDispatch(o->GetDispatch());
}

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
    EXPECT_EQ(Method(s, "Entities", {I4(0)}).value, ObjectVariant(m.entities->FindById(5)));
    EXPECT_EQ(Method(s, "Entities", {I4(1)}).value, ObjectVariant(m.entities->FindById(9)));
    ExpectScriptError(Method(s, "Entities", {I4(2)}), "Invalid index 2", "ENTITIES");
    ExpectScriptError(Method(s, "Entities", {I4(-1)}), "Invalid index -1", "ENTITIES");
    EXPECT_EQ(Get(s, "CountRelations"), I4(1));
    EXPECT_EQ(Method(s, "Relations", {I4(0)}).value, ObjectVariant(m.relations->FindById(2)));
    ExpectScriptError(Method(s, "Relations", {I4(1)}), "Invalid index 1", "RELATIONS");
    EXPECT_EQ(Method(s, "GetEntity", {I4(9)}).value, ObjectVariant(m.entities->FindById(9)));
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
    EXPECT_EQ(Method(s, "Entities", {I4(2)}).value, ObjectVariant(m.entities->GetItem(2)));
    ExpectScriptError(Method(s, "Entities", {I4(3)}), "Index 3 out of range 0..2", "ENTITIES");
    ExpectScriptError(Method(s, "Entities", {I4(-1)}), "Index -1 out of range 0..2", "ENTITIES");
    EXPECT_EQ(Get(s, "CountRelations"), I4(2));
    ExpectScriptError(Method(s, "Relations", {I4(2)}), "Index 2 out of range 0..1", "RELATIONS");
    EXPECT_EQ(Method(s, "GetEntity", {I4(7)}).value, ObjectVariant(m.entities->FindById(7)));
    EXPECT_EQ(Method(s, "GetEntity", {I4(8)}).value, Variant());
}

TEST(TSubmodelMembersTest, SubmodelOutsideAModelShowsNothing) {
    TSubmodel s(nullptr);
    s.ID = 2;
    EXPECT_EQ(Get(s, "CountEntities"), I4(0));
    ExpectScriptError(Method(s, "Entities", {I4(0)}), "Invalid index 0", "ENTITIES");
    TSubmodel mainModel(nullptr);
    ExpectScriptError(Method(mainModel, "Relations", {I4(0)}), "Index 0 out of range 0..-1", "RELATIONS");
    EXPECT_EQ(Method(mainModel, "GetEntity", {I4(1)}).value, Variant());
}

TEST(TSubmodelMembersTest, ViewSettersStoreTheValueAndReportWhatChanged) {
    struct Case {
        const char* member;
        Variant value;
        std::optional<ViewChange> change;  // none: the model is not told
    };
    const Case cases[] = {
        {"Zoom", I4(120), ViewValue::Zoom},
        {"Color", I4(-2147483643), ViewValue::Color},
        {"Shadow", Bool(true), ViewFlag::Shadow},
        {"DisplayLevel", I4(2), ViewValue::DisplayLevel},
        {"PhysicalView", Bool(true), ViewFlag::PhysicalView},
        {"DisplayIndexes", Bool(true), ViewFlag::DisplayIndexes},
        {"FullRoleName", Bool(true), ViewFlag::FullRoleNames},
        {"SyntaxHiglighting", Bool(false), ViewFlag::AttributeHighlighting},
        {"StraightRelationShips", Bool(false), ViewFlag::StraightLines},
        {"DisplayRelNames", Bool(false), ViewFlag::RelationshipNames},
        {"AlignInColumns", Bool(true), ViewFlag::AlignInColumns},
        {"GridSizeX", I4(15), std::nullopt},
        {"GridSizeY", I4(16), std::nullopt},
        {"SnapToGrid", Bool(true), std::nullopt},
        {"DisplayGrid", Bool(true), std::nullopt},
        {"DispalyUserType", Bool(true), std::nullopt},
    };
    for (const Case& c : cases) {
        SubmodelModel m;
        m.model.readOnly = true;  // none of these setters checks it
        ASSERT_TRUE(Put(m.submodel, c.member, c.value).Succeeded()) << c.member;
        EXPECT_EQ(Get(m.submodel, c.member), c.value) << c.member;
        if (c.change) {
            ASSERT_EQ(m.model.viewChanges.size(), 1u) << c.member;
            EXPECT_EQ(m.model.viewChanges[0].submodel, &m.submodel) << c.member;
            EXPECT_EQ(m.model.viewChanges[0].change, *c.change) << c.member;
        } else {
            EXPECT_TRUE(m.model.viewChanges.empty()) << c.member;
        }
    }
}

TEST(TSubmodelMembersTest, ViewFlagsAreTheSubmodelsFields) {
    TSubmodel s(nullptr);
    s.SetViewFlag(ViewFlag::DisplayIndexes, true);
    s.SetViewFlag(ViewFlag::StraightLines, false);
    s.SetViewFlag(ViewFlag::DictionaryTypes, true);
    EXPECT_TRUE(s.DISPLAYINDEXES);
    EXPECT_FALSE(s.STRAIGHTRELATIONSHIPS);
    EXPECT_TRUE(s.DISPLAYUSERTYPE);
    EXPECT_TRUE(s.ViewFlagOn(ViewFlag::DictionaryTypes));
    EXPECT_EQ(s.GetViewFlags(), (ViewFlags{ViewFlag::DisplayIndexes, ViewFlag::RelationshipNames,
                                           ViewFlag::AttributeHighlighting, ViewFlag::DictionaryTypes}));
}

TEST(TSubmodelMembersTest, ByteSettersRefuseValuesOutsideTheirRange) {
    SubmodelModel m;
    TSubmodel& s = m.submodel;
    s.DISPLAYLEVEL = 1;
    s.ZOOM = 100;
    ExpectScriptError(Put(s, "DisplayLevel", I4(4)), "Value 4 out of range 0..3", "DISPLAYLEVEL");
    ExpectScriptError(Put(s, "DisplayLevel", I4(-1)), "Value -1 out of range 0..3", "DISPLAYLEVEL");
    ExpectScriptError(Put(s, "Zoom", I4(256)), "Value 256 out of range 0..255", "ZOOM");
    EXPECT_EQ(s.DISPLAYLEVEL, 1);
    EXPECT_EQ(s.ZOOM, 100);
    EXPECT_TRUE(m.model.viewChanges.empty());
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
    ExpectScriptError(Put(s, "CountEntities", I4(1)), "Readonly property", "COUNTENTITIES");
}

}  // namespace
}  // namespace zentaro::testing
