#pragma once

namespace zentaro {

class TProjekt;

// The testers' repair: every attribute whose foreign-key reference names a missing attribute,
// relationship or entity loses all its references ("Fixed bug" each time), then every pair of
// attributes sharing a GUID is shown ("Error 2 %s %s"). A repair marks the model modified.
void RepairAttributeForeignKeys(TProjekt& model);

}  // namespace zentaro
