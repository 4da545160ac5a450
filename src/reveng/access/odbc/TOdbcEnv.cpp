/*
 * Owns the ODBC environment handle at the root of the chain from environment to connection to
 * statement. Activation allocates the handle, declares the ODBC version and then reads the data
 * source names; deactivation first shuts down the connections registered in users_. Connections
 * register and leave through Attach and Detach, called from their SetOdbcEnv.
 */
#include "reveng/access/odbc/TOdbcEnv.h"

#include <algorithm>

#include "model/common/Cp1250.h"
#include "reveng/access/odbc/OdbcDiagnostics.h"
#include "reveng/access/odbc/OdbcError.h"
#include "reveng/access/odbc/TOdbcConnect.h"

namespace zentaro::access {

// handle_ is built from the member odbc_, not from the moved-out parameter, so odbc_ has to stay
// declared before it.
TOdbcEnv::TOdbcEnv(std::shared_ptr<const OdbcLibraries> odbc, UiPrompt& prompt)
    : odbc_(std::move(odbc)), prompt_(prompt), handle_(odbc_->Api(), SQL_HANDLE_ENV) {}

TOdbcEnv::~TOdbcEnv() {
    SetActive(false);
    // A copy, since SetOdbcEnv(nullptr) calls back into Detach and shrinks users_.
    for (TOdbcConnect* connect : std::vector<TOdbcConnect*>(users_)) {
        connect->SetOdbcEnv(nullptr);
    }
}

void TOdbcEnv::SetActive(bool active) {
    if (active == Active()) {
        return;
    }
    if (!active) {
        // ODBC refuses to free an environment that still has connection handles, so those go
        // first.
        for (TOdbcConnect* connect : users_) {
            connect->SetActive(false);
        }
        handle_.Free();
        return;
    }
    if (!handle_.Allocate(SQL_NULL_HANDLE)) {
        throw EOdbcError("Unable to allocate an ODBC environment.");
    }
    // The version must be set before the environment handle is used for anything else, including
    // the listing that follows.
    ApplyVersion();
    ListDataSources();
}

void TOdbcEnv::ApplyVersion() {
    const auto version = static_cast<SQLINTEGER>(verze_ == TOdbcVerze::OdbcVer3 ? SQL_OV_ODBC3 : SQL_OV_ODBC2);
    const SQLRETURN result =
        Api().SQLSetEnvAttr(Handle(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(intptr_t{version}), 0);
    // A refusal is shown as a warning and activation carries on.
    if (!OdbcSucceeded(result)) {
        ShowOdbcDiagnostics(Api(), prompt_, SQL_HANDLE_ENV, Handle());
    }
}

void TOdbcEnv::ListDataSources() {
    dataSources_.clear();
    if (!Active()) {
        return;
    }
    // SQL_FETCH_FIRST restarts the listing; each later round asks for the next name. The first
    // result that is not a success ends the loop, be it the end of the list or an error, and the
    // names read so far are kept.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (true) {
        SQLCHAR name[500] = {};
        SQLCHAR description[500] = {};
        SQLSMALLINT nameLength = 0, descriptionLength = 0;
        const SQLRETURN result = Api().SQLDataSources(Handle(), direction, name, sizeof name, &nameLength, description,
                                                      sizeof description, &descriptionLength);
        if (!OdbcSucceeded(result)) {
            break;
        }
        dataSources_.push_back(cp1250::FromUtf8(reinterpret_cast<const char*>(name)));
        direction = SQL_FETCH_NEXT;
    }
}

void TOdbcEnv::Attach(TOdbcConnect* connect) {
    users_.push_back(connect);
}

void TOdbcEnv::Detach(TOdbcConnect* connect) {
    users_.erase(std::remove(users_.begin(), users_.end(), connect), users_.end());
}

}  // namespace zentaro::access
