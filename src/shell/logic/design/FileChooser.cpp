#include "shell/logic/design/FileChooser.h"

namespace zentaro {

std::string FilterSuffix(const std::string& entry) {
    const size_t open = entry.find("(*.");
    if (open == std::string::npos) {
        return {};
    }
    const size_t start = open + 3;
    const size_t end = entry.find_first_of(" ;)", start);
    return end == std::string::npos ? std::string() : entry.substr(start, end - start);
}

}  // namespace zentaro
