#pragma once

#include <string>
#include <vector>

#include "reveng/access/odbc/OdbcApi.h"

// Statement routines shared by the statement component and the cursor face.
namespace zentaro::access {

struct OdbcColumnDesc {
    std::string name;  // as the driver gives it (UTF-8)
    SQLSMALLINT type = 0;
};

// Frees the handle when it goes out of scope.
class OdbcHandle {
public:
    OdbcHandle(const OdbcApi& api, SQLSMALLINT type) : api_(api), type_(type) {}
    ~OdbcHandle() { Free(); }
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;

    // Allocates under the parent; false when the driver manager refuses.
    bool Allocate(SQLHANDLE parent);
    void Free();
    SQLHANDLE Get() const { return handle_; }
    bool IsAllocated() const { return handle_ != SQL_NULL_HANDLE; }

private:
    const OdbcApi& api_;
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// Raises EOdbcError with the statement's diagnostics (or `fallback` when it has none).
[[noreturn]] void RaiseStatementError(const OdbcApi& api, SQLHSTMT statement, const std::string& fallback);

std::vector<OdbcColumnDesc> DescribeOdbcColumns(const OdbcApi& api, SQLHSTMT statement);

// A whole character (SQL_C_CHAR) or binary (SQL_C_BINARY) value, read piece by piece until
// the driver has no more; false for NULL.
bool ReadOdbcText(const OdbcApi& api, SQLHSTMT statement, SQLUSMALLINT column, std::string& value);
bool ReadOdbcBinary(const OdbcApi& api, SQLHSTMT statement, SQLUSMALLINT column, std::string& value);

// A value of a fixed-size C type; false for NULL.
template <class T>
bool ReadOdbcFixed(const OdbcApi& api, SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, T& value) {
    SQLLEN indicator = 0;
    const SQLRETURN result = api.SQLGetData(statement, column, cType, &value, sizeof(T), &indicator);
    if (!OdbcSucceeded(result)) {
        RaiseStatementError(api, statement, "Unable to read a column value.");
    }
    return indicator != SQL_NULL_DATA;
}

}  // namespace zentaro::access
