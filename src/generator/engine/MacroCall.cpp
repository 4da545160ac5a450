/*
 * Splits a macro call into a name and raw argument texts, and keeps the scanned program of each
 * argument beside its text. Scanning waits until a program is first asked for, so an argument that
 * is never used is never scanned.
 */
#include "generator/engine/MacroCall.h"

namespace zentaro {

// Needs first <= size(). programs_ stays empty until the first scan, so it is copied just when it
// reaches past first; the copies share the scanned programs.
MacroArgs MacroArgs::From(size_t first) const {
    MacroArgs rest(StringList(texts_.begin() + static_cast<std::ptrdiff_t>(first), texts_.end()));
    if (programs_.size() > first) {
        rest.programs_.assign(programs_.begin() + static_cast<std::ptrdiff_t>(first), programs_.end());
    }
    return rest;
}

const CalcProgram& MacroArgs::Program(size_t i, const Scan& scan) const {
    if (programs_.size() < texts_.size()) {
        programs_.resize(texts_.size());
    }
    // at() throws for an index out of range, before texts_[i] is read.
    std::shared_ptr<const CalcProgram>& program = programs_.at(i);
    if (!program) {
        program = scan(texts_[i]);
    }
    return *program;
}

MacroCall SplitMacroCall(std::string_view call, char delimiter) {
    MacroCall result;
    const size_t open = call.find('(');
    result.name.assign(call.substr(0, open));
    // Without a bracket the whole text is the name and there are no arguments at all, unlike "()",
    // which has one.
    if (open == std::string_view::npos) {
        return result;
    }
    int depth = 1;
    bool quoted = false;
    StringList args;
    std::string arg;
    // In F(a,(b,c)) the inner bracket raises depth to 2, so its comma does not split: the
    // arguments are "a" and "(b,c)". The inner ")" lowers depth to 1 and stays in the text; the
    // last one reaches 0 and ends the loop.
    for (size_t i = open + 1; i < call.size(); ++i) {
        const char c = call[i];
        if (c == delimiter) {
            quoted = !quoted;
        } else if (!quoted && c == '(') {
            ++depth;
        } else if (!quoted && c == ')' && --depth == 0) {
            break;
        } else if (!quoted && c == ',' && depth == 1) {
            args.push_back(std::move(arg));
            arg.clear();
            continue;
        }
        arg += c;
    }
    // The last argument has no comma after it and is added here. If the closing bracket is
    // missing, it runs to the end of the text.
    args.push_back(std::move(arg));
    result.args = MacroArgs(std::move(args));
    return result;
}

}  // namespace zentaro
