#include "reveng/access/odbc/OdbcConnString.h"

namespace zentaro::access {

std::string OdbcAttribute(std::string_view key, std::string_view value) {
    std::string text(key);
    text += '=';
    if (value.find_first_of(";{} ") == std::string_view::npos) {
        return text.append(value);
    }
    text += '{';
    for (char c : value) {
        text += c;
        if (c == '}') {
            text += '}';
        }
    }
    return text + '}';
}

}  // namespace zentaro::access
