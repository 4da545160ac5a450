#pragma once

#include <cstdint>
#include <string>

#include "model/automation/Variant.h"

// Script argument values by their type code.
namespace zentaro::testing {

inline Variant Str(std::string s) {
    return Variant::FromString(std::move(s));
}
inline Variant I4(int32_t v) {
    return Variant::FromI4(v);
}
inline Variant Bool(bool v) {
    return Variant::FromBool(v);
}

}  // namespace zentaro::testing
