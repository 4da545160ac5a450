#pragma once

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>

#include "model/common/Services.h"
#include "reveng/access/LibraryLoader.h"

namespace zentaro::access {

inline constexpr const char* kOdbcLibrary = "libodbc.so.2";
inline constexpr const char* kOdbcInstLibrary = "libodbcinst.so.2";

// True for SQL_SUCCESS and SQL_SUCCESS_WITH_INFO (the result read as unsigned 16 bits below 2).
inline bool OdbcSucceeded(SQLRETURN result) {
    return static_cast<uint16_t>(result) < 2;
}

// One entry of the function table: bound by its exported name or left empty. Calling an empty
// entry raises ELibraryLoadError naming the library it should have come from.
template <class F>
class OdbcFunction;

template <class R, class... A>
class OdbcFunction<R (*)(A...)> {
public:
    void Bind(const SharedLibrary* library, const char* libraryFile, const char* name) {
        name_ = name;
        file_ = libraryFile;
        loaded_ = library != nullptr;
        fn_ = library ? library->Find<R (*)(A...)>(name) : nullptr;
    }
    explicit operator bool() const { return fn_ != nullptr; }
    R operator()(A... args) const {
        if (fn_ == nullptr) {
            throw loaded_ ? ELibraryLoadError(file_, name_) : ELibraryLoadError(file_);
        }
        return fn_(args...);
    }

private:
    R (*fn_)(A...) = nullptr;
    const char* name_ = "";
    const char* file_ = "";
    bool loaded_ = false;
};

// The driver manager's functions in binding order, per library.
#define ZENTARO_ODBCINST_FUNCTIONS(X) \
    X(SQLCreateDataSource)            \
    X(SQLManageDataSources)           \
    X(SQLConfigDataSource)            \
    X(SQLGetInstalledDrivers)         \
    X(SQLWriteDSNToIni)               \
    X(SQLRemoveDSNFromIni)            \
    X(SQLWritePrivateProfileString)   \
    X(SQLGetPrivateProfileString)
#define ZENTARO_ODBC_FUNCTIONS(X) \
    X(SQLAllocHandle)             \
    X(SQLSetEnvAttr)              \
    X(SQLFreeHandle)              \
    X(SQLDriverConnect)           \
    X(SQLDataSources)             \
    X(SQLGetDiagRec)              \
    X(SQLTables)                  \
    X(SQLForeignKeys)             \
    X(SQLColumns)                 \
    X(SQLPrimaryKeys)             \
    X(SQLConnect)                 \
    X(SQLDisconnect)              \
    X(SQLNumResultCols)           \
    X(SQLRowCount)                \
    X(SQLFetch)                   \
    X(SQLGetData)                 \
    X(SQLPrepare)                 \
    X(SQLExecute)                 \
    X(SQLExecDirect)              \
    X(SQLBindCol)                 \
    X(SQLGetFunctions)            \
    X(SQLStatistics)              \
    X(SQLDescribeCol)             \
    X(SQLFreeStmt)                \
    X(SQLGetInfo)                 \
    X(SQLSetConnectAttr)          \
    X(SQLEndTran)

struct OdbcApi {
#define ZENTARO_ODBC_ENTRY(name) OdbcFunction<decltype(&::name)> name;
    ZENTARO_ODBCINST_FUNCTIONS(ZENTARO_ODBC_ENTRY)
    ZENTARO_ODBC_FUNCTIONS(ZENTARO_ODBC_ENTRY)
#undef ZENTARO_ODBC_ENTRY
};

// The driver manager, loaded for as long as the object lives. A library that does not load is
// reported as a warning ("Nenactena <file>") and its entries stay empty; loading goes on.
class OdbcLibraries {
public:
    OdbcLibraries(LibraryLoader& loader, UiPrompt& prompt);
    ~OdbcLibraries();

    const OdbcApi& Api() const { return api_; }

private:
    std::unique_ptr<SharedLibrary> TryLoad(LibraryLoader& loader, UiPrompt& prompt, const char* file);

    std::unique_ptr<SharedLibrary> inst_;
    std::unique_ptr<SharedLibrary> core_;
    OdbcApi api_;
};

}  // namespace zentaro::access
