#include "reveng/access/postgres/PostgresLink.h"

#include <libpq-fe.h>

#include <vector>

#include "model/common/Text.h"
#include "reveng/access/TextBridge.h"
#include "reveng/access/ValueText.h"

namespace zentaro::access {

namespace {

// Type ids of the built-in types (fixed by the server's catalogue).
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kBpchar = 1042,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};

struct PgApi {
    explicit PgApi(const SharedLibrary& lib)
        : connectdbParams(lib.Need<decltype(&::PQconnectdbParams)>("PQconnectdbParams")),
          status(lib.Need<decltype(&::PQstatus)>("PQstatus")),
          errorMessage(lib.Need<decltype(&::PQerrorMessage)>("PQerrorMessage")),
          finish(lib.Need<decltype(&::PQfinish)>("PQfinish")),
          exec(lib.Need<decltype(&::PQexec)>("PQexec")),
          resultStatus(lib.Need<decltype(&::PQresultStatus)>("PQresultStatus")),
          resultErrorMessage(lib.Need<decltype(&::PQresultErrorMessage)>("PQresultErrorMessage")),
          clear(lib.Need<decltype(&::PQclear)>("PQclear")),
          ntuples(lib.Need<decltype(&::PQntuples)>("PQntuples")),
          nfields(lib.Need<decltype(&::PQnfields)>("PQnfields")),
          fname(lib.Need<decltype(&::PQfname)>("PQfname")),
          ftype(lib.Need<decltype(&::PQftype)>("PQftype")),
          getvalue(lib.Need<decltype(&::PQgetvalue)>("PQgetvalue")),
          getlength(lib.Need<decltype(&::PQgetlength)>("PQgetlength")),
          getisnull(lib.Need<decltype(&::PQgetisnull)>("PQgetisnull")) {}

    decltype(&::PQconnectdbParams) connectdbParams;
    decltype(&::PQstatus) status;
    decltype(&::PQerrorMessage) errorMessage;
    decltype(&::PQfinish) finish;
    decltype(&::PQexec) exec;
    decltype(&::PQresultStatus) resultStatus;
    decltype(&::PQresultErrorMessage) resultErrorMessage;
    decltype(&::PQclear) clear;
    decltype(&::PQntuples) ntuples;
    decltype(&::PQnfields) nfields;
    decltype(&::PQfname) fname;
    decltype(&::PQftype) ftype;
    decltype(&::PQgetvalue) getvalue;
    decltype(&::PQgetlength) getlength;
    decltype(&::PQgetisnull) getisnull;
};

ColumnClass ClassOf(Oid type) {
    switch (type) {
        case kInt2:
        case kInt4:
            return ColumnClass::Integer;
        case kInt8:
        case kOid:
            return ColumnClass::BigInt;
        case kNumeric:
            return ColumnClass::Decimal;
        case kFloat4:
        case kFloat8:
            return ColumnClass::Float;
        case kBpchar:
            return ColumnClass::FixedText;
        case kBool:
            return ColumnClass::Boolean;
        case kDate:
        case kTime:
        case kTimestamp:
        case kTimestampTz:
        case kTimeTz:
            return ColumnClass::DateTime;
        case kBytea:
            return ColumnClass::Binary;
        default:
            return ColumnClass::Text;
    }
}

// bytea in the hex output form "\x0a1b..."
std::string DecodeBytea(std::string_view text) {
    std::string bytes;
    if (text.substr(0, 2) != "\\x") {
        return std::string(text);
    }
    for (size_t i = 2; i + 1 < text.size(); i += 2) {
        bytes += static_cast<char>(HexDigitValue(text[i]) * 16 + HexDigitValue(text[i + 1]));
    }
    return bytes;
}

class PostgresCursor : public DbCursor {
public:
    PostgresCursor(const PgApi& api, PGconn* conn, TextBridge& text) : api_(api), conn_(conn), text_(text) {}
    ~PostgresCursor() override { Close(); }

    void Open(const std::string& sql) override {
        Close();
        PGresult* result = api_.exec(conn_, text_.ToServer(sql).c_str());
        const ExecStatusType status = result ? api_.resultStatus(result) : PGRES_FATAL_ERROR;
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY) {
            const std::string message = result ? api_.resultErrorMessage(result) : api_.errorMessage(conn_);
            if (result) {
                api_.clear(result);
            }
            throw EAccessError(TrimBlanks(text_.FromServer(message)));
        }
        result_ = result;
        for (int i = 0; i < api_.nfields(result_); ++i) {
            columns_.push_back({text_.FromServer(api_.fname(result_, i)), ClassOf(api_.ftype(result_, i))});
        }
        values_.assign(columns_.size(), DbValue());
        rows_ = api_.ntuples(result_);
        row_ = -1;
        Next();
    }

