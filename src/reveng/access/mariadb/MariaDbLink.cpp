/*
 * Runs statements on a MariaDB or MySQL server through client functions taken from a library
 * loaded at run time. The link checks the port, opens the connection and lends its cursors the
 * function table, the text converter and the connection handle, so a cursor must not outlive its
 * link. The server's values arrive as text, and ReadTextValue converts them by the class that
 * ClassOf gives their column. All cursors of a link work on the same connection, which also holds
 * the last error that Failure and Lost ask for.
 */
#include "reveng/access/mariadb/MariaDbLink.h"

#include <mysql.h>

#include <vector>

#include "model/common/Text.h"
#include "reveng/access/TextBridge.h"
#include "reveng/access/ValueText.h"

namespace zentaro::access {

namespace {

// This character set number marks raw bytes. It tells BLOB from TEXT and BINARY from CHAR, which
// share their type codes.
constexpr unsigned kBinaryCharset = 63;
constexpr unsigned kConnectTimeout = 30;

// The function pointers bear the client's own names and take their signatures from mysql.h through
// decltype, which creates no link dependency.
struct MariaApi {
    explicit MariaApi(const SharedLibrary& lib)
        : ZENTARO_NEED(lib, mysql_init),
          ZENTARO_NEED(lib, mysql_options),
          ZENTARO_NEED(lib, mysql_real_connect),
          ZENTARO_NEED(lib, mysql_error),
          ZENTARO_NEED(lib, mysql_errno),
          ZENTARO_NEED(lib, mysql_close),
          ZENTARO_NEED(lib, mysql_real_query),
          ZENTARO_NEED(lib, mysql_store_result),
          ZENTARO_NEED(lib, mysql_field_count),
          ZENTARO_NEED(lib, mysql_num_fields),
          ZENTARO_NEED(lib, mysql_fetch_fields),
          ZENTARO_NEED(lib, mysql_fetch_row),
          ZENTARO_NEED(lib, mysql_fetch_lengths),
          ZENTARO_NEED(lib, mysql_free_result),
          ZENTARO_NEED(lib, mysql_more_results),
          ZENTARO_NEED(lib, mysql_next_result) {}

    decltype(&::mysql_init) mysql_init;
    decltype(&::mysql_options) mysql_options;
    decltype(&::mysql_real_connect) mysql_real_connect;
    decltype(&::mysql_error) mysql_error;
    decltype(&::mysql_errno) mysql_errno;
    decltype(&::mysql_close) mysql_close;
    decltype(&::mysql_real_query) mysql_real_query;
    decltype(&::mysql_store_result) mysql_store_result;
    decltype(&::mysql_field_count) mysql_field_count;
    decltype(&::mysql_num_fields) mysql_num_fields;
    decltype(&::mysql_fetch_fields) mysql_fetch_fields;
    decltype(&::mysql_fetch_row) mysql_fetch_row;
    decltype(&::mysql_fetch_lengths) mysql_fetch_lengths;
    decltype(&::mysql_free_result) mysql_free_result;
    decltype(&::mysql_more_results) mysql_more_results;
    decltype(&::mysql_next_result) mysql_next_result;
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
            // Unsigned values go up to 4294967295, past the signed 32-bit range.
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
            // A one-bit column comes as a single byte, 0 or 1, which ReadTextValue turns into a
            // Boolean; wider ones keep their bytes.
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

// The whole result is fetched with the statement; the cursor steps through its rows.
class MariaDbCursor : public RowCursor {
public:
    MariaDbCursor(const MariaApi& api, MYSQL* conn, TextBridge& text) : api_(api), conn_(conn), text_(text) {}
    ~MariaDbCursor() override { Close(); }

    void Open(const std::string& sql) override {
        Close();
        const std::string statement = text_.ToServer(sql);
        if (api_.mysql_real_query(conn_, statement.data(), statement.size()) != 0) {
            throw Failure();
        }
        result_ = api_.mysql_store_result(conn_);
        // A null result is an error only if the statement should have given columns. A statement
        // without a result set reports 0 fields and leaves the column list empty.
        if (result_ == nullptr && api_.mysql_field_count(conn_) != 0) {
            throw Failure();
        }
        std::vector<DbColumn> columns;
        if (result_ != nullptr) {
            const MYSQL_FIELD* fields = api_.mysql_fetch_fields(result_);
            for (unsigned i = 0; i < api_.mysql_num_fields(result_); ++i) {
                columns.push_back({text_.FromServer(fields[i].name), ClassOf(fields[i])});
            }
        }
        BeginResult(std::move(columns));
        Next();
    }

