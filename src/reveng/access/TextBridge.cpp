#include "reveng/access/TextBridge.h"

#include "model/common/Cp1250.h"

namespace zentaro::access {

std::string TextBridge::ToServer(std::string_view text) const {
    return cp1250::ToUtf8(text);
}

std::string TextBridge::FromServer(std::string_view utf8) {
    return cp1250::FromUtf8Counted(utf8, replacements_);
}

}  // namespace zentaro::access
