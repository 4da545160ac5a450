#include "support/RtfStructure.h"

namespace zentaro::testing {

std::string RtfStructureError(std::string_view rtf) {
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const auto byte = static_cast<unsigned char>(rtf[i]);
        if (byte > 127) {
            return "byte " + std::to_string(byte) + " at offset " + std::to_string(i) + " is not ASCII";
        }
        if (rtf[i] == '\\') {
            if (i + 1 < rtf.size() && (rtf[i + 1] == '\\' || rtf[i + 1] == '{' || rtf[i + 1] == '}')) {
                ++i;
            }
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}' && --depth < 0) {
            return "closing brace without group at offset " + std::to_string(i);
        }
    }
    return depth == 0 ? std::string() : std::to_string(depth) + " groups left open at the end";
}

}  // namespace zentaro::testing
