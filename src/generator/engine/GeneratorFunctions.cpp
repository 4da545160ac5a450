#include "generator/engine/GeneratorFunctions.h"

#include <string>

#include "generator/calc/TZasobnik.h"

namespace zentaro {

namespace {

constexpr uint16_t kReplace = kFirstHostFunctionCode;

std::string ReplaceAll(const std::string& text, const std::string& old, const std::string& replacement) {
    if (old.empty()) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(old); at != std::string::npos; at = text.find(old, from)) {
        out.append(text, from, at - from).append(replacement);
        from = at + old.size();
    }
    return out.append(text, from);
}

}  // namespace

const CalcFunctionTable& GeneratorFunctions() {
    static const CalcFunctionTable table = [] {
        CalcFunctionTable t = CalcFunctionTable::WithBuiltins();
        t.Register("REPLACE", kReplace, false, 3);
        return t;
    }();
    return table;
}

void ApplyGeneratorFunction(uint16_t code, TZasobnik& stack) {
    if (code == kReplace) {
        const std::string replacement = stack.PopString();
        const std::string old = stack.PopString();
        stack.PushString(ReplaceAll(stack.PopString(), old, replacement));
    }
}

}  // namespace zentaro
