#pragma once

#include <cstdint>

namespace zentaro {

class TProjekt;
class TTrigger;

// The object type under which permissions name a code object of that TYPE (trigger,
// procedure, view).
uint8_t CodeObjectPermissionType(uint8_t codeObjectType);

// Deletes the permissions on the code object, then the code object with its ID from the
// model's Triggers (which frees it when it is that list's); marks the model modified.
void DeleteCodeObject(TProjekt& model, const TTrigger& codeObject);

}  // namespace zentaro
