#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/automation/TZNAO.h"
#include "model/common/Text.h"
#include "project/integrity/CheckIntegrity.h"

namespace zentaro {

class TProjekt;

// The collector of a model verification: the built-in model check (VerifyModel) and
// verification scripts write their findings into it as lines, counting errors, warnings and
// hints; its owner (the verification window, a script run) watches the lines as they come.
// Scripts see the same object as "Verify".
//
// Adding a line never lets the user interface run: the model check must not be re-entered or
// have its model closed half-way; a watcher that wants to repaint does so in its handler.
class TVerify : public TZNAO2, public IntegrityLog {
public:
    inline static constexpr const char* kNoModelMessage = "There is no model to verify.";

    const char* ClassName() const override { return "TVerify"; }
    std::string GetInterfaceName() const override { return "IVerification"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    using LineHandler = std::function<void(TVerify& sender, const std::string& text)>;
    using ClearHandler = std::function<void(TVerify& sender)>;

    // "Errors - <text>", "Warnings - <text>", "Hints - <text>": added, counted, passed to OnWriteln.
    void AddError(std::string_view text);
    void AddWarning(std::string_view text);
    void AddHint(std::string_view text);
    // Passes the text to OnWriteln, then adds it as a line; counts nothing.
    void Writeln(std::string_view text) override;
    // Passes the text to OnWrite, then adds it as lines of its own (split at its line breaks); an
    // empty text adds nothing.
    void Write(std::string_view text);
    // The counts to 0, no lines; then OnClear.
    void Clear();

    // The model check of Model into this object; true when no error is counted afterwards.
    // Without a model it raises kNoModelMessage.
    bool VerifyBasic();
    // The eight stored check options of Model (nothing without a model); CheckPkConstraint and
    // CheckDuplFKConstraints stay.
    void LoadOptions();

    // The name comparison of the duplicate checks: equal after trimming, ignoring letter case.
    static bool SameName(std::string_view a, std::string_view b) { return SameTextTrim(a, b); }

    TProjekt* Model = nullptr;  // not owned
    int32_t ErrorCount = 0;
    int32_t WarningCount = 0;
    int32_t HintCount = 0;
    StringList Lines;
    LineHandler OnWriteln;
    LineHandler OnWrite;
    ClearHandler OnClear;

    // Which checks run. Only the model check reads ShowWarnings; ShowHints and BasicVerification
    // are for the dialogs and scripts that decide what to run.
    bool BasicVerification = true;
    bool ErdChecks = false;
    bool DfdChecks = false;
    bool DfdAgainstErd = false;
    bool DuplicateRelations = false;
    bool DuplicateEntities = false;
    bool ShowWarnings = false;
    bool ShowHints = false;
    bool CheckPkConstraint = false;
    bool CheckDuplFKConstraints = true;

private:
    void AddCounted(const char* pattern, std::string_view text, int32_t& counter);
};

}  // namespace zentaro
