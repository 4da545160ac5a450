#pragma once

#include <cstdint>
#include <string>

#include "model/common/SqlCreatedName.h"

namespace zentaro {

class TTrigger;

// What a code object of that TYPE (TTrigger::kTrigger, kProcedure, kView) makes.
CreatedKind CreatedKindOf(uint8_t type);

// The name the code object's stored text makes (SqlCreatedName): the database knows the object by
// it, so scripts drop and grant on it; its NAME where the text names it through its placeholder.
std::string CreatedNameOf(const TTrigger& code, const SqlLexicon& lexicon);

}  // namespace zentaro
