/*
 * Turns a connection type number into an initialised session and sees that it is taken down in
 * order. The factory builds the kind and runs InitConnection; from then on the ConnectionDone
 * deleter runs DoneConnection ahead of the delete. The base GetProperty and ExecuteCommand answer
 * Empty, which TZNAO_Connection raises as an invalid name.
 */
#include "reveng/connections/TConnection.h"

#include "reveng/connections/TConAdo.h"
#include "reveng/connections/TConDAO.h"
#include "reveng/connections/TConKvOdbc.h"
#include "reveng/connections/TConNone.h"
#include "reveng/connections/TConODAC.h"
#include "reveng/connections/TConSd.h"
#include "reveng/connections/dbisam/TConDBISAM.h"

namespace zentaro::reveng {

Variant TConnection::GetProperty(const std::string&) {
    return {};
}

Variant TConnection::ExecuteCommand(const std::string&, const std::string&) {
    return {};
}

void ConnectionDone::operator()(TConnection* connection) const noexcept {
    // The operator is noexcept, so an exception that got out of DoneConnection would end the
    // program.
    try {
        connection->DoneConnection();
    } catch (...) {
        // Freeing goes on whatever the access parts say.
    }
    delete connection;
}

ConnectionPtr CreateConnectionOfType(int32_t type, TZNAO_Connection& owner) {
    std::unique_ptr<TConnection> connection;
    switch (type) {
        case 0:
            connection = std::make_unique<TConSdNat>(owner);
            break;
        case 2:
            connection = std::make_unique<TConODAC>(owner);
            break;
        case 3:
            connection = std::make_unique<TConSdOdbc>(owner);
            break;
        case 4:
            connection = std::make_unique<TConKvOdbc>(owner);
            break;
        case 5:
            connection = std::make_unique<TConAdo>(owner);
            break;
        case 6:
            connection = std::make_unique<TConDAO>(owner, "DAO.DBEngine.35");
            break;
        case 7:
            connection = std::make_unique<TConDAO>(owner, "DAO.DBEngine.36");
            break;
        case 8:
            connection = std::make_unique<TConDBISAM>(owner, true);
            break;
        case 9:
            connection = std::make_unique<TConDBISAM>(owner, false);
            break;
        case 10:
            connection = std::make_unique<TConNone>(owner);
            break;
        default:
            return nullptr;
    }
    // Until this succeeds the object sits in a plain unique_ptr, so a throw here deletes it
    // without DoneConnection. The release below hands it to the ConnectionDone deleter.
    connection->InitConnection();
    return ConnectionPtr(connection.release());
}

}  // namespace zentaro::reveng
