#include "reveng/access/odbc/OdbcData.h"

#include "reveng/access/odbc/OdbcDiagnostics.h"
#include "reveng/access/odbc/OdbcError.h"

namespace zentaro::access {

namespace {

constexpr size_t kPieceSize = 65536;

bool ReadPieces(const OdbcApi& api, SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, size_t terminator,
                std::string& value) {
    value.clear();
    std::string buffer(kPieceSize, '\0');
    const size_t room = buffer.size() - terminator;
    while (true) {
        SQLLEN indicator = 0;
        const SQLRETURN result =
            api.SQLGetData(statement, column, cType, buffer.data(), static_cast<SQLLEN>(buffer.size()), &indicator);
        if (result == SQL_NO_DATA) {
            return true;
        }
        if (!OdbcSucceeded(result)) {
            RaiseStatementError(api, statement, "Unable to read a column value.");
        }
        if (indicator == SQL_NULL_DATA) {
            return false;
        }
        const bool whole = indicator != SQL_NO_TOTAL && static_cast<size_t>(indicator) <= room;
        value.append(buffer.data(), whole ? static_cast<size_t>(indicator) : room);
        if (result == SQL_SUCCESS) {
            return true;
        }
    }
}

}  // namespace

bool OdbcHandle::Allocate(SQLHANDLE parent) {
    Free();
    SQLHANDLE handle = SQL_NULL_HANDLE;
    if (!OdbcSucceeded(api_.SQLAllocHandle(type_, parent, &handle))) {
        return false;
    }
    handle_ = handle;
    return true;
}

void OdbcHandle::Free() {
    if (handle_ != SQL_NULL_HANDLE) {
        api_.SQLFreeHandle(type_, handle_);
        handle_ = SQL_NULL_HANDLE;
    }
}

void RaiseStatementError(const OdbcApi& api, SQLHSTMT statement, const std::string& fallback) {
    const std::string text = GetOdbcDiagnostics(api, SQL_HANDLE_STMT, statement);
    throw EOdbcError(text.empty() ? fallback : text);
}

std::vector<OdbcColumnDesc> DescribeOdbcColumns(const OdbcApi& api, SQLHSTMT statement) {
    std::vector<OdbcColumnDesc> columns;
    SQLSMALLINT count = 0;
    if (!OdbcSucceeded(api.SQLNumResultCols(statement, &count))) {
        RaiseStatementError(api, statement, "Unable to describe the result.");
    }
    for (SQLSMALLINT i = 1; i <= count; ++i) {
        SQLCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!OdbcSucceeded(
                api.SQLDescribeCol(statement, i, name, sizeof name, &nameLength, &type, &size, &digits, &nullable))) {
            RaiseStatementError(api, statement, "Unable to describe the result.");
        }
        columns.push_back({reinterpret_cast<const char*>(name), type});
    }
    return columns;
}

bool ReadOdbcText(const OdbcApi& api, SQLHSTMT statement, SQLUSMALLINT column, std::string& value) {
    return ReadPieces(api, statement, column, SQL_C_CHAR, 1, value);
}

bool ReadOdbcBinary(const OdbcApi& api, SQLHSTMT statement, SQLUSMALLINT column, std::string& value) {
    return ReadPieces(api, statement, column, SQL_C_BINARY, 0, value);
}

}  // namespace zentaro::access
