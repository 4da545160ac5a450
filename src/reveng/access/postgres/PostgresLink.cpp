/*
 * Connects to a PostgreSQL server through a libpq loaded at run time and serves results through
 * cursors. The link owns the connection, and its cursors share it through a PgSession. A cursor
 * can send a statement ahead and collect the answer when opened, but the connection handles one
 * statement at a time, so the session remembers whose answer is outstanding and has it read before
 * anything else is sent. Rows arrive as text and are turned into values by column class.
 */
#include "reveng/access/postgres/PostgresLink.h"

#include <libpq-fe.h>

#include <utility>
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

// The libpq functions in use, looked up in the loaded library. The types come from libpq-fe.h, and
// the leading :: is needed because each member has the same name as the function it points to. A
// new function needs both a member and an entry in the initialiser list.
struct PgApi {
    explicit PgApi(const SharedLibrary& lib)
        : ZENTARO_NEED(lib, PQconnectdbParams),
          ZENTARO_NEED(lib, PQstatus),
          ZENTARO_NEED(lib, PQerrorMessage),
          ZENTARO_NEED(lib, PQfinish),
          ZENTARO_NEED(lib, PQexec),
          ZENTARO_NEED(lib, PQsendQuery),
          ZENTARO_NEED(lib, PQgetResult),
          ZENTARO_NEED(lib, PQresultStatus),
          ZENTARO_NEED(lib, PQresultErrorMessage),
          ZENTARO_NEED(lib, PQclear),
          ZENTARO_NEED(lib, PQntuples),
          ZENTARO_NEED(lib, PQnfields),
          ZENTARO_NEED(lib, PQfname),
          ZENTARO_NEED(lib, PQftype),
          ZENTARO_NEED(lib, PQgetvalue),
          ZENTARO_NEED(lib, PQgetlength),
          ZENTARO_NEED(lib, PQgetisnull) {}

    decltype(&::PQconnectdbParams) PQconnectdbParams;
    decltype(&::PQstatus) PQstatus;
    decltype(&::PQerrorMessage) PQerrorMessage;
    decltype(&::PQfinish) PQfinish;
    decltype(&::PQexec) PQexec;
    decltype(&::PQsendQuery) PQsendQuery;
    decltype(&::PQgetResult) PQgetResult;
    decltype(&::PQresultStatus) PQresultStatus;
    decltype(&::PQresultErrorMessage) PQresultErrorMessage;
    decltype(&::PQclear) PQclear;
    decltype(&::PQntuples) PQntuples;
    decltype(&::PQnfields) PQnfields;
    decltype(&::PQfname) PQfname;
    decltype(&::PQftype) PQftype;
    decltype(&::PQgetvalue) PQgetvalue;
    decltype(&::PQgetlength) PQgetlength;
    decltype(&::PQgetisnull) PQgetisnull;
};

// An oid is unsigned and reaches 4294967295, beyond a signed 32-bit integer, so it goes with the
// 64-bit type. Types not listed, such as varchar or uuid, are served as the text the server sends.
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
    // Text without the hex prefix is returned as it stands.
    if (text.substr(0, 2) != "\\x") {
        return std::string(text);
    }
    std::string bytes;
    // Starts behind the prefix and takes two digits per byte: "0a1b" gives 0*16+10 = 10 and
    // 1*16+11 = 27. The bound i + 1 keeps a lone last digit from reading past the end.
    for (size_t i = 2; i + 1 < text.size(); i += 2) {
        bytes += static_cast<char>(HexDigitValue(text[i]) * 16 + HexDigitValue(text[i + 1]));
    }
    return bytes;
}

class PostgresCursor;

// What a connection's cursors share: the one statement the server may be answering for a cursor
// that sent it ahead.
struct PgSession {
    // Owned by PostgresLink, which finishes it; cursors just borrow it.
    PGconn* conn = nullptr;
    // Null when no answer is outstanding. A cursor must take itself out of here before it dies,
    // which Drop does through Collect.
    PostgresCursor* sending = nullptr;

    // Takes the answer of a statement sent ahead into its cursor, so that the connection is free.
    void Settle();
};

