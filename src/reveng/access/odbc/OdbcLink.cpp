#include "reveng/access/odbc/OdbcLink.h"

#include "model/common/OleDate.h"
#include "reveng/access/ValueText.h"
#include "reveng/access/odbc/OdbcConnString.h"
#include "reveng/access/odbc/OdbcError.h"

namespace zentaro::access {

namespace {

ColumnClass ClassOf(SQLSMALLINT type) {
    switch (type) {
        case SQL_CHAR:
        case SQL_WCHAR:
            return ColumnClass::FixedText;
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            return ColumnClass::Decimal;
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_TINYINT:
            return ColumnClass::Integer;
        case SQL_BIGINT:
            return ColumnClass::BigInt;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return ColumnClass::Float;
        case SQL_BIT:
            return ColumnClass::Boolean;
        case SQL_TYPE_DATE:
        case SQL_DATE:
        case SQL_TYPE_TIME:
        case SQL_TIME:
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP:
            return ColumnClass::DateTime;
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return ColumnClass::Binary;
        default:
            return ColumnClass::Text;
    }
}

class OdbcCursor : public RowCursor {
public:
    explicit OdbcCursor(TOdbcConnect& connect)
        : connect_(connect), api_(connect.Api()), handle_(api_, SQL_HANDLE_STMT) {}

    void Open(const std::string& sql) override {
        Close();
        if (!handle_.Allocate(connect_.Handle())) {
            throw EOdbcError("Unable to allocate an ODBC statement.");
        }
        std::string text = connect_.Text().ToServer(sql);
        const SQLRETURN result = api_.SQLExecDirect(handle_.Get(), reinterpret_cast<SQLCHAR*>(text.data()),
                                                    static_cast<SQLINTEGER>(text.size()));
        if (!OdbcSucceeded(result) && result != SQL_NO_DATA) {
            RaiseStatementError(api_, handle_.Get(), "The statement failed.");
        }
        std::vector<DbColumn> columns;
        for (const OdbcColumnDesc& column : DescribeOdbcColumns(api_, handle_.Get())) {
            columns.push_back({connect_.Text().FromServer(column.name), ClassOf(column.type)});
            types_.push_back(column.type);
        }
        BeginResult(std::move(columns));
        Next();
    }

    void Close() override {
        handle_.Free();
        types_.clear();
        EndResult();
    }

    void Next() override {
        if (!CanMove()) {
            return;
        }
        const SQLRETURN result = api_.SQLFetch(handle_.Get());
        if (result == SQL_NO_DATA) {
            AtEnd();
            return;
        }
        if (!OdbcSucceeded(result)) {
            RaiseStatementError(api_, handle_.Get(), "The fetch failed.");
        }
        for (size_t i = 0; i < Columns().size(); ++i) {
            Cell(i) = Read(static_cast<SQLUSMALLINT>(i + 1), Columns()[i].type, types_[i]);
        }
    }

private:
    DbValue Read(SQLUSMALLINT column, ColumnClass type, SQLSMALLINT sqlType) {
        const SQLHSTMT statement = handle_.Get();
        std::string raw;
        switch (type) {
            case ColumnClass::Integer:
            case ColumnClass::BigInt: {
                SQLBIGINT value = 0;
                return ReadOdbcFixed(api_, statement, column, SQL_C_SBIGINT, value) ? DbValue(int64_t{value})
                                                                                    : DbValue();
            }
            case ColumnClass::Float: {
                double value = 0;
                return ReadOdbcFixed(api_, statement, column, SQL_C_DOUBLE, value) ? DbValue(value) : DbValue();
            }
            case ColumnClass::Boolean: {
                unsigned char value = 0;
                return ReadOdbcFixed(api_, statement, column, SQL_C_BIT, value) ? DbValue(value != 0) : DbValue();
            }
            case ColumnClass::DateTime:
                return ReadDateTime(column, sqlType);
            case ColumnClass::Binary:
                return ReadOdbcBinary(api_, statement, column, raw) ? DbValue(std::move(raw)) : DbValue();
            case ColumnClass::FixedText:
                return ReadOdbcText(api_, statement, column, raw)
                           ? DbValue(TrimPadBlanks(connect_.Text().FromServer(raw)))
                           : DbValue();
            case ColumnClass::Decimal:
            case ColumnClass::Text:
                return ReadOdbcText(api_, statement, column, raw) ? DbValue(connect_.Text().FromServer(raw))
                                                                  : DbValue();
        }
        return {};
    }

    DbValue ReadDateTime(SQLUSMALLINT column, SQLSMALLINT sqlType) {
        const SQLHSTMT statement = handle_.Get();
        DateTimeParts parts;
        if (sqlType == SQL_TYPE_DATE || sqlType == SQL_DATE) {
            SQL_DATE_STRUCT d{};
            if (!ReadOdbcFixed(api_, statement, column, SQL_C_TYPE_DATE, d)) {
                return {};
            }
            parts.year = d.year, parts.month = d.month, parts.day = d.day;
        } else if (sqlType == SQL_TYPE_TIME || sqlType == SQL_TIME) {
            SQL_TIME_STRUCT t{};
            if (!ReadOdbcFixed(api_, statement, column, SQL_C_TYPE_TIME, t)) {
                return {};
            }
            parts.hour = t.hour, parts.minute = t.minute, parts.second = t.second;
        } else {
            SQL_TIMESTAMP_STRUCT ts{};
            if (!ReadOdbcFixed(api_, statement, column, SQL_C_TYPE_TIMESTAMP, ts)) {
                return {};
            }
            parts = {ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second, static_cast<int>(ts.fraction / 1000000)};
        }
        return EncodeOleDate(parts);
    }

    TOdbcConnect& connect_;
    const OdbcApi& api_;
    OdbcHandle handle_;
    std::vector<SQLSMALLINT> types_;
};

}  // namespace

OdbcLink::OdbcLink(std::shared_ptr<const OdbcLibraries> odbc, UiPrompt& prompt)
    : env_(std::move(odbc), prompt), connect_(&env_) {
    env_.SetVerze(TOdbcVerze::OdbcVer3);
}

OdbcLink::~OdbcLink() = default;

void OdbcLink::ConnectDataSource(const std::string& dsn, const std::string& user, const std::string& password) {
    connect_.ConnectTo(dsn, user, password);
}

void OdbcLink::ConnectString(const std::string& connectionString, const std::string& user,
                             const std::string& password) {
    std::string text = connectionString;
    for (const auto& [key, value] : {std::pair{"UID", &user}, std::pair{"PWD", &password}}) {
        if (!value->empty()) {
            if (!text.empty() && text.back() != ';') {
                text += ';';
            }
            text += OdbcAttribute(key, *value);
        }
    }
    connect_.DriverConnect(text);
}

std::unique_ptr<DbCursor> OdbcLink::NewCursor() {
    return std::make_unique<OdbcCursor>(connect_);
}

size_t OdbcLink::Replacements() const {
    return connect_.Text().Replacements();
}

}  // namespace zentaro::access
