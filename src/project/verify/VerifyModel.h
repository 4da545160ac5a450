#pragma once

namespace zentaro {

class TProjekt;
class TVerify;

// The model check: the rules the verification's options switch on, written
// into it as errors and warnings, then the diagnostics of the settings "beta" and
// "ExpertsOnly". Empties MessageLines and changes nothing else; true when the verification
// counts no error once the rules ran.
bool VerifyModel(TProjekt& project, TVerify& verify);

}  // namespace zentaro
