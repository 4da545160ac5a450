#pragma once

#include <string>
#include <vector>

#include "reveng/access/TextBridge.h"
#include "reveng/access/odbc/OdbcData.h"

namespace zentaro::access {

class TOdbcEnv;
class TOdbcSTMT;

// One connection to an ODBC data source. Source, User and Password are Windows-1250 texts, each
// handed to the driver manager by itself with its length.
class TOdbcConnect {
public:
    explicit TOdbcConnect(TOdbcEnv* env = nullptr);
    ~TOdbcConnect();
    TOdbcConnect(const TOdbcConnect&) = delete;
    TOdbcConnect& operator=(const TOdbcConnect&) = delete;

    TOdbcEnv* OdbcEnv() const { return env_; }
    // Deactivates first when the environment changes.
    void SetOdbcEnv(TOdbcEnv* env);

    bool Active() const { return handle_ && handle_->IsAllocated(); }
    // true: activates the environment when needed and allocates a connection handle (nothing
    // without an environment); false: closes and frees it, with the statements using it.
    void SetActive(bool active);
    SQLHDBC Handle() const { return handle_ ? handle_->Get() : SQL_NULL_HANDLE; }

    std::string Source;
    std::string User;
    std::string Password;

    bool Connected() const { return connected_; }
    // Raises EOdbcConnectError with the driver's diagnostics when the data source refuses.
    void ConnectTo(const std::string& source, const std::string& user, const std::string& password);
    // Connects with an ODBC connection string, never prompting; the same errors.
    void DriverConnect(const std::string& connectionString);
    // ConnectTo with Source, User and Password unless connected.
    void Open();
    void Close();

    // The server product as the driver names it (SQL_DBMS_NAME).
    std::string DbmsName();
    // Raise EOdbcError with the driver's diagnostics.
    void SetAutoCommit(bool on);
    void Commit();

    const OdbcApi& Api() const;
    TextBridge& Text() { return text_; }
    const TextBridge& Text() const { return text_; }

private:
    friend class TOdbcSTMT;
    void Attach(TOdbcSTMT* statement);
    void Detach(TOdbcSTMT* statement);
    void EnsureHandle();
    void FreeStatements();

    TOdbcEnv* env_ = nullptr;
    std::unique_ptr<OdbcHandle> handle_;
    bool connected_ = false;
    TextBridge text_;
    std::vector<TOdbcSTMT*> statements_;
};

}  // namespace zentaro::access
