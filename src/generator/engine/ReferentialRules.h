#pragma once

#include <array>
#include <cstdint>

namespace zentaro {

class TRelace;
struct GenerationOptions;

// The ten combinations of a referential action with one value that templates generate, in this
// order: parent update restrict, cascade, set null, set default; parent delete the same four;
// child insert restrict; child update restrict.
enum class ReferentialCase : uint8_t {
    ParUpdRestrict,
    ParUpdCascade,
    ParUpdSetNull,
    ParUpdSetDefault,
    ParDelRestrict,
    ParDelCascade,
    ParDelSetNull,
    ParDelSetDefault,
    ChildInsRestrict,
    ChildUpdRestrict,
};
inline constexpr int kReferentialCaseCount = 10;
using ReferentialFlags = std::array<bool, kReferentialCaseCount>;

// The relationship has the case's action value.
bool HasAction(const TRelace& relation, ReferentialCase c);
// How the relationship generates the case (0 the default, 1 declarative, 2 trigger) resolved
// against the job's default: true when it needs a trigger, false when it is declarative.
bool NeedsTrigger(const TRelace& relation, const GenerationOptions& options, ReferentialCase c);

// Per case: the action is there and is generated declaratively (or by trigger).
struct ReferentialState {
    ReferentialFlags declarative{};
    ReferentialFlags trigger{};
};
ReferentialState ReferentialStateOf(const TRelace& relation, const GenerationOptions& options);

}  // namespace zentaro
