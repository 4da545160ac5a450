#include "reveng/connections/TConAdo.h"

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "reveng/access/odbc/OdbcError.h"
#include "reveng/connections/DatasetQuery.h"
#include "reveng/connections/TZNAO_Connection.h"

namespace zentaro::reveng {

bool NamesOleDbProvider(const std::string& connectionString) {
    StringList attributes;
    SplitSemicolonList(connectionString, attributes);
    for (const std::string& attribute : attributes) {
        const size_t equals = attribute.find('=');
        if (equals != std::string::npos && SameTextTrim(attribute.substr(0, equals), "Provider")) {
            return true;
        }
    }
    return false;
}

bool StartsNoTransaction(const std::string& dbmsName) {
    const std::string name = cp1250::UpperCase(dbmsName);
    return name.find("ADAPTIVE SERVER ENTERPRISE") != std::string::npos || name.find("SYBASE") != std::string::npos;
}

void TConAdo::Connect() {
    const TZNAO_Connection& owner = Owner();
    const std::string connectionString = owner.GetParam("AdoConString");
    if (NamesOleDbProvider(connectionString)) {
        throw ZNAO_Exception(
            "OLE DB providers are not available here; give an ODBC connection string (DSN=\x85 or Driver=\x85).");
    }
    link_ = std::make_unique<access::OdbcLink>(std::make_shared<access::OdbcLibraries>(owner.Services().loader, quiet_),
                                               quiet_);
    link_->ConnectString(connectionString, owner.UserName(), owner.Password());
    transaction_ = false;
    if (StartsNoTransaction(link_->Connection().DbmsName())) {
        return;
    }
    try {
        link_->Connection().SetAutoCommit(false);
        transaction_ = true;
    } catch (const access::EOdbcError& e) {
        if (std::string(e.what()).find("Error 5130") == std::string::npos) {
            throw;
        }
    }
}

void TConAdo::Disconnect() {
    if (transaction_) {
        transaction_ = false;
        link_->Connection().Commit();
    }
    link_.reset();
}

std::unique_ptr<TZNAO_Query> TConAdo::CreateQuery() {
    return std::make_unique<TZNAO_QueryAdo>(link_->NewCursor());
}

}  // namespace zentaro::reveng
