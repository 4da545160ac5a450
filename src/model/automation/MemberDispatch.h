#pragma once

#include <cstdint>
#include <span>

#include "model/automation/MemberTable.h"
#include "model/automation/Variant.h"

namespace zentaro {

class TZNAO;

// Calls the member whose dispatch landed on record `startIndex` of `table`: checks the flags
// against its kind, picks the overload for a function or procedure, runs put and/or get of a
// property, and fills *result when result is not nullptr. A ZNAO_Exception leaves with Source set
// to the member's name; any other exception leaves turned into a ZNAO_Exception with its text.
void RunMember(TZNAO& self, const MemberTable& table, int startIndex, uint16_t flags, std::span<const Variant> args,
               Variant* result);

}  // namespace zentaro
