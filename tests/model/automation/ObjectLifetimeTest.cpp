#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// Objects anchored together, as a list's items before a walk: each handle answers for its own
// object only, also once some of the objects are gone and new ones stand at their addresses.
TEST(ObjectLifetimeTest, ObjectsAnchoredTogetherAnswerEachForItself) {
    std::vector<std::unique_ptr<TSample>> owned;
    for (int i = 0; i < 4; ++i) {
        owned.push_back(std::make_unique<TSample>());
    }
    const DispatchHandle earlier = owned[2]->GetDispatch();
    // A repeated object and one handed out before take one anchor each, as before.
    TZNAO::AnchorAll(
        std::vector<const TSample*>{owned[0].get(), owned[1].get(), owned[1].get(), owned[2].get(), owned[3].get()});
    EXPECT_EQ(owned[2]->GetDispatch(), earlier);
    for (const auto& object : owned) {
        EXPECT_EQ(object->HandedOut(), object == owned[2]);
    }
    std::vector<DispatchHandle> handles;
    for (const auto& object : owned) {
        handles.push_back(object->GetDispatch());
        EXPECT_TRUE(object->HandedOut());
    }
    for (size_t i = 0; i < handles.size(); ++i) {
        EXPECT_EQ(handles[i].Get(), owned[i].get());
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(handles[i] == handles[j]);
        }
    }

    owned[1].reset();
    owned[1] = std::make_unique<TSample>();  // may well take the freed address
    EXPECT_FALSE(handles[1].IsAlive());
    EXPECT_FALSE(owned[1]->GetDispatch() == handles[1]);
    EXPECT_EQ(handles[1].Invoke(1001, kDispatchPropertyGet, {}, true).excepInfo.description, kObjectGoneMessage);
    EXPECT_EQ(handles[0].Get(), owned[0].get());
    EXPECT_EQ(handles[3].Get(), owned[3].get());

    handles[3] = DispatchHandle();
    EXPECT_FALSE(owned[3]->HandedOut());
    EXPECT_TRUE(owned[0]->HandedOut());
}

// The anchors live as long as the last of their objects and handles, in whichever order these go
// (the sanitizer build checks that nothing is read after it is freed, nor left behind).
TEST(ObjectLifetimeTest, AnchorsOutliveTheirObjectsWhileHandlesRemain) {
    enum class First { Objects, Handles, Interleaved };
    for (const First first : {First::Objects, First::Handles, First::Interleaved}) {
        SCOPED_TRACE(static_cast<int>(first));
        std::vector<std::unique_ptr<TSample>> owned(3);
        std::vector<const TSample*> objects;
        for (auto& object : owned) {
            object = std::make_unique<TSample>();
            objects.push_back(object.get());
        }
        TZNAO::AnchorAll(objects);
        std::vector<DispatchHandle> handles;
        for (const auto& object : owned) {
            handles.push_back(object->GetDispatch());
        }
        std::vector<DispatchHandle> copies = handles;
        switch (first) {
            case First::Objects:
                owned.clear();
                for (const DispatchHandle& handle : copies) {
                    EXPECT_FALSE(handle.IsAlive());
                }
                handles.clear();
                copies.clear();
                break;
            case First::Handles:
                handles.clear();
                copies.clear();
                EXPECT_EQ(owned[1]->GetDispatch().Get(), owned[1].get());
                owned.clear();
                break;
            case First::Interleaved:
                owned[0].reset();
                handles.clear();
                owned[2].reset();
                EXPECT_FALSE(copies[0].IsAlive());
                EXPECT_EQ(copies[1].Get(), owned[1].get());
                EXPECT_FALSE(copies[2].IsAlive());
                copies.erase(copies.begin() + 1);
                owned.clear();
                copies.clear();
                break;
        }
    }
}

}  // namespace
}  // namespace zentaro::test