    void Close() override {
        if (result_) {
            api_.mysql_free_result(result_);
            result_ = nullptr;
        }
        // Results of a procedure call that were not read would block the next statement.
        while (IsOpen() && api_.mysql_more_results(conn_) && api_.mysql_next_result(conn_) == 0) {
            // mysql_next_result returns 0 only while there is a further result; -1 at the end and
            // a positive error code both stop the loop. Each result must be taken and freed,
            // though its rows are not wanted.
            if (MYSQL_RES* more = api_.mysql_store_result(conn_)) {
                api_.mysql_free_result(more);
            }
        }
        EndResult();
    }

    void Next() override {
        if (!CanMove()) {
            return;
        }
        MYSQL_ROW row = api_.mysql_fetch_row(result_);
        if (row == nullptr) {
            AtEnd();
            return;
        }
        // The lengths belong to the row just fetched, so they are asked for anew each time. They
        // are needed because a value may contain zero bytes.
        const unsigned long* lengths = api_.mysql_fetch_lengths(result_);
        for (size_t i = 0; i < Columns().size(); ++i) {
            // A null pointer is an SQL NULL, while an empty text has a pointer and length 0.
            Cell(i) =
                row[i] ? ReadTextValue(Columns()[i].type, std::string_view(row[i], lengths[i]), text_) : DbValue();
        }
    }

private:
    // Builds the exception from the connection's current message, so it must be called before
    // another client call replaces that message.
    EAccessError Failure() const { return EAccessError(TrimBlanks(text_.FromServer(api_.mysql_error(conn_)))); }

    const MariaApi& api_;
    MYSQL* conn_;
    TextBridge& text_;
    MYSQL_RES* result_ = nullptr;
};

class MariaDbLink : public DbLink {
public:
    MariaDbLink(LibraryLoader& loader, const ConnectValues& values)
        : library_(loader, kMariaDbLibrary), api_(library_) {
        // The port is checked before a connection handle exists, so this throw leaves nothing to
        // close. An empty port stays 0, which stands for the client's default.
        unsigned port = 0;
        if (!values.port.empty()) {
            int32_t number = 0;
            if (!TryStrToInt(values.port, number) || number < 0 || number > 65535) {
                throw EAccessError("Invalid port '" + values.port + "'.");
            }
            port = static_cast<unsigned>(number);
        }
        conn_ = api_.mysql_init(nullptr);
        if (conn_ == nullptr) {
            throw EAccessError("Out of memory.");
        }
        // Options must be set between mysql_init and mysql_real_connect to apply to this
        // connection. utf8mb4 includes the four-byte characters of UTF-8, and a local infile value
        // of 0 turns off LOAD DATA LOCAL.
        unsigned timeout = kConnectTimeout, localInfile = 0;
        api_.mysql_options(conn_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        api_.mysql_options(conn_, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
        api_.mysql_options(conn_, MYSQL_OPT_LOCAL_INFILE, &localInfile);
        // For "localhost" the client on Unix uses the local socket by default, not TCP.
        const std::string host = values.host.empty() ? "localhost" : text_.ToServer(values.host);
        const std::string user = text_.ToServer(values.user), password = text_.ToServer(values.password),
                          database = text_.ToServer(values.database);
        if (api_.mysql_real_connect(conn_, host.c_str(), user.c_str(), password.c_str(), database.c_str(), port,
                                    nullptr, 0) == nullptr) {
            // The message lives in the handle, so it is copied before mysql_close. The handle is
            // closed by hand because the destructor does not run when the constructor throws.
            const std::string message = TrimBlanks(text_.FromServer(api_.mysql_error(conn_)));
            api_.mysql_close(conn_);
            throw EAccessError(message);
        }
    }
    ~MariaDbLink() override { api_.mysql_close(conn_); }

    std::unique_ptr<DbCursor> NewCursor() override { return std::make_unique<MariaDbCursor>(api_, conn_, text_); }
    size_t Replacements() const override { return text_.Replacements(); }
    std::vector<LossyText> LossyTexts() const override { return text_.LossyTexts(); }
    // The client's "server has gone away" and "lost connection" codes of the last statement.
    bool Lost() const override {
        // No flag is kept here: the code is that of the connection's latest client call, so it
        // must be asked for before a later call replaces it.
        const unsigned int code = api_.mysql_errno(conn_);
        return code == kServerGone || code == kServerLost;
    }

private:
    static constexpr unsigned int kServerGone = 2006;
    static constexpr unsigned int kServerLost = 2013;

    // The library is built first and destroyed last; the destructor's body runs before any member
    // goes, so mysql_close can still be called through api_.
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
