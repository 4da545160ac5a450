#include "reveng/connections/TConDAO.h"

#include "model/automation/ZNAO_Exception.h"
#include "reveng/connections/TZNAO_Connection.h"

namespace zentaro::reveng {

namespace {

constexpr int32_t kNoDatabaseHelp = 1700;

}  // namespace

std::string DaoConnectString(const std::string& databasePassword) {
    return databasePassword.empty() ? std::string() : ";pwd=" + databasePassword;
}

void TConDAO::Connect() {
    const TZNAO_Connection& owner = Owner();
    if (owner.GetParam("DbName").empty()) {
        owner.Services().prompt.AskWithHelp(
            "Connection doesn't succseed!\r\nDatabase for reverese engineering wasn't selected.", PromptIcon::Error,
            PromptButtons::Cancel, kNoDatabaseHelp);
        throw EConnectAbandoned();
    }
    throw ZNAO_Exception("DAO is not available on this system.");
}

}  // namespace zentaro::reveng
