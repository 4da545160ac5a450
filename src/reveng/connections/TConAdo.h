#pragma once

#include <memory>
#include <string>

#include "model/common/QuietPrompt.h"
#include "reveng/access/odbc/OdbcLink.h"
#include "reveng/connections/TConnection.h"

namespace zentaro::reveng {

// Whether a connection string names an OLE DB provider ("Provider=...").
bool NamesOleDbProvider(const std::string& connectionString);
// Whether the server product (the driver's DBMS name) is Sybase ASE, where no transaction is begun.
bool StartsNoTransaction(const std::string& dbmsName);

// Type 5: an ODBC connection string (param AdoConString) opened without prompting. Reads happen
// in one transaction committed at Disconnect, except on Sybase ASE; a server that refuses the
// transaction with "Error 5130" is read without one.
class TConAdo : public TConnection {
public:
    using TConnection::TConnection;

    void InitConnection() override {}
    void DoneConnection() override { link_.reset(); }
    std::vector<access::LossyText> LossyTexts() const override {
        return link_ ? link_->LossyTexts() : std::vector<access::LossyText>{};
    }
    void Connect() override;
    void Disconnect() override;
    std::unique_ptr<TZNAO_Query> CreateQuery() override;

    bool InTransaction() const { return transaction_; }

private:
    QuietPrompt quiet_;
    std::unique_ptr<access::OdbcLink> link_;
    bool transaction_ = false;
};

}  // namespace zentaro::reveng
