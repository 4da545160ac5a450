#pragma once

#include <memory>
#include <string>

#include "reveng/access/DbCursor.h"
#include "reveng/access/odbc/TOdbcConnect.h"
#include "reveng/access/odbc/TOdbcEnv.h"

namespace zentaro::access {

// The cursor face of the ODBC layer: a data source read like the servers' own links, every
// column by its class (dates, floats and binaries included). Errors raise EOdbcError; nothing
// is shown.
class OdbcLink : public DbLink {
public:
    OdbcLink(std::shared_ptr<const OdbcLibraries> odbc, UiPrompt& prompt);
    ~OdbcLink() override;

    // A data source by name, with user and password each passed by itself.
    void ConnectDataSource(const std::string& dsn, const std::string& user, const std::string& password);
    // A connection string, never prompting; a non-empty user or password is added as a braced
    // UID or PWD attribute.
    void ConnectString(const std::string& connectionString, const std::string& user, const std::string& password);

    std::unique_ptr<DbCursor> NewCursor() override;
    size_t Replacements() const override;
    std::vector<LossyText> LossyTexts() const override { return connect_.Text().LossyTexts(); }

    TOdbcConnect& Connection() { return connect_; }

private:
    TOdbcEnv env_;
    TOdbcConnect connect_;
};

}  // namespace zentaro::access
