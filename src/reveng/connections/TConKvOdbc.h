#pragma once

#include <memory>

#include "reveng/access/odbc/TOdbcConnect.h"
#include "reveng/access/odbc/TOdbcEnv.h"
#include "reveng/connections/TConnection.h"

namespace zentaro::reveng {

// Type 4: a data source (param DSN) through the program's own ODBC layer, at ODBC 3 when param
// Version is "3" and ODBC 2 otherwise. The driver manager's messages reach the user's prompt.
class TConKvOdbc : public TConnection {
public:
    using TConnection::TConnection;

    void InitConnection() override;
    void DoneConnection() override;
    void Connect() override;
    void Disconnect() override;
    std::unique_ptr<TZNAO_Query> CreateQuery() override;
    std::vector<access::LossyText> LossyTexts() const override {
        return connect_ ? connect_->Text().LossyTexts() : std::vector<access::LossyText>{};
    }

    const access::TOdbcEnv& Env() const { return *env_; }

private:
    std::shared_ptr<access::OdbcLibraries> odbc_;
    std::unique_ptr<access::TOdbcEnv> env_;
    std::unique_ptr<access::TOdbcConnect> connect_;
};

}  // namespace zentaro::reveng
