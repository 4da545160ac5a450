/*
 * Manages the DBISAM session of one connection and hands out the queries that run on it.
 * InitConnection builds the session object from the owner's services, Connect turns the owner's
 * parameters into settings and opens it, and CreateQuery passes the same object to the query. The
 * calls must come in that order.
 */
#include "reveng/connections/dbisam/TConDBISAM.h"

#include "model/automation/ZNAO_Exception.h"
#include "reveng/connections/CommaText.h"
#include "reveng/connections/TZNAO_Connection.h"
#include "reveng/connections/dbisam/TZNAO_QueryDBISAM.h"

namespace zentaro::reveng {

void TConDBISAM::InitConnection() {
    const ConnectionServices& services = Owner().Services();
    if (services.dbisam == nullptr) {
        return;  // the connect says so
    }
    connection_ = std::make_unique<TDBISAMConnection>(*services.dbisam, services.dbisamLogin, services.prompt, local_);
}

void TConDBISAM::Connect() {
    if (!connection_) {
        throw ZNAO_Exception("The DBISAM engine is not available on this system.");
    }
    const TZNAO_Connection& owner = Owner();
    DbisamSessionSettings settings;
    settings.local = local_;
    if (local_) {
        connection_->Paths = FromCommaText(owner.GetParam("Paths"));
    } else {
        settings.host = owner.GetParam("Host");
        settings.user = owner.UserName();
        settings.password = owner.Password();
        settings.database = owner.GetParam("Database");
    }
    connection_->Open(settings);
}

void TConDBISAM::Disconnect() {
    if (connection_) {
        connection_->Close();
    }
}

// connection_ must be set by now. The query keeps a reference to the session object, so it must be
// gone before DoneConnection frees that object.
std::unique_ptr<TZNAO_Query> TConDBISAM::CreateQuery() {
    return std::make_unique<TZNAO_QueryDBISAM>(*connection_);
}

Variant TConDBISAM::ExecuteCommand(const std::string&, const std::string&) {
    return Variant::FromBool(false);
}

}  // namespace zentaro::reveng
