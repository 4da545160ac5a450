#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zentaro {

class TZasobnik;

// What a host makes of a macro call once, when a program that holds the call is scanned.
class CalcPrepared {
public:
    virtual ~CalcPrepared() = default;
};

// What a calculator hands to its host: everything that is not arithmetic, comparison, logic or
// a built-in function. The defaults stand for a host that handles nothing.
class CalcHost {
public:
    virtual ~CalcHost() = default;

    // Pushes exactly one value for the upper-cased name and answers true, or answers false.
    virtual bool ResolveVariable(const std::string& name, TZasobnik& stack) { return false; }
    // What the host binds a variable name to, once, when a program that reads it is scanned; the
    // program then resolves the name through ResolvePreparedVariable. TRUE, FALSE, CR and TB are
    // the calculator's own and never asked for.
    virtual std::shared_ptr<const CalcPrepared> PrepareVariable(const std::string& name) { return nullptr; }
    virtual bool ResolvePreparedVariable(const std::string& name, const CalcPrepared& prepared, TZasobnik& stack) {
        return ResolveVariable(name, stack);
    }
    // Whole call text, name and brackets included, with what PrepareMacro made of it (or nullptr);
    // the result is pushed as a plain string. HasMacroHandler false: nothing is pushed.
    virtual bool HasMacroHandler() const { return false; }
    virtual std::shared_ptr<const CalcPrepared> PrepareMacro(const std::string& callText) { return nullptr; }
    virtual std::string ExpandMacro(const std::string& callText, const CalcPrepared* prepared) { return {}; }
    // May rewrite a string literal before it is pushed. RewritesString false: never this literal
    // (asked once, when a program is scanned with this host).
    virtual void RewriteString(std::string& text) {}
    virtual bool RewritesString(const std::string& text) { return true; }
    // A function of the host's own table, code 500 or more: pops its arguments, pushes its result.
    virtual void ApplyUserFunction(uint16_t code, TZasobnik& stack) {}
    // SHOWMESSAGE.
    virtual void ShowMessage(const std::string& text) {}
};

}  // namespace zentaro
