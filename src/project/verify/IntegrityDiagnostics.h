#pragma once

namespace zentaro {

class TProjekt;
class TVerify;

// The lines the model check appends for testers as plain lines (never counted): with the setting
// "beta" the lists holding an ID twice, the integrity check and the objects counted; with
// "ExpertsOnly" the program version that last saved the model.
void WriteModelDiagnostics(TProjekt& model, TVerify& verify);

}  // namespace zentaro
