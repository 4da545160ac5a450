#include "reveng/engines/odbccatalog/ConnectionText.h"

#include "model/common/Text.h"
#include "reveng/access/odbc/OdbcConnString.h"

namespace zentaro::odbccatalog {

std::string ConnectionStringOf(std::string_view text) {
    const std::string trimmed = TrimBlanks(text);
    if (!trimmed.empty() && trimmed.find('=') == std::string::npos) {
        return "DSN=" + trimmed;
    }
    return trimmed;
}

std::string WithoutPassword(std::string_view connectionString) {
    return access::WithoutPasswordAttributes(connectionString);
}

}  // namespace zentaro::odbccatalog
