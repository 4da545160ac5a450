#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DispatchCalls.h"

// Member calls on report objects, as a script makes them.
namespace zentaro::testing {

inline Variant S(std::string s) {
    return Variant::FromString(std::move(s));
}
inline Variant I(int32_t v) {
    return Variant::FromI4(v);
}
inline Variant B(bool v) {
    return Variant::FromBool(v);
}

// A procedure call that must succeed.
inline void Do(TZNAO& object, const std::string& name, const std::vector<Variant>& args = {}) {
    const DispResult r = CallByName(object, name, kDispatchMethod, args, false);
    EXPECT_TRUE(r.Succeeded()) << name << ": " << r.excepInfo.description;
}

// A function call that must succeed; its result.
inline Variant Call(TZNAO& object, const std::string& name, const std::vector<Variant>& args = {}) {
    const DispResult r = CallByName(object, name, kDispatchMethod, args, true);
    EXPECT_TRUE(r.Succeeded()) << name << ": " << r.excepInfo.description;
    return r.value;
}

// A call that may fail, without a result.
inline DispResult Try(TZNAO& object, const std::string& name, const std::vector<Variant>& args = {}) {
    return CallByName(object, name, kDispatchMethod, args, false);
}

inline Variant Get(TZNAO& object, const std::string& name) {
    const DispResult r = GetProp(object, name);
    EXPECT_TRUE(r.Succeeded()) << name << ": " << r.excepInfo.description;
    return r.value;
}

inline void Put(TZNAO& object, const std::string& name, Variant value) {
    const DispResult r = PutProp(object, name, std::move(value));
    EXPECT_TRUE(r.Succeeded()) << name << ": " << r.excepInfo.description;
}

inline std::string Text(TZNAO& object) {
    const Variant v = Get(object, "Text");
    return v.Type() == VariantType::BStr ? v.AsString() : std::string();
}

// The object behind a returned reference; fails the test when there is none.
inline TZNAO& Obj(const Variant& v) {
    TZNAO* object = v.Type() == VariantType::Dispatch ? v.AsDispatch().Get() : nullptr;
    if (object == nullptr) {
        throw std::runtime_error("no live object returned");
    }
    return *object;
}

}  // namespace zentaro::testing