    void Close() override {
        if (result_) {
            api_.clear(result_);
            result_ = nullptr;
        }
        columns_.clear();
        values_.clear();
        rows_ = row_ = 0;
    }

    bool IsOpen() const override { return result_ != nullptr; }
    const std::vector<DbColumn>& Columns() const override { return columns_; }
    bool Eof() const override { return row_ >= rows_; }
    const DbValue& Value(size_t column) const override { return values_.at(column); }

    void Next() override {
        if (result_ == nullptr || row_ >= rows_) {
            return;
        }
        if (++row_ < rows_) {
            for (size_t i = 0; i < columns_.size(); ++i) {
                values_[i] = Read(static_cast<int>(i));
            }
        }
    }

private:
    DbValue Read(int column) {
        if (api_.getisnull(result_, row_, column)) {
            return {};
        }
        const std::string_view raw(api_.getvalue(result_, row_, column),
                                   static_cast<size_t>(api_.getlength(result_, row_, column)));
        switch (columns_[static_cast<size_t>(column)].type) {
            case ColumnClass::Integer:
            case ColumnClass::BigInt:
                if (const auto value = ParseIntegerText(raw)) {
                    return *value;
                }
                return {};
            case ColumnClass::Float:
                if (const auto value = ParseFloatText(raw)) {
                    return *value;
                }
                return {};
            case ColumnClass::DateTime:
                if (const auto value = ParseDateTimeText(raw)) {
                    return *value;
                }
                return {};
            case ColumnClass::Boolean:
                return raw == "t";
            case ColumnClass::Binary:
                return DecodeBytea(raw);
            case ColumnClass::FixedText:
                return TrimPadBlanks(text_.FromServer(raw));
            case ColumnClass::Decimal:
            case ColumnClass::Text:
                return text_.FromServer(raw);
        }
        return {};
    }

    const PgApi& api_;
    PGconn* conn_;
    TextBridge& text_;
    PGresult* result_ = nullptr;
    std::vector<DbColumn> columns_;
    std::vector<DbValue> values_;
    int rows_ = 0;
    int row_ = 0;
};

class PostgresLink : public DbLink {
public:
    PostgresLink(LibraryLoader& loader, const ConnectValues& values)
        : library_(loader, kPostgresLibrary), api_(library_) {
        const std::string host = values.host.empty() ? "localhost" : text_.ToServer(values.host);
        const std::string port = text_.ToServer(values.port), database = text_.ToServer(values.database),
                          user = text_.ToServer(values.user), password = text_.ToServer(values.password);
        std::vector<const char*> keys{"host",    "dbname",         "user", "password", "client_encoding",
                                      "options", "connect_timeout"};
        std::vector<const char*> texts{host.c_str(), database.c_str(),       user.c_str(), password.c_str(),
                                       "UTF8",       "-c DateStyle=ISO,YMD", "30"};
        if (!port.empty()) {
            keys.push_back("port");
            texts.push_back(port.c_str());
        }
        keys.push_back(nullptr);
        texts.push_back(nullptr);
        conn_ = api_.connectdbParams(keys.data(), texts.data(), 0);
        if (conn_ == nullptr || api_.status(conn_) != CONNECTION_OK) {
            const std::string message = conn_ ? api_.errorMessage(conn_) : "Out of memory.";
            if (conn_) {
                api_.finish(conn_);
            }
            throw EAccessError(TrimBlanks(text_.FromServer(message)));
        }
    }
    ~PostgresLink() override { api_.finish(conn_); }

    std::unique_ptr<DbCursor> NewCursor() override { return std::make_unique<PostgresCursor>(api_, conn_, text_); }
    size_t Replacements() const override { return text_.Replacements(); }

private:
    SharedLibrary library_;
    PgApi api_;
    TextBridge text_;
    PGconn* conn_ = nullptr;
};

}  // namespace

std::unique_ptr<DbLink> ConnectPostgres(LibraryLoader& loader, const ConnectValues& values) {
    return std::make_unique<PostgresLink>(loader, values);
}

}  // namespace zentaro::access
