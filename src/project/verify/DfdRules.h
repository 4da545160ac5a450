#pragma once

namespace zentaro {

class TProjekt;
class TVerify;

// The DFD rules of the model check: lowest-level processes with a blank process text or without flows, flows that point
// nowhere, terminators and data stores without flows on their level.
void CheckDfdRules(const TProjekt& model, TVerify& verify);
// Original data stores that hold no entity (unless their check is switched off).
void CheckDataStoreEntities(const TProjekt& model, TVerify& verify);

}  // namespace zentaro
