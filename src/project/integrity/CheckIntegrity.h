#pragma once

namespace zentaro {

class TProjekt;
class TVerify;

// Integrity diagnostics: one plain line per reference that names
// nothing (no count, so the check's result stays).
void CheckIntegrity(TProjekt& project, TVerify& verify);
// Runs before the version lines of the diagnostics; does nothing.
inline void ReportModelVersion(TProjekt& /*project*/) {}

}  // namespace zentaro