// The whole result comes with the statement; the cursor steps through its rows. A statement sent
// ahead runs on the server while the program goes on; Open with the same text takes its result.
class PostgresCursor : public RowCursor {
public:
    // Keeps references into the link, so a cursor must not outlive the link that made it.
    PostgresCursor(const PgApi& api, PgSession& session, TextBridge& text)
        : api_(api), session_(session), text_(text) {}
    ~PostgresCursor() override {
        Close();
        Drop();
    }

    void Send(const std::string& sql) override {
        Drop();
        // Another cursor may still be waiting for its answer, and libpq refuses a new statement
        // until that is read. If A has sent and B now sends, A's result is parked in A's ready_
        // and A's later Open still finds it.
        session_.Settle();
        // When sending fails, hasSent_ stays false, so Open runs the statement itself and reports
        // any error there.
        if (api_.PQsendQuery(session_.conn, text_.ToServer(sql).c_str()) == 1) {
            session_.sending = this;
            sent_ = sql;
            hasSent_ = true;
        }
    }

    void Open(const std::string& sql) override {
        Close();
        PGresult* result = nullptr;
        // Compares the text as the caller wrote it, before conversion. Collect does nothing if
        // another cursor has already settled the answer into ready_.
        if (hasSent_ && sent_ == sql) {
            Collect();
            result = std::exchange(ready_, nullptr);
            // An answer sent ahead serves one Open; opening the same text again runs it afresh.
            hasSent_ = false;
        } else {
            Drop();
            session_.Settle();
            result = api_.PQexec(session_.conn, text_.ToServer(sql).c_str());
        }
        // libpq returns no result when memory runs out or the statement could not be sent; that
        // counts as a fatal error, with the message taken from the connection.
        const ExecStatusType status = result ? api_.PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_EMPTY_QUERY) {
            // Copied into a string because the message belongs to the result and goes with
            // PQclear.
            const std::string message = result ? api_.PQresultErrorMessage(result) : api_.PQerrorMessage(session_.conn);
            if (result) {
                api_.PQclear(result);
            }
            throw EAccessError(TrimBlanks(text_.FromServer(message)));
        }
        // From here Close is responsible for releasing the result.
        result_ = result;
        std::vector<DbColumn> columns;
        for (int i = 0; i < api_.PQnfields(result_); ++i) {
            columns.push_back({text_.FromServer(api_.PQfname(result_, i)), ClassOf(api_.PQftype(result_, i))});
        }
        BeginResult(std::move(columns));
        rows_ = api_.PQntuples(result_);
        // Next increments before it reads, so -1 leads to row 0. With no rows the test 0 >= 0
        // sends the cursor straight to its end.
        row_ = -1;
        Next();
    }

    void Close() override {
        if (result_) {
            api_.PQclear(result_);
            // Reset so that a repeated Close does not release the result twice; both Open and the
            // destructor call it.
            result_ = nullptr;
        }
        EndResult();
    }

    void Next() override {
        if (!CanMove()) {
            return;
        }
        if (++row_ >= rows_) {
            AtEnd();
            return;
        }
        for (size_t i = 0; i < Columns().size(); ++i) {
            Cell(i) = Read(static_cast<int>(i));
        }
    }

    // Reads the answer of the statement this cursor sent, as PQexec reads it: the last result, or
    // the one that left the connection copying or broken.
    void Collect() {
        // Nothing is outstanding for this cursor: either it sent nothing or its answer is already
        // in ready_.
        if (session_.sending != this) {
            return;
        }
        session_.sending = nullptr;
        PGresult* last = nullptr;
        // The connection is free again once PQgetResult returns null, so reading goes on past the
        // first result. For a text with two statements the first result is cleared and the second
        // kept. PQclear accepts null, which covers the first round.
        while (PGresult* result = api_.PQgetResult(session_.conn)) {
            api_.PQclear(last);
            last = result;
            const ExecStatusType status = api_.PQresultStatus(result);
            // In a copy state PQgetResult keeps returning a result instead of null, so the loop
            // would not end without this break.
            if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH ||
                api_.PQstatus(session_.conn) == CONNECTION_BAD) {
                break;
            }
        }
        api_.PQclear(ready_);
        ready_ = last;
    }

