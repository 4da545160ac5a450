/*
 * Keeps one ODBC connection handle together with the list of statements that run on it. Control
 * runs from the environment downwards: activation wakes the environment and allocates the handle,
 * then a connect call logs in, and statements do both on demand through SetActive and Open.
 * Teardown goes the other way, statements first, then the login, then the handle. Being active (a
 * handle exists) and being connected (a login succeeded) are separate states. Texts pass through
 * text_ on their way to and from the driver.
 */
#include "reveng/access/odbc/TOdbcConnect.h"

#include <algorithm>

#include "model/common/Cp1250.h"
#include "reveng/access/odbc/OdbcDiagnostics.h"
#include "reveng/access/odbc/OdbcError.h"
#include "reveng/access/odbc/TOdbcEnv.h"
#include "reveng/access/odbc/TOdbcSTMT.h"

namespace zentaro::access {

namespace {

SQLCHAR* Chars(std::string& text) {
    return reinterpret_cast<SQLCHAR*>(text.data());
}

// ODBC takes these lengths as a signed 16-bit number. A text of 40000 bytes would wrap to -25536,
// so anything above 32767 is refused before the cast.
SQLSMALLINT Length(const std::string& text) {
    if (text.size() > 32767) {
        throw EOdbcConnectError("A connection value is too long.");
    }
    return static_cast<SQLSMALLINT>(text.size());
}

}  // namespace

TOdbcConnect::TOdbcConnect(TOdbcEnv* env) {
    SetOdbcEnv(env);
}

TOdbcConnect::~TOdbcConnect() {
    SetActive(false);
    // Walks a copy, because SetOdbcconnect(nullptr) calls Detach, which erases from statements_
    // during the loop.
    for (TOdbcSTMT* statement : std::vector<TOdbcSTMT*>(statements_)) {
        statement->SetOdbcconnect(nullptr);
    }
    SetOdbcEnv(nullptr);
}

void TOdbcConnect::SetOdbcEnv(TOdbcEnv* env) {
    if (env == env_) {
        return;
    }
    // Must come before env_ changes: disconnecting goes through Api(), which reads the old
    // environment.
    SetActive(false);
    if (env_) {
        env_->Detach(this);
    }
    env_ = env;
    if (env_) {
        env_->Attach(this);
    }
}

const OdbcApi& TOdbcConnect::Api() const {
    return env_->Api();
}

void TOdbcConnect::SetActive(bool active) {
    if (active == Active()) {
        return;
    }
    if (!active) {
        Close();
        // Close returns early when there is no login, so statements are freed here as well; their
        // handles must go before the connection handle they belong to.
        FreeStatements();
        handle_.reset();
        return;
    }
    if (env_ == nullptr) {
        return;
    }
    env_->SetActive(true);
    handle_ = std::make_unique<OdbcHandle>(Api(), SQL_HANDLE_DBC);
    if (!handle_->Allocate(env_->Handle())) {
        handle_.reset();
        throw EOdbcConnectError("Unable to allocate an ODBC connection.");
    }
}

// SetActive(true) quietly does nothing without an environment, so that case is raised here, before
// a connect call could reach Api() through a null env_.
void TOdbcConnect::EnsureHandle() {
    if (env_ == nullptr) {
        throw EOdbcConnectError("The ODBC connection has no environment.");
    }
    SetActive(true);
}

void TOdbcConnect::ConnectTo(const std::string& source, const std::string& user, const std::string& password) {
    EnsureHandle();
    std::string s = text_.ToServer(source), u = text_.ToServer(user), p = text_.ToServer(password);
    const SQLRETURN result = Api().SQLConnect(Handle(), Chars(s), Length(s), Chars(u), Length(u), Chars(p), Length(p));
    if (!OdbcSucceeded(result)) {
        // The handle stays allocated after a refusal: the diagnostics are read from it, and a
        // later attempt can use it again.
        const std::string text = GetOdbcDiagnostics(Api(), SQL_HANDLE_DBC, Handle());
        throw EOdbcConnectError(text.empty() ? "Unable to connect to the data source '" + source + "'." : text);
    }
    connected_ = true;
}

void TOdbcConnect::DriverConnect(const std::string& connectionString) {
    EnsureHandle();
    std::string in = text_.ToServer(connectionString);
    SQLCHAR out[1024] = {};
    SQLSMALLINT outLength = 0;
    const SQLRETURN result = Api().SQLDriverConnect(Handle(), nullptr, Chars(in), Length(in), out, sizeof out,
                                                    &outLength, SQL_DRIVER_NOPROMPT);
    if (!OdbcSucceeded(result)) {
        const std::string text = GetOdbcDiagnostics(Api(), SQL_HANDLE_DBC, Handle());
        throw EOdbcConnectError(text.empty() ? "Unable to connect with the connection string." : text);
    }
    connected_ = true;
}

void TOdbcConnect::Open() {
    if (!connected_) {
        ConnectTo(Source, User, Password);
    }
}

void TOdbcConnect::Close() {
    if (!connected_) {
        return;
    }
    // SQLDisconnect also drops the statements still on the connection, so their wrappers give up
    // their handles first and none is left holding a dead one.
    FreeStatements();
    Api().SQLDisconnect(Handle());
    connected_ = false;
}

std::string TOdbcConnect::DbmsName() {
    char name[256] = {};
    SQLSMALLINT length = 0;
    if (!OdbcSucceeded(Api().SQLGetInfo(Handle(), SQL_DBMS_NAME, name, sizeof name, &length))) {
        return {};
    }
    return text_.FromServer(name);
}

void TOdbcConnect::SetAutoCommit(bool on) {
    // The driver takes this integer attribute in the pointer argument itself, not through an
    // address, hence the widening to SQLULEN before the cast.
    const auto value = static_cast<SQLULEN>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF);
    if (!OdbcSucceeded(Api().SQLSetConnectAttr(Handle(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(value),
                                               SQL_IS_UINTEGER))) {
        const std::string text = GetOdbcDiagnostics(Api(), SQL_HANDLE_DBC, Handle());
        throw EOdbcError(text.empty() ? "Unable to change the commit mode." : text);
    }
}

void TOdbcConnect::Commit() {
    // Ends the transaction for the whole connection, so the work of all its statements is
    // committed together.
    if (!OdbcSucceeded(Api().SQLEndTran(SQL_HANDLE_DBC, Handle(), SQL_COMMIT))) {
        const std::string text = GetOdbcDiagnostics(Api(), SQL_HANDLE_DBC, Handle());
        throw EOdbcError(text.empty() ? "Unable to commit." : text);
    }
}

void TOdbcConnect::Attach(TOdbcSTMT* statement) {
    statements_.push_back(statement);
}

void TOdbcConnect::Detach(TOdbcSTMT* statement) {
    statements_.erase(std::remove(statements_.begin(), statements_.end(), statement), statements_.end());
}

void TOdbcConnect::FreeStatements() {
    // No copy is needed here: SetActive(false) drops a statement's handle but leaves it attached,
    // so it can be activated again later.
    for (TOdbcSTMT* statement : statements_) {
        statement->SetActive(false);
    }
}

}  // namespace zentaro::access
