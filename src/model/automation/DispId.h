#pragma once

#include <cstdint>

// Dispatch ids and invocation flags.
namespace zentaro {

using DispId = int32_t;

// Dispatch id ranges. Type-library members have fixed ids up to 1000, registered members are
// numbered by their index in the class's member table; model objects route the higher ranges.
constexpr DispId kDispIdUnknown = -1;
constexpr DispId kDispIdDefault = 0;
constexpr DispId kLastTypeLibDispId = 1000;
constexpr DispId kFirstMemberDispId = 1001;
constexpr DispId kLastMemberDispId = 2001;
constexpr DispId kFirstVarDispId = 3003;
constexpr DispId kLastVarDispId = 4003;
constexpr DispId kFirstDynamicDispId = 4004;

// Invocation flags: the COM bits, combinable.
constexpr uint16_t kDispatchMethod = 1;
constexpr uint16_t kDispatchPropertyGet = 2;
constexpr uint16_t kDispatchPropertyPut = 4;
constexpr uint16_t kDispatchPropertyPutRef = 8;

}  // namespace zentaro
