#include "reveng/connections/TConODAC.h"

#include "model/common/Text.h"
#include "reveng/connections/NativeServers.h"
#include "reveng/connections/TZNAO_Connection.h"

namespace zentaro::reveng {

std::string OdacServerText(const std::string& host, const std::string& port, const std::string& conString) {
    return host + ":" + port + ":" + conString;
}

std::optional<OracleHome> OdacHome(const std::string& homeId) {
    int32_t id = 0;
    if (!TryStrToInt(homeId, id)) {
        return std::nullopt;
    }
    const int64_t position = int64_t{id} + 1;
    if (position < 0 || position > static_cast<int64_t>(OracleHome::Home5)) {
        return OracleHome::Default;
    }
    return static_cast<OracleHome>(position);
}

void TConODAC::Connect() {
    const TZNAO_Connection& owner = Owner();
    const LibraryErrorBox box = LibraryErrorOf(ServerType::Oracle);
    owner.Services().prompt.AskWithHelp(box.text, PromptIcon::Error, PromptButtons::Ok, box.helpContext);
    throw EConnectAbandoned();
}

}  // namespace zentaro::reveng
