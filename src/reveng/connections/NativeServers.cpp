#include "reveng/connections/NativeServers.h"

#include "model/common/Text.h"

#include "reveng/access/firebird/FirebirdLink.h"
#include "reveng/access/mariadb/MariaDbLink.h"
#include "reveng/access/odbc/OdbcApi.h"
#include "reveng/access/odbc/OdbcConnString.h"
#include "reveng/access/postgres/PostgresLink.h"
#include "reveng/access/sqlserver/SqlServerLink.h"

namespace zentaro::reveng {

std::optional<ServerType> NativeServerOf(int32_t databaseId) {
    switch (databaseId) {
        case 30:
        case 200:
        case 390:
            return ServerType::Oracle;
        case 40:
        case 210:
        case 380:
        case 490:
            return ServerType::Sybase;
        case 50:
        case 280:
        case 350:
        case 430:
        case 500:
            return ServerType::PostgreSQL;
        case 60:
        case 160:
        case 480:
            return ServerType::SQLServer;
        case 90:
        case 310:
        case 450:
            return ServerType::Informix;
        case 10:  // these two have the InterBase setup form
        case 80:
        case 120:
        case 130:
        case 270:
            return ServerType::InterBase;
        case 140:
        case 240:
        case 400:
        case 410:
            return ServerType::MySQL;
        case 190:
        case 290:
            return ServerType::DB2;
        case 330:
        case 520:
            return ServerType::Firebird;
        default:
            return std::nullopt;
    }
}

const char* ClientLibraryOf(ServerType type) {
    switch (type) {
        case ServerType::Oracle:
            return "libclntsh.so";
        case ServerType::Sybase:
            return access::kSybdbLibrary;
        case ServerType::PostgreSQL:
            return access::kPostgresLibrary;
        case ServerType::SQLServer:
            return access::kSybdbLibrary;
        case ServerType::Informix:
            return "libifcli.so";
        case ServerType::InterBase:
        case ServerType::Firebird:
            return access::kFirebirdLibrary;
        case ServerType::MySQL:
            return access::kMariaDbLibrary;
        case ServerType::DB2:
            return "libdb2.so.1";
        case ServerType::Odbc:
            return access::kOdbcLibrary;
    }
    return "";
}

namespace {

// The families whose client Debian does not ship: no link to it was built.
const char* WithoutClient(ServerType type) {
    switch (type) {
        case ServerType::Oracle:
            return "Oracle";
        case ServerType::Informix:
            return "Informix";
        case ServerType::DB2:
            return "DB2";
        default:
            return nullptr;
    }
}

}  // namespace

LibraryErrorBox LibraryErrorOf(ServerType type) {
    int32_t help = 0;
    switch (type) {
        case ServerType::MySQL:
            help = 1240;
            break;
        case ServerType::PostgreSQL:
            help = 1250;
            break;
        case ServerType::Firebird:
            help = 1260;
            break;
        case ServerType::DB2:
            help = 1270;
            break;
        case ServerType::InterBase:
            help = 1280;
            break;
        case ServerType::Informix:
            help = 1290;
            break;
        case ServerType::SQLServer:
            help = 1300;
            break;
        case ServerType::Sybase:
            help = 1310;
            break;
        case ServerType::Oracle:
            break;
        case ServerType::Odbc:
            return {"Error loading library!", 0};
    }
    std::string text = std::string("Error loading library '") + ClientLibraryOf(type) + "'!";
    if (const char* family = WithoutClient(type)) {
        text += Format(
            "\r\nThe client library of %s is not part of Debian, so this system has no link to it. Reach "
            "the server through ODBC with its vendor's driver instead.",
            family);
    }
    return {std::move(text), help};
}

std::string NativeRemoteDatabase(ServerType type, const std::string& conString, const std::string& user,
                                 const std::string& password) {
    const bool withLogin =
        (type == ServerType::DB2 && conString.find("HOSTNAME") != std::string::npos) || type == ServerType::Informix;
    if (!withLogin) {
        return conString;
    }
    return conString + ";" + access::OdbcAttribute("UID", user) + ";" + access::OdbcAttribute("PWD", password);
}

}  // namespace zentaro::reveng
