#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/automation/TZNAO.h"

// Calls into an automation object by member name, the way a script host does.
namespace zentaro::testing {

inline DispResult CallByName(TZNAO& object, const std::string& name, uint16_t flags,
                             const std::vector<Variant>& args = {}, bool resultWanted = true) {
    DispId id = kDispIdUnknown;
    const DispResult found = object.GetIDsOfNames({name}, id);
    if (!found.Succeeded()) {
        return found;
    }
    return object.Invoke(id, flags, args, resultWanted);
}

inline DispResult GetProp(TZNAO& object, const std::string& name) {
    return CallByName(object, name, kDispatchPropertyGet);
}

inline DispResult PutProp(TZNAO& object, const std::string& name, Variant value) {
    return CallByName(object, name, kDispatchPropertyPut, {std::move(value)}, false);
}

inline DispResult CallMethod(TZNAO& object, const std::string& name, const std::vector<Variant>& args) {
    return CallByName(object, name, kDispatchMethod, args);
}

// A method call that wants no result, as a procedure must be called.
inline DispResult CallProcedure(TZNAO& object, const std::string& name, const std::vector<Variant>& args) {
    return CallByName(object, name, kDispatchMethod, args, false);
}

inline void ExpectScriptError(const DispResult& result, const std::string& message, const std::string& source) {
    EXPECT_EQ(result.status, DispStatus::Exception);
    EXPECT_EQ(result.excepInfo.description, message);
    EXPECT_EQ(result.excepInfo.source, source);
}

}  // namespace zentaro::testing
