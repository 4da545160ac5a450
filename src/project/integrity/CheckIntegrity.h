#pragma once

#include <string_view>

namespace zentaro {

class TProjekt;

// Where the integrity check writes its lines: the model check's collector (TVerify).
class IntegrityLog {
public:
    virtual void Writeln(std::string_view text) = 0;

protected:
    ~IntegrityLog() = default;
};

// Integrity diagnostics: one plain line per reference that names
// nothing (no count, so the check's result stays).
void CheckIntegrity(TProjekt& project, IntegrityLog& verify);
// Runs before the version lines of the diagnostics; does nothing.
inline void ReportModelVersion(TProjekt& /*project*/) {}

}  // namespace zentaro
