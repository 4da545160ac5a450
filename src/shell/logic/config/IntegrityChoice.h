#pragma once

#include <cstdint>

namespace zentaro {

// The referential-integrity lists of the settings dialog and the stored codes (0 none, 1 set null,
// 2 restrict, 3 cascade, 4 set default). Parent lists: "None", "Restrict", "Cascade", "Set Null",
// "Set Default"; child lists: "None", "Restrict". A code a list cannot show shows as "None".
int ParentIntegrityIndex(int32_t code);
int32_t ParentIntegrityCode(int index);
int ChildIntegrityIndex(int32_t code);
int32_t ChildIntegrityCode(int index);

}  // namespace zentaro