private:
    // Forgets what this cursor sent, reading its answer off the connection first.
    void Drop() {
        // Waits for the server if the answer is still on its way; skipping it would leave
        // session_.sending pointing at this cursor and the connection busy.
        Collect();
        api_.PQclear(ready_);
        ready_ = nullptr;
        hasSent_ = false;
        sent_.clear();
    }

    DbValue Read(int column) {
        if (api_.PQgetisnull(result_, row_, column)) {
            return {};
        }
        // The length comes from libpq, not from a search for a zero byte. raw points into result_
        // and is valid until that is cleared.
        const std::string_view raw(api_.PQgetvalue(result_, row_, column),
                                   static_cast<size_t>(api_.PQgetlength(result_, row_, column)));
        const ColumnClass type = Columns()[static_cast<size_t>(column)].type;
        return type == ColumnClass::Binary ? DbValue(DecodeBytea(raw)) : ReadTextValue(type, raw, text_);
    }

    const PgApi& api_;
    PgSession& session_;
    TextBridge& text_;
    PGresult* result_ = nullptr;
    int rows_ = 0;
    int row_ = 0;
    std::string sent_;  // the statement sent ahead, as the program wrote it
    bool hasSent_ = false;
    PGresult* ready_ = nullptr;  // its answer, once read off the connection
};

// Defined after PostgresCursor because it needs the complete class. Collect resets sending itself,
// so a second call has nothing to do.
void PgSession::Settle() {
    if (sending != nullptr) {
        sending->Collect();
    }
}

class PostgresLink : public DbLink {
public:
    PostgresLink(LibraryLoader& loader, const ConnectValues& values)
        : library_(loader, kPostgresLibrary), api_(library_) {
        // The converted values need named variables: the parameter arrays hold bare pointers into
        // them until PQconnectdbParams returns.
        const std::string host = values.host.empty() ? "localhost" : text_.ToServer(values.host);
        const std::string port = text_.ToServer(values.port), database = text_.ToServer(values.database),
                          user = text_.ToServer(values.user), password = text_.ToServer(values.password);
        // keys and texts are parallel arrays, matched by position and closed by a null in both; an
        // entry added to one needs its partner in the other.
        std::vector<const char*> keys{"host",    "dbname",         "user", "password", "client_encoding",
                                      "options", "connect_timeout"};
        // Fixes the session's text encoding to UTF-8 and dates to ISO form whatever the server's
        // defaults, and gives up connecting after 30 seconds.
        std::vector<const char*> texts{host.c_str(), database.c_str(),       user.c_str(), password.c_str(),
                                       "UTF8",       "-c DateStyle=ISO,YMD", "30"};
        if (!port.empty()) {
            keys.push_back("port");
            texts.push_back(port.c_str());
        }
        keys.push_back(nullptr);
        texts.push_back(nullptr);
        // The final 0 turns off expansion of dbname, so a database name containing "=" is taken
        // literally and not as a connection string.
        session_.conn = api_.PQconnectdbParams(keys.data(), texts.data(), 0);
        if (session_.conn == nullptr || api_.PQstatus(session_.conn) != CONNECTION_OK) {
            const std::string message = session_.conn ? api_.PQerrorMessage(session_.conn) : "Out of memory.";
            // A failed attempt still returns a connection object that must be finished. It is done
            // here because the destructor does not run when the constructor throws.
            if (session_.conn) {
                api_.PQfinish(session_.conn);
            }
            throw EAccessError(TrimBlanks(text_.FromServer(message)));
        }
    }
    ~PostgresLink() override { api_.PQfinish(session_.conn); }

    std::unique_ptr<DbCursor> NewCursor() override { return std::make_unique<PostgresCursor>(api_, session_, text_); }
    size_t Replacements() const override { return text_.Replacements(); }
    std::vector<LossyText> LossyTexts() const override { return text_.LossyTexts(); }
    // Reports the state libpq last noticed and sends nothing to the server, so a dropped
    // connection shows up after a statement has failed on it.
    bool Lost() const override { return api_.PQstatus(session_.conn) == CONNECTION_BAD; }

private:
    // Declared before api_, which is built from it and whose pointers lead into it. The destructor
    // body finishes the connection before either member goes.
    SharedLibrary library_;
    PgApi api_;
    TextBridge text_;
    PgSession session_;
};

}  // namespace

std::unique_ptr<DbLink> ConnectPostgres(LibraryLoader& loader, const ConnectValues& values) {
    return std::make_unique<PostgresLink>(loader, values);
}

}  // namespace zentaro::access
