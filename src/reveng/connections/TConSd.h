#pragma once

#include <functional>
#include <memory>

#include "model/common/QuietPrompt.h"
#include "reveng/access/DbCursor.h"
#include "reveng/connections/NativeServers.h"
#include "reveng/connections/TConnection.h"

namespace zentaro::reveng {

// Kinds 0 and 3: one link of the access layer, read through dataset queries.
class TConSd : public TConnection {
public:
    using TConnection::TConnection;

    void Disconnect() override { link_.reset(); }
    void InitConnection() override {}
    void DoneConnection() override { link_.reset(); }
    std::vector<access::LossyText> LossyTexts() const override {
        return link_ ? link_->LossyTexts() : std::vector<access::LossyText>{};
    }
    std::unique_ptr<TZNAO_Query> CreateQuery() override;
    bool Lost() const override { return link_ && link_->Lost(); }

protected:
    // Opens the link; when the client library does not load, shows the library box of the
    // server type and abandons the connect.
    void CommonConnect(ServerType type, const std::function<std::unique_ptr<access::DbLink>()>& open);

    std::unique_ptr<access::DbLink> link_;
};

// The values type 0 hands to a server's link: host and database from "host:database" for
// PostgreSQL and MySQL with the Port parameter, from "server[:database]" for SQL Server and Sybase
// (the Port parameter before a "host,port"), the whole remote text as the database otherwise.
access::ConnectValues NativeConnectValues(ServerType type, const std::string& remoteDatabase, const std::string& port,
                                          const std::string& user, const std::string& password);

// Type 0: the server's own client library, chosen by the database id.
class TConSdNat : public TConSd {
public:
    using TConSd::TConSd;

    // Refuses a database id that no server family serves.
    void InitConnection() override;
    void Connect() override;

    ServerType Server() const { return server_; }

private:
    ServerType server_ = ServerType::Odbc;
};

// Type 3: an ODBC data source (param DSN) with user and password.
class TConSdOdbc : public TConSd {
public:
    using TConSd::TConSd;
    void Connect() override;

private:
    QuietPrompt quiet_;  // the driver manager's own warnings stay out of this kind's way
};

}  // namespace zentaro::reveng
