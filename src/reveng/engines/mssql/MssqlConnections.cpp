#include "reveng/engines/mssql/MssqlConnections.h"

#include <memory>

#include "reveng/access/odbc/OdbcApi.h"
#include "reveng/access/odbc/OdbcLink.h"
#include "reveng/access/odbc/TOdbcConnect.h"
#include "reveng/access/odbc/TOdbcEnv.h"
#include "reveng/access/sqlserver/SqlServerLink.h"
#include "reveng/engines/mssql/CursorMssqlStatement.h"
#include "reveng/engines/mssql/MssqlCatalogReader.h"
#include "reveng/engines/mssql/OdbcMssqlStatement.h"
#include "reveng/engines/odbccatalog/ConnectionText.h"

namespace zentaro::mssql {

namespace {

// The native link: the server text as "server[:database]" through the DB-Library client.
class NativeMssqlConnection : public MssqlConnection {
public:
    NativeMssqlConnection(access::LibraryLoader& loader, const MssqlLogin& login)
        : link_(access::ConnectSqlServer(loader, NativeLoginValues(login))), statement_(link_->NewCursor()) {
        reader_.Bind(&statement_);
    }

    Tdma& Reader() override { return reader_; }
    std::vector<access::LossyText> LossyTexts() const override { return link_->LossyTexts(); }

private:
    static access::ConnectValues NativeLoginValues(const MssqlLogin& login) {
        access::ConnectValues values = access::ParseSqlServerText(login.server);
        values.user = login.user;
        values.password = login.password;
        return values;
    }

    std::unique_ptr<access::DbLink> link_;
    CursorMssqlStatement statement_;
    TdmaNat reader_;
};

// A data source by name on an environment of the chosen ODBC version.
class OdbcMssqlConnection : public MssqlConnection {
public:
    OdbcMssqlConnection(std::shared_ptr<const access::OdbcLibraries> odbc, UiPrompt& prompt, const MssqlLogin& login)
        : env_(std::move(odbc), prompt), connect_(&env_), statement_(connect_) {
        env_.SetVerze(login.odbcVersion3 ? access::TOdbcVerze::OdbcVer3 : access::TOdbcVerze::OdbcVer2);
        connect_.ConnectTo(login.server, login.user, login.password);
        reader_.Bind(&statement_);
    }
    ~OdbcMssqlConnection() override { connect_.Close(); }

    Tdma& Reader() override { return reader_; }
    std::vector<access::LossyText> LossyTexts() const override { return connect_.Text().LossyTexts(); }

private:
    access::TOdbcEnv env_;
    access::TOdbcConnect connect_;
    OdbcMssqlStatement statement_;
    TdmaOdbc reader_;
};

// A connection string, with the user and password as attributes of their own.
class AdoMssqlConnection : public MssqlConnection {
public:
    AdoMssqlConnection(std::shared_ptr<const access::OdbcLibraries> odbc, UiPrompt& prompt, const MssqlLogin& login)
        : link_(std::move(odbc), prompt), statement_(link_.Connection()) {
        link_.ConnectString(odbccatalog::ConnectionStringOf(login.server), login.user, login.password);
        reader_.Bind(&statement_);
    }

    Tdma& Reader() override { return reader_; }
    std::vector<access::LossyText> LossyTexts() const override { return link_.LossyTexts(); }

private:
    access::OdbcLink link_;
    OdbcMssqlStatement statement_;
    Td_RevAdoMSSQLd reader_;
};

}  // namespace

MssqlConnector SystemMssqlConnector(access::LibraryLoader& loader, UiPrompt& prompt) {
    return [&loader, &prompt](ReaderKind kind, const MssqlLogin& login) -> std::unique_ptr<MssqlConnection> {
        switch (kind) {
            case ReaderKind::Native:
                return std::make_unique<NativeMssqlConnection>(loader, login);
            case ReaderKind::Odbc:
                return std::make_unique<OdbcMssqlConnection>(std::make_shared<access::OdbcLibraries>(loader, prompt),
                                                             prompt, login);
            case ReaderKind::Ado:
                break;
        }
        return std::make_unique<AdoMssqlConnection>(std::make_shared<access::OdbcLibraries>(loader, prompt), prompt,
                                                    login);
    };
}

}  // namespace zentaro::mssql
