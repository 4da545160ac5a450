#pragma once

#include <string>

#include "model/automation/TZNAO.h"

namespace zentaro {

struct ScriptingContext;
class TObjectList;

inline constexpr const char* kScriptDialogMissingMessage = "The script dialog is not available.";

// The script object "SysUtils": string, date, conversion and dialog functions, the same for every
// script language. Runners name it with global members, so scripts call its functions without the
// prefix too (except Date, which the language keeps). Stateless; it reaches the prompt, the input
// box, the date texts, the clock and the list pool through the scripting context.
class TSysUtils : public TZNAO2 {
public:
    explicit TSysUtils(ScriptingContext& context) : context_(context) {}

    const char* ClassName() const override { return "TSysUtils"; }
    std::string GetInterfaceName() const override { return "ISysUtils"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    ScriptingContext& Context() const { return context_; }

    bool Confirm(const std::string& text) const;
    // The default text when cancelled.
    std::string Prompt(const std::string& caption, const std::string& prompt, const std::string& text) const;
    double Now() const;
    bool FileExists(const std::string& name, bool lostCharacters) const;
    // A new empty list, owned by the context's pool.
    TObjectList& DefineInterfaceList() const;
    void ExecuteScript(const std::string& caption, const std::string& templateName, const std::string& functionName,
                       int32_t width, int32_t height) const;

private:
    ScriptingContext& context_;
};

}  // namespace zentaro
