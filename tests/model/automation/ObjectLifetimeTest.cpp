#include <gtest/gtest.h>

#include <memory>

#include "model/automation/SampleObjects.h"

namespace zentaro::test {
namespace {

TEST(ObjectLifetimeTest, HandleToFreedObjectAnswersScriptError) {
    auto owned = std::make_unique<TSample>();
    const DispatchHandle handle = owned->GetDispatch();
    EXPECT_EQ(owned->GetDispatch(), handle);  // one anchor per object, made with the first handle
    DispId id = kDispIdUnknown;
    ASSERT_TRUE(handle.GetIDsOfNames({"Title"}, id).Succeeded());
    ASSERT_TRUE(handle.Invoke(id, kDispatchPropertyPut, {Str("x")}, false).Succeeded());
    EXPECT_TRUE(handle.IsAlive());

    owned.reset();
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(handle.Get(), nullptr);
    const DispResult call = handle.Invoke(id, kDispatchPropertyGet, {}, true);
    EXPECT_EQ(call.status, DispStatus::Exception);
    EXPECT_EQ(call.excepInfo.description, "Object no longer exists");
    EXPECT_TRUE(call.value.IsEmpty());
    const DispResult lookup = handle.GetIDsOfNames({"Title"}, id);
    EXPECT_EQ(lookup.status, DispStatus::Exception);
    EXPECT_EQ(lookup.excepInfo.description, "Object no longer exists");
    EXPECT_EQ(id, kDispIdUnknown);
}

TEST(ObjectLifetimeTest, FreedObjectPassedAsArgumentIsRefused) {
    TSample s;
    auto other = std::make_unique<TDerivedSample>();
    const Variant reference = Variant::FromDispatch(other->GetDispatch());
    EXPECT_EQ(Call(s, "NameOfObject", kDispatchMethod, {reference}).value, Str("TDerivedSample"));
    EXPECT_EQ(Call(s, "NameOfObject", kDispatchMethod, {Variant::FromDispatch({})}).value, Str("none"));

    // A script kept the reference in a property; the owner frees the object.
    ASSERT_TRUE(Call(s, "Peer", kDispatchPropertyPut, {reference}).Succeeded());
    other.reset();
    const DispResult r = Call(s, "NameOfObject", kDispatchMethod, {reference});
    EXPECT_EQ(r.status, DispStatus::Exception);
    EXPECT_EQ(r.excepInfo.description, "Object no longer exists");
    EXPECT_EQ(r.excepInfo.source, "NAMEOFOBJECT");
    const Variant kept = Call(s, "Peer", kDispatchPropertyGet).value;
    ASSERT_EQ(kept.Type(), VariantType::Dispatch);
    EXPECT_EQ(kept.AsDispatch().Invoke(1001, kDispatchPropertyGet, {}, true).excepInfo.description,
              "Object no longer exists");
}

TEST(ObjectLifetimeTest, HandlesOfOneObjectCompareEqual) {
    TSample a;
    TSample b;
    EXPECT_EQ(a.GetDispatch(), a.GetDispatch());
    EXPECT_FALSE(a.GetDispatch() == b.GetDispatch());
    EXPECT_EQ(Variant::FromDispatch(a.GetDispatch()), Variant::FromDispatch(a.GetDispatch()));
}

}  // namespace
}  // namespace zentaro::test
