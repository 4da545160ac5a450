#include "reveng/access/mariadb/MariaDbLink.h"

#include <mysql.h>

#include <vector>

#include "model/common/Text.h"
#include "reveng/access/TextBridge.h"
#include "reveng/access/ValueText.h"

namespace zentaro::access {

namespace {

constexpr unsigned kBinaryCharset = 63;
constexpr unsigned kConnectTimeout = 30;

struct MariaApi {
    explicit MariaApi(const SharedLibrary& lib)
        : init(lib.Need<decltype(&::mysql_init)>("mysql_init")),
          options(lib.Need<decltype(&::mysql_options)>("mysql_options")),
          realConnect(lib.Need<decltype(&::mysql_real_connect)>("mysql_real_connect")),
          error(lib.Need<decltype(&::mysql_error)>("mysql_error")),
          close(lib.Need<decltype(&::mysql_close)>("mysql_close")),
          realQuery(lib.Need<decltype(&::mysql_real_query)>("mysql_real_query")),
          storeResult(lib.Need<decltype(&::mysql_store_result)>("mysql_store_result")),
          fieldCount(lib.Need<decltype(&::mysql_field_count)>("mysql_field_count")),
          numFields(lib.Need<decltype(&::mysql_num_fields)>("mysql_num_fields")),
          fetchFields(lib.Need<decltype(&::mysql_fetch_fields)>("mysql_fetch_fields")),
          fetchRow(lib.Need<decltype(&::mysql_fetch_row)>("mysql_fetch_row")),
          fetchLengths(lib.Need<decltype(&::mysql_fetch_lengths)>("mysql_fetch_lengths")),
          freeResult(lib.Need<decltype(&::mysql_free_result)>("mysql_free_result")),
          moreResults(lib.Need<decltype(&::mysql_more_results)>("mysql_more_results")),
          nextResult(lib.Need<decltype(&::mysql_next_result)>("mysql_next_result")) {}

    decltype(&::mysql_init) init;
    decltype(&::mysql_options) options;
    decltype(&::mysql_real_connect) realConnect;
    decltype(&::mysql_error) error;
    decltype(&::mysql_close) close;
    decltype(&::mysql_real_query) realQuery;
    decltype(&::mysql_store_result) storeResult;
    decltype(&::mysql_field_count) fieldCount;
    decltype(&::mysql_num_fields) numFields;
    decltype(&::mysql_fetch_fields) fetchFields;
    decltype(&::mysql_fetch_row) fetchRow;
    decltype(&::mysql_fetch_lengths) fetchLengths;
    decltype(&::mysql_free_result) freeResult;
    decltype(&::mysql_more_results) moreResults;
    decltype(&::mysql_next_result) nextResult;
};

ColumnClass ClassOf(const MYSQL_FIELD& field) {
    const bool binary = field.charsetnr == kBinaryCharset;
    switch (field.type) {
        case MYSQL_TYPE_TINY:
        case MYSQL_TYPE_SHORT:
        case MYSQL_TYPE_INT24:
        case MYSQL_TYPE_YEAR:
            return ColumnClass::Integer;
        case MYSQL_TYPE_LONG:
            return (field.flags & UNSIGNED_FLAG) ? ColumnClass::BigInt : ColumnClass::Integer;
        case MYSQL_TYPE_LONGLONG:
            // An unsigned value may not fit 64 signed bits: its exact text then.
            return (field.flags & UNSIGNED_FLAG) ? ColumnClass::Decimal : ColumnClass::BigInt;
        case MYSQL_TYPE_DECIMAL:
        case MYSQL_TYPE_NEWDECIMAL:
            return ColumnClass::Decimal;
        case MYSQL_TYPE_FLOAT:
        case MYSQL_TYPE_DOUBLE:
            return ColumnClass::Float;
        case MYSQL_TYPE_BIT:
            return field.length == 1 ? ColumnClass::Boolean : ColumnClass::Binary;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_NEWDATE:
        case MYSQL_TYPE_TIME:
        case MYSQL_TYPE_DATETIME:
        case MYSQL_TYPE_TIMESTAMP:
            return ColumnClass::DateTime;
        case MYSQL_TYPE_STRING:
            return binary ? ColumnClass::Binary : ColumnClass::FixedText;
        case MYSQL_TYPE_GEOMETRY:
            return ColumnClass::Binary;
        default:
            return binary ? ColumnClass::Binary : ColumnClass::Text;
    }
}

class MariaDbCursor : public DbCursor {
public:
    MariaDbCursor(const MariaApi& api, MYSQL* conn, TextBridge& text) : api_(api), conn_(conn), text_(text) {}
    ~MariaDbCursor() override { Close(); }

