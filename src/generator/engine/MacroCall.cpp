#include "generator/engine/MacroCall.h"

namespace zentaro {

MacroCall SplitMacroCall(std::string_view call, char delimiter) {
    MacroCall result;
    const size_t open = call.find('(');
    result.name.assign(call.substr(0, open));
    if (open == std::string_view::npos) {
        return result;
    }
    int depth = 1;
    bool quoted = false;
    std::string arg;
    for (size_t i = open + 1; i < call.size(); ++i) {
        const char c = call[i];
        if (c == delimiter) {
            quoted = !quoted;
        } else if (!quoted && c == '(') {
            ++depth;
        } else if (!quoted && c == ')' && --depth == 0) {
            break;
        } else if (!quoted && c == ',' && depth == 1) {
            result.args.push_back(std::move(arg));
            arg.clear();
            continue;
        }
        arg += c;
    }
    result.args.push_back(std::move(arg));
    return result;
}

}  // namespace zentaro
