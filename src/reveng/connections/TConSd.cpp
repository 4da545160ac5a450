#include "reveng/connections/TConSd.h"

#include "model/automation/ZNAO_Exception.h"
#include "model/common/Text.h"
#include "reveng/access/ServerAddress.h"
#include "reveng/access/firebird/FirebirdLink.h"
#include "reveng/access/mariadb/MariaDbLink.h"
#include "reveng/access/odbc/OdbcLink.h"
#include "reveng/access/postgres/PostgresLink.h"
#include "reveng/access/sqlserver/SqlServerLink.h"
#include "reveng/connections/DatasetQuery.h"
#include "reveng/connections/TZNAO_Connection.h"

namespace zentaro::reveng {

std::unique_ptr<TZNAO_Query> TConSd::CreateQuery() {
    return std::make_unique<TZNAO_QuerySd>(link_->NewCursor());
}

void TConSd::CommonConnect(ServerType type, const std::function<std::unique_ptr<access::DbLink>()>& open) {
    try {
        link_ = open();
    } catch (const access::ELibraryLoadError&) {
        const LibraryErrorBox box = LibraryErrorOf(type);
        Owner().Services().prompt.AskWithHelp(box.text, PromptIcon::Error, PromptButtons::Ok, box.helpContext);
        throw EConnectAbandoned();
    }
}

access::ConnectValues NativeConnectValues(ServerType type, const std::string& remoteDatabase, const std::string& port,
                                          const std::string& user, const std::string& password) {
    access::ConnectValues values;
    values.user = user;
    values.password = password;
    if (type == ServerType::SQLServer || type == ServerType::Sybase) {
        const access::ConnectValues where = access::ParseSqlServerText(remoteDatabase);
        values.host = where.host;
        values.database = where.database;
        values.port = port.empty() ? where.port : port;
    } else if (type == ServerType::PostgreSQL || type == ServerType::MySQL) {
        const access::HostAndDatabase where = access::ParseHostAndDatabase(remoteDatabase);
        values.host = where.host;
        values.database = where.database;
        values.port = port;
    } else {
        values.database = remoteDatabase;
    }
    return values;
}

void TConSdNat::InitConnection() {
    const std::optional<ServerType> server = NativeServerOf(Owner().DatabaseId());
    if (!server) {
        throw ZNAO_Exception(
            Format("The native connection to database with id %d cannot be established via these components",
                   Owner().DatabaseId()));
    }
    server_ = *server;
}

void TConSdNat::Connect() {
    const TZNAO_Connection& owner = Owner();
    const std::string remote =
        NativeRemoteDatabase(server_, owner.GetParam("ConString"), owner.UserName(), owner.Password());
    if (remote.empty()) {
        owner.Services().prompt.Ask("Connection string is empty. Connection to database could't be established.",
                                    PromptIcon::Information, PromptButtons::Ok);
        throw EConnectAbandoned();
    }
    const access::ConnectValues values =
        NativeConnectValues(server_, remote, owner.GetParam("Port"), owner.UserName(), owner.Password());
    access::LibraryLoader& loader = owner.Services().loader;
    CommonConnect(server_, [&]() -> std::unique_ptr<access::DbLink> {
        switch (server_) {
            case ServerType::PostgreSQL:
                return access::ConnectPostgres(loader, values);
            case ServerType::MySQL:
                return access::ConnectMariaDb(loader, values);
            case ServerType::InterBase:
            case ServerType::Firebird:
                return access::ConnectFirebird(loader, values);
            case ServerType::SQLServer:
                return access::ConnectSqlServer(loader, values);
            case ServerType::Sybase:
                return access::ConnectSybase(loader, values);
            default:
                // No link for this server family on this system.
                throw access::ELibraryLoadError(ClientLibraryOf(server_));
        }
    });
}

void TConSdOdbc::Connect() {
    const TZNAO_Connection& owner = Owner();
    CommonConnect(ServerType::Odbc, [&] {
        auto odbc = std::make_shared<access::OdbcLibraries>(owner.Services().loader, quiet_);
        auto link = std::make_unique<access::OdbcLink>(odbc, quiet_);
        link->ConnectDataSource(owner.GetParam("DSN"), owner.UserName(), owner.Password());
        return link;
    });
}

}  // namespace zentaro::reveng