    void Open(const std::string& sql) override {
        Close();
        const std::string statement = text_.ToServer(sql);
        if (api_.realQuery(conn_, statement.data(), statement.size()) != 0) {
            throw Failure();
        }
        result_ = api_.storeResult(conn_);
        if (result_ == nullptr && api_.fieldCount(conn_) != 0) {
            throw Failure();
        }
        open_ = true;
        if (result_ == nullptr) {
            return;
        }
        const MYSQL_FIELD* fields = api_.fetchFields(result_);
        for (unsigned i = 0; i < api_.numFields(result_); ++i) {
            columns_.push_back({text_.FromServer(fields[i].name), ClassOf(fields[i])});
        }
        values_.assign(columns_.size(), DbValue());
        eof_ = false;
        Next();
    }

    void Close() override {
        if (result_) {
            api_.freeResult(result_);
            result_ = nullptr;
        }
        // Results of a procedure call that were not read would block the next statement.
        while (open_ && api_.moreResults(conn_) && api_.nextResult(conn_) == 0) {
            if (MYSQL_RES* more = api_.storeResult(conn_)) {
                api_.freeResult(more);
            }
        }
        open_ = false;
        eof_ = true;
        columns_.clear();
        values_.clear();
    }

    bool IsOpen() const override { return open_; }
    const std::vector<DbColumn>& Columns() const override { return columns_; }
    bool Eof() const override { return eof_; }
    const DbValue& Value(size_t column) const override { return values_.at(column); }

    void Next() override {
        if (result_ == nullptr || eof_) {
            eof_ = true;
            return;
        }
        MYSQL_ROW row = api_.fetchRow(result_);
        if (row == nullptr) {
            eof_ = true;
            return;
        }
        const unsigned long* lengths = api_.fetchLengths(result_);
        for (size_t i = 0; i < columns_.size(); ++i) {
            values_[i] = row[i] ? Read(columns_[i].type, std::string_view(row[i], lengths[i])) : DbValue();
        }
    }

private:
    EAccessError Failure() const { return EAccessError(TrimBlanks(text_.FromServer(api_.error(conn_)))); }

    DbValue Read(ColumnClass type, std::string_view raw) {
        switch (type) {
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
                return !raw.empty() && raw.front() != '\0';
            case ColumnClass::Binary:
                return std::string(raw);
            case ColumnClass::FixedText:
                return TrimPadBlanks(text_.FromServer(raw));
            case ColumnClass::Decimal:
            case ColumnClass::Text:
                return text_.FromServer(raw);
        }
        return {};
    }

    const MariaApi& api_;
    MYSQL* conn_;
    TextBridge& text_;
    MYSQL_RES* result_ = nullptr;
    std::vector<DbColumn> columns_;
    std::vector<DbValue> values_;
    bool open_ = false;
    bool eof_ = true;
};

class MariaDbLink : public DbLink {
public:
    MariaDbLink(LibraryLoader& loader, const ConnectValues& values)
        : library_(loader, kMariaDbLibrary), api_(library_) {
        unsigned port = 0;
        if (!values.port.empty()) {
            int32_t number = 0;
            if (!TryStrToInt(values.port, number) || number < 0 || number > 65535) {
                throw EAccessError("Invalid port '" + values.port + "'.");
            }
            port = static_cast<unsigned>(number);
        }
        conn_ = api_.init(nullptr);
        if (conn_ == nullptr) {
            throw EAccessError("Out of memory.");
        }
        unsigned timeout = kConnectTimeout, localInfile = 0;
        api_.options(conn_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        api_.options(conn_, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
        api_.options(conn_, MYSQL_OPT_LOCAL_INFILE, &localInfile);
        const std::string host = values.host.empty() ? "localhost" : text_.ToServer(values.host);
        const std::string user = text_.ToServer(values.user), password = text_.ToServer(values.password),
                          database = text_.ToServer(values.database);
        if (api_.realConnect(conn_, host.c_str(), user.c_str(), password.c_str(), database.c_str(), port, nullptr, 0) ==
            nullptr) {
            const std::string message = TrimBlanks(text_.FromServer(api_.error(conn_)));
            api_.close(conn_);
            throw EAccessError(message);
        }
    }
    ~MariaDbLink() override { api_.close(conn_); }

    std::unique_ptr<DbCursor> NewCursor() override { return std::make_unique<MariaDbCursor>(api_, conn_, text_); }
    size_t Replacements() const override { return text_.Replacements(); }

private:
    SharedLibrary library_;
    MariaApi api_;
    TextBridge text_;
    MYSQL* conn_ = nullptr;
};

}  // namespace

std::unique_ptr<DbLink> ConnectMariaDb(LibraryLoader& loader, const ConnectValues& values) {
    return std::make_unique<MariaDbLink>(loader, values);
}

}  // namespace zentaro::access
