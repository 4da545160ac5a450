#include "shell/logic/dialogs/SupportRequest.h"

#include <array>

namespace zentaro {

std::string SupportCategoryCode(int index) {
    static constexpr std::array<const char*, 5> kCodes = {"sup", "sal", "bug", "sug", "oth"};
    return index >= 0 && index < static_cast<int>(kCodes.size()) ? kCodes[index] : "oth";
}

std::string SupportDatabaseCode(std::optional<int> databaseId) {
    return databaseId ? std::to_string(*databaseId) : ".";
}

std::string SupportSystemCode() {
    return "lnx";
}

}  // namespace zentaro
