/*
 * Checks what a script sees of a finished model comparison: its lists, the pairs in them and the
 * objects a pair points to, read by member name through dispatch calls and held against the same
 * C++ lists. The fixture builds one model, changes a reloaded copy of it and compares the two, so
 * every test starts from the same differences. The first tests go from the lists down to an entity
 * pair and its attribute pairs, with the errors for bad indexes. The later ones turn to lifetime:
 * pairs gone after a clear, and pairs that outlive the model objects they name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ComparisonFixture.h"
#include "project/editing/ModelEditing.h"
#include "support/DispatchCalls.h"
#include "versions/compare/TProjZmenaEntita.h"

namespace zentaro::testing {
namespace {

class ChangesMembers : public ::testing::Test {
protected:
    // The old model has to be complete before it is reloaded, since the copy is what receives the
    // changes while p.model stays the old side. The comparison takes the new model first and the
    // old one second; swapped, NewObject and OldObject would answer from the wrong models.
    ChangesMembers() {
        AddTextObjectTypes(p.definition);
        BuildOldModel(p);
        changed = Reloaded(p.model);
        ChangeToNewModel(*changed);
        comparison = std::make_unique<Comparison>(*changed, p.model, TProjZmeny::kByGuid);
    }
    TProjZmeny& Changes() { return comparison->changes; }

    // Members are destroyed in reverse order, so the comparison goes before the two models it was
    // made from.
    TestProject p;
    std::unique_ptr<TProjekt> changed;
    std::unique_ptr<Comparison> comparison;
};

// The object a member call answered.
TZNAO* ObjectOf(const DispResult& result) {
    EXPECT_EQ(result.status, DispStatus::Ok);
    // A value that is no object gives null, so callers that dereference the answer need an index
    // known to be in range.
    return result.value.Type() == VariantType::Dispatch ? result.value.AsDispatch().Get() : nullptr;
}

TEST_F(ChangesMembers, ListsCountsAndItems) {
    TProjZmeny& changes = Changes();
    // Each name completes two members: "Views" is read as CountChangedViews and called as
    // ChangedViews.
    const std::pair<const char*, const TCompareList*> lists[] = {
        {"Entities", &changes.Entities},       {"Procedures", &changes.Procedures}, {"Triggers", &changes.Triggers},
        {"TextObjects", &changes.TextObjects}, {"Views", &changes.Views},           {"DictTypes", &changes.DictTypes},
    };
    for (const auto& [what, list] : lists) {
        SCOPED_TRACE(what);
        EXPECT_EQ(GetProp(changes, std::string("CountChanged") + what).value, Variant::FromI4(list->Count()));
        // Every list needs at least one pair here: an empty one would make this -1, which is
        // refused as an index.
        const int last = list->Count() - 1;
        EXPECT_EQ(ObjectOf(CallMethod(changes, std::string("Changed") + what, {Variant::FromI4(last)})),
                  list->GetItem(last));
    }
    const int lastEntity = changes.Entities.Count() - 1;
    // The messages give the valid range, so a list of one pair reads 0..0 and index 1 is the first
    // one refused. Their wording differs between members, and the member's name comes back in
    // capitals.
    ExpectScriptError(CallMethod(changes, "ChangedEntities", {Variant::FromI4(-1)}),
                      Format("Index -1 mimo rozsah 0..%d", lastEntity), "CHANGEDENTITIES");
    ExpectScriptError(CallMethod(changes, "ChangedProcedures", {Variant::FromI4(1)}), "Index 1 mimo rozsah 0..0",
                      "CHANGEDPROCEDURES");
    ExpectScriptError(CallMethod(changes, "ChangedViews", {Variant::FromI4(1)}), "Index 1 out of range 0..0",
                      "CHANGEDVIEWS");
    // Only the list members: no InterfaceName or Members.
    for (const char* absent : {"InterfaceName", "Members"}) {
        EXPECT_EQ(GetProp(changes, absent).status, DispStatus::MemberNotFound);
    }
}

TEST_F(ChangesMembers, ItemMembers) {
    TProjZmeny& changes = Changes();
    TZNAO& customer = *ObjectOf(CallMethod(changes, "ChangedEntities", {Variant::FromI4(0)}));
    EXPECT_EQ(GetProp(customer, "Name").value, Variant::FromString("Customer"));
    EXPECT_EQ(GetProp(customer, "Changed").value, Variant::FromBool(true));
    // 3 is the type of a pair with an object on both sides; Fax below, which has no new object,
    // has 2.
    EXPECT_EQ(GetProp(customer, "ChangeType").value, Variant::FromI4(3));
    EXPECT_EQ(GetProp(customer, "Selected").value, Variant::FromBool(false));
    EXPECT_EQ(ObjectOf(GetProp(customer, "NewObject")), changed->Entities.FindByName("Customer"));
    EXPECT_EQ(ObjectOf(GetProp(customer, "OldObject")), p.model.Entities.FindByName("Customer"));
    ExpectScriptError(PutProp(customer, "Selected", Variant::FromBool(true)), "Readonly property", "SELECTED");
    EXPECT_EQ(GetProp(customer, "InterfaceName").status, DispStatus::MemberNotFound);

    // The cast reaches the pair's own lists, so that the script's answers can be compared with
    // them.
    const auto& entity = static_cast<const TProjZmenaEntita&>(customer);
    const std::pair<const char*, const TCompareList*> lists[] = {
        {"Attributes", &entity.Attributes}, {"Indexes", &entity.Indexes}, {"AlterKeys", &entity.AlterKeys}};
    for (const auto& [what, list] : lists) {
        SCOPED_TRACE(what);
        EXPECT_EQ(GetProp(customer, std::string("CountChanged") + what).value, Variant::FromI4(list->Count()));
        EXPECT_EQ(ObjectOf(CallMethod(customer, std::string("Changed") + what, {Variant::FromI4(0)})),
                  list->GetItem(0));
    }
    // Nine attribute pairs, 0 to 8, make 9 the first index outside.
    ExpectScriptError(CallMethod(customer, "ChangedAttributes", {Variant::FromI4(9)}), "Index 9 out of range 0..8",
                      "CHANGEDATTRIBUTES");
    ExpectScriptError(CallMethod(customer, "ChangedIndexes", {Variant::FromI4(2)}), "Index 2 mimo rozsah 0..1",
                      "CHANGEDINDEXES");
    ExpectScriptError(CallMethod(customer, "ChangedAlterKeys", {Variant::FromI4(-2)}), "Index -2 out of range 0..0",
                      "CHANGEDALTERKEYS");

    // The dropped column of the new model is no object there.
    TZNAO& fax = *ObjectOf(CallMethod(customer, "ChangedAttributes", {Variant::FromI4(8)}));
    EXPECT_EQ(GetProp(fax, "Name").value, Variant::FromString("Fax"));
    EXPECT_EQ(GetProp(fax, "ChangeType").value, Variant::FromI4(2));
    // The missing side is still a dispatch value, holding an empty handle, and reading it is no
    // error.
    EXPECT_EQ(GetProp(fax, "NewObject").value, Variant::FromDispatch({}));
    EXPECT_EQ(GetProp(fax, "CountChangedAttributes").status, DispStatus::MemberNotFound);
}

TEST_F(ChangesMembers, ItemKeptAfterClearIsGone) {
    TProjZmeny& changes = Changes();
    // Both handles have to be taken before the clear, as the part is reached through its entity
    // pair. Holding them does not keep the pairs alive.
    const DispatchHandle item = CallMethod(changes, "ChangedEntities", {Variant::FromI4(0)}).value.AsDispatch();
    const DispatchHandle part = static_cast<TProjZmenaEntita*>(item.Get())->Attributes.GetItem(0)->GetDispatch();
    changes.Clear();
    EXPECT_EQ(GetProp(changes, "CountChangedEntities").value, Variant::FromI4(0));
    for (const DispatchHandle& handle : {item, part}) {
        DispId id = kDispIdUnknown;
        // The name lookup itself already fails, before any member could be invoked.
        const DispResult result = handle.GetIDsOfNames({"Name"}, id);
        EXPECT_EQ(result.status, DispStatus::Exception);
        EXPECT_EQ(result.excepInfo.description, kObjectGoneMessage);
    }
}

// Whether a member call answered a living object.
bool AnswersLivingObject(const DispResult& result) {
    // The type is tested first, so an answer that is no object counts as not living, just as a
    // dead handle does.
    return result.value.Type() == VariantType::Dispatch && result.value.AsDispatch().IsAlive();
}

// The pairs hold the models' objects weakly: an object deleted after the comparison, or a whole
// model closed, answers "gone" through its pair, and a new object never answers for a gone one.
TEST_F(ChangesMembers, PairsOfObjectsDeletedLaterAnswerGone) {
    TProjZmeny& changes = Changes();
    auto& customer =
        static_cast<TProjZmenaEntita&>(*ObjectOf(CallMethod(changes, "ChangedEntities", {Variant::FromI4(0)})));
    TZNAO& idPair = *customer.Attributes.GetItem(0);
    TZNAO& namePair = *customer.Attributes.GetItem(1);
    const DispatchHandle id = GetProp(idPair, "NewObject").value.AsDispatch();
    const DispatchHandle name = GetProp(namePair, "NewObject").value.AsDispatch();
    ASSERT_TRUE(id.IsAlive());
    ASSERT_TRUE(name.IsAlive());
    TEntita& vendor = *changed->Entities.FindByName("Vendor");
    // Vendor's pair is found by the address of its new object, which works only while that entity
    // exists, so the search comes before the deletions.
    const auto vendorPair = std::find_if(changes.Entities.begin(), changes.Entities.end(),
                                         [&](const TProjZmenaPredek* pair) { return pair->NewObject() == &vendor; });
    ASSERT_NE(vendorPair, changes.Entities.end());
    TZNAO& vendorIdPair = *static_cast<TProjZmenaEntita*>(*vendorPair)->Attributes.GetItem(0);
    ASSERT_TRUE(AnswersLivingObject(GetProp(vendorIdPair, "NewObject")));

    DeleteAttribute(*changed, static_cast<TAtribut&>(*id.Get()));
    DeleteEntity(*changed, vendor.ID);
    ModelBuilder build(*changed);
    // Added after the deletions, this attribute may get the memory of a deleted one; the old
    // handle must neither equal its handle nor come alive again.
    TAtribut& added = build.Attribute(*changed->Entities.FindByName("Customer"), "Added", kStringType);
    EXPECT_FALSE(added.GetDispatch() == id);
    EXPECT_FALSE(id.IsAlive());
    DispId dispId = kDispIdUnknown;
    EXPECT_EQ(id.GetIDsOfNames({"Name"}, dispId).excepInfo.description, kObjectGoneMessage);
    EXPECT_FALSE(AnswersLivingObject(GetProp(idPair, "NewObject")));
    EXPECT_FALSE(AnswersLivingObject(GetProp(**vendorPair, "NewObject")));
    // Deleting the entity took its attributes along, so the pair of Vendor's first attribute loses
    // its new side too, while the old side lives on in p.model.
    EXPECT_FALSE(AnswersLivingObject(GetProp(vendorIdPair, "NewObject")));
    EXPECT_TRUE(AnswersLivingObject(GetProp(vendorIdPair, "OldObject")));
    EXPECT_EQ(GetProp(*name.Get(), "Name").value, Variant::FromString("FullName"));

    // Closes the whole new model while the comparison still exists: the pairs remain readable, and
    // their old sides still answer.
    changed.reset();
    EXPECT_FALSE(name.IsAlive());
    EXPECT_FALSE(AnswersLivingObject(GetProp(namePair, "NewObject")));
    EXPECT_FALSE(AnswersLivingObject(GetProp(customer, "NewObject")));
    EXPECT_TRUE(AnswersLivingObject(GetProp(customer, "OldObject")));
}

}  // namespace
}  // namespace zentaro::testing
