/*
 * Presents a statement of the own ODBC layer through the MssqlStatement interface. After Open the
 * caller reads columns while Eof is false, steps with Next and ends with Close; Open may follow
 * again, as it deactivates the statement first.
 */
#pragma once

#include "reveng/access/odbc/TOdbcSTMT.h"
#include "reveng/engines/mssql/MssqlStatement.h"

namespace zentaro::mssql {

// A catalogue statement over the own ODBC layer, on an open connection.
class OdbcMssqlStatement : public MssqlStatement {
public:
    explicit OdbcMssqlStatement(access::TOdbcConnect& connect) : statement_(&connect) {}

    void Open(const StringList& sql) override;
    bool Eof() const override { return statement_.Eof(); }
    void Next() override { statement_.Fetch(); }
    std::string GetText(std::string_view column) const override { return statement_.GetRawString(column); }
    int64_t GetInteger(std::string_view column) const override { return statement_.GetInteger(column); }
    void Close() override { statement_.SetActive(false); }

private:
    access::TOdbcSTMT statement_;
};

}  // namespace zentaro::mssql
