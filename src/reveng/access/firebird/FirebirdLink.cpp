/*
 * Connects to a Firebird server through client functions taken from a library loaded at run time,
 * and reads query results row by row. The link attaches, starts one read-only transaction and
 * hands out cursors that share its connection, text converter and lost flag, so the cursors must
 * be gone before the link is. A cursor prepares its statement, learns the columns, binds a buffer
 * for each and executes; every fetch then overwrites those buffers, from which the cells are
 * converted. Errors come back in status vectors, whose messages are raised as EAccessError.
 */
#include "reveng/access/firebird/FirebirdLink.h"

#include <ibase.h>

#include <cstring>
#include <vector>

#include "model/common/Text.h"
#include "reveng/access/TextBridge.h"
#include "reveng/access/ValueText.h"

namespace zentaro::access {

namespace {

// In this dialect double quotes enclose identifiers and DATE has no time part.
constexpr unsigned short kDialect = SQL_DIALECT_V6;
// For character columns the subtype is compared with a character set, for blobs with the kind of
// content.
constexpr short kOctetsCharset = 1;
constexpr short kTextBlob = 1;
// Day 0 of the server's dates (1858-11-17) as an OLE date.
constexpr double kDateOffset = -15018;
// Times count in ten-thousandths of a second, 864,000,000 a day, so noon is 432,000,000 and gives
// 0.5.
constexpr double kTimeUnitsPerDay = 86400.0 * ISC_TIME_SECONDS_PRECISION;

// The client's functions under their own names. decltype takes the signatures from ibase.h without
// referring to the functions themselves, so these members need no link against the client library.
struct FbApi {
    explicit FbApi(const SharedLibrary& lib)
        : ZENTARO_NEED(lib, isc_attach_database),
          ZENTARO_NEED(lib, isc_detach_database),
          ZENTARO_NEED(lib, isc_start_transaction),
          ZENTARO_NEED(lib, isc_commit_transaction),
          ZENTARO_NEED(lib, isc_rollback_transaction),
          ZENTARO_NEED(lib, isc_dsql_allocate_statement),
          ZENTARO_NEED(lib, isc_dsql_prepare),
          ZENTARO_NEED(lib, isc_dsql_describe),
          ZENTARO_NEED(lib, isc_dsql_execute),
          ZENTARO_NEED(lib, isc_dsql_fetch),
          ZENTARO_NEED(lib, isc_dsql_free_statement),
          ZENTARO_NEED(lib, isc_open_blob2),
          ZENTARO_NEED(lib, isc_get_segment),
          ZENTARO_NEED(lib, isc_close_blob),
          ZENTARO_NEED(lib, fb_interpret) {}

    decltype(&::isc_attach_database) isc_attach_database;
    decltype(&::isc_detach_database) isc_detach_database;
    decltype(&::isc_start_transaction) isc_start_transaction;
    decltype(&::isc_commit_transaction) isc_commit_transaction;
    decltype(&::isc_rollback_transaction) isc_rollback_transaction;
    decltype(&::isc_dsql_allocate_statement) isc_dsql_allocate_statement;
    decltype(&::isc_dsql_prepare) isc_dsql_prepare;
    decltype(&::isc_dsql_describe) isc_dsql_describe;
    decltype(&::isc_dsql_execute) isc_dsql_execute;
    decltype(&::isc_dsql_fetch) isc_dsql_fetch;
    decltype(&::isc_dsql_free_statement) isc_dsql_free_statement;
    decltype(&::isc_open_blob2) isc_open_blob2;
    decltype(&::isc_get_segment) isc_get_segment;
    decltype(&::isc_close_blob) isc_close_blob;
    decltype(&::fb_interpret) fb_interpret;
};

using StatusVector = ISC_STATUS[ISC_STATUS_LENGTH];

// The status vector's messages, one a line.
std::string StatusText(const FbApi& api, const ISC_STATUS* status) {
    std::string text;
    char line[1024];
    // fb_interpret moves this pointer past each message it writes and returns 0 when none is left;
    // the copy leaves the caller's pointer alone.
    const ISC_STATUS* cursor = status;
    while (api.fb_interpret(line, sizeof line, &cursor) > 0) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    return text.empty() ? "Firebird error." : text;
}

// Whether the status vector tells that the attachment is gone (shut down by the server, or the
// network broke): no statement can succeed on it any more.
bool AttachmentGone(const ISC_STATUS* status) {
    // The vector is a run of pairs, tag and value, except that a counted string takes three
    // entries: tag, length and pointer. Stepping by the wrong width would take a value for a tag.
    // The i + 1 bound keeps the value of the last pair inside the vector.
    for (size_t i = 0; i + 1 < ISC_STATUS_LENGTH && status[i] != isc_arg_end;) {
        const ISC_STATUS kind = status[i];
        if (kind == isc_arg_gds) {
            switch (status[i + 1]) {
                case isc_att_shutdown:
                case isc_shutdown:
                case isc_conn_lost:
                case isc_lost_db_connection:
                case isc_network_error:
                case isc_net_read_err:
                case isc_net_write_err:
                    return true;
                default:
                    break;
            }
        }
        i += kind == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

// A parameter block item: tag, one length byte, the bytes.
void AddItem(std::string& block, char tag, const std::string& value, const char* what) {
    // The length has a single byte: a value of 256 bytes would be stored with length 0 and its
    // bytes taken for further items. Bytes count here, not characters, so accented letters in
    // UTF-8 use up the limit sooner.
    if (value.size() > 255) {
        throw EAccessError(std::string("The ") + what + " is too long.");
    }
    block += tag;
    block += static_cast<char>(value.size());
    block += value;
}

// The low bit of sqltype only says whether the column may be null, so it is masked off. Integers
// with a negative scale are NUMERIC or DECIMAL columns; they go out as decimal text, which keeps
// every digit.
ColumnClass ClassOf(const XSQLVAR& var) {
    switch (var.sqltype & ~1) {
        case SQL_TEXT:
            return var.sqlsubtype == kOctetsCharset ? ColumnClass::Binary : ColumnClass::FixedText;
        case SQL_VARYING:
            return var.sqlsubtype == kOctetsCharset ? ColumnClass::Binary : ColumnClass::Text;
        case SQL_SHORT:
        case SQL_LONG:
            return var.sqlscale < 0 ? ColumnClass::Decimal : ColumnClass::Integer;
        case SQL_INT64:
            return var.sqlscale < 0 ? ColumnClass::Decimal : ColumnClass::BigInt;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return ColumnClass::Float;
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
            return ColumnClass::DateTime;
        case SQL_BOOLEAN:
            return ColumnClass::Boolean;
        case SQL_BLOB:
            return var.sqlsubtype == kTextBlob ? ColumnClass::Text : ColumnClass::Binary;
        default:
            return ColumnClass::Text;
    }
}

// Copying the bytes avoids reading a char buffer through a pointer to another type, which the
// language does not allow and which could be misaligned.
template <class T>
T Load(const char* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// What all cursors of one link share. The handles belong to the link, which opens and closes them;
// the cursors only use them.
struct FbConnection {
    const FbApi& api;
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    TextBridge text;
    bool lost = false;  // a statement failed because the attachment is gone
};

// Holds one statement at a time: Open drops the previous one, and Fail drops the current one
// before it throws, so an error leaves no statement handle behind.
class FirebirdCursor : public RowCursor {
public:
    explicit FirebirdCursor(FbConnection& conn) : conn_(conn), api_(conn.api) {}
    ~FirebirdCursor() override { Close(); }

    void Open(const std::string& sql) override {
        Close();
        StatusVector status{};
        if (api_.isc_dsql_allocate_statement(status, &conn_.db, &stmt_)) {
            Fail(status);
        }
        const std::string statement = conn_.text.ToServer(sql);
        // The length parameter has 16 bits. Length 0 tells the client to take the text up to its
        // closing zero, which is how a longer statement is passed.
        const auto length = static_cast<unsigned short>(statement.size() > 65535 ? 0 : statement.size());
        // Room for one column is a first guess; prepare reports the true count in sqld. With 5
        // columns sqln is 1 and sqld is 5, so the area is built anew for 5 and described again.
        Describe(1);
        if (api_.isc_dsql_prepare(status, &conn_.tr, &stmt_, length, statement.c_str(), kDialect, Sqlda())) {
            Fail(status);
        }
        if (Sqlda()->sqld > Sqlda()->sqln) {
            Describe(Sqlda()->sqld);
            if (api_.isc_dsql_describe(status, &stmt_, kDialect, Sqlda())) {
                Fail(status);
            }
        }
        // Binding comes after the last describe, which fills in the types and lengths, and before
        // the first fetch, which writes to the buffers.
        BeginResult(BindBuffers());
        if (api_.isc_dsql_execute(status, &conn_.tr, &stmt_, kDialect, nullptr)) {
            Fail(status);
        }
        // Loads the first row, or marks the end at once when the result is empty.
        Next();
    }

    // Can be called repeatedly, as a dropped statement leaves stmt_ at 0. The status of the drop
    // is not looked at: Close also runs in the destructor, which must not throw, and in Fail,
    // which already has an error to report.
    void Close() override {
        if (stmt_) {
            StatusVector status{};
            api_.isc_dsql_free_statement(status, &stmt_, DSQL_drop);
            stmt_ = 0;
        }
        EndResult();
    }

    void Next() override {
        if (!CanMove()) {
            return;
        }
        StatusVector status{};
        const ISC_STATUS result = api_.isc_dsql_fetch(status, &stmt_, kDialect, Sqlda());
        // 100 is the fetch call's code for no more rows, not an error.
        if (result == 100) {
            AtEnd();
            return;
        }
        if (result != 0) {
            Fail(status);
        }
        for (size_t i = 0; i < Columns().size(); ++i) {
            Cell(i) = Read(Sqlda()->sqlvar[i], Columns()[i].type);
        }
    }

private:
    // The message and the lost flag are taken from the status before Close makes another client
    // call. Once lost is true, a later failure of another kind does not clear it.
    [[noreturn]] void Fail(const ISC_STATUS* status) {
        const std::string message = conn_.text.FromServer(StatusText(api_, status));
        conn_.lost = conn_.lost || AttachmentGone(status);
        Close();
        throw EAccessError(message);
    }

    // The descriptor's size depends on the column count, so it lives in a byte vector. Describe
    // may move it, after which pointers obtained here earlier are no longer valid.
    XSQLDA* Sqlda() { return reinterpret_cast<XSQLDA*>(sqlda_.data()); }

    void Describe(int count) {
        sqlda_.assign(XSQLDA_LENGTH(count), 0);
        Sqlda()->version = SQLDA_VERSION1;
        Sqlda()->sqln = static_cast<ISC_SHORT>(count);
    }

    // Buffers for the output columns, which it returns.
    std::vector<DbColumn> BindBuffers() {
        std::vector<DbColumn> columns;
        const int count = Sqlda()->sqld;
        buffers_.assign(static_cast<size_t>(count), {});
        indicators_.assign(static_cast<size_t>(count), 0);
        for (int i = 0; i < count; ++i) {
            XSQLVAR& var = Sqlda()->sqlvar[i];
            // A VARCHAR buffer starts with a two-byte length that sqllen leaves out: an sqllen of
            // 40 needs 42 bytes, and 50 are allotted with the spare 8.
            const size_t size = static_cast<size_t>(var.sqllen) + ((var.sqltype & ~1) == SQL_VARYING ? 2 : 0);
            buffers_[static_cast<size_t>(i)].assign(size + 8, 0);
            // The descriptor keeps these raw pointers for every fetch, so buffers_ and indicators_
            // must not be resized while the statement is open; both get their full size before the
            // loop.
            var.sqldata = buffers_[static_cast<size_t>(i)].data();
            var.sqlind = &indicators_[static_cast<size_t>(i)];
            columns.push_back(
                {conn_.text.FromServer(std::string(var.aliasname, static_cast<size_t>(var.aliasname_length))),
                 ClassOf(var)});
        }
        return columns;
    }

    DbValue Read(const XSQLVAR& var, ColumnClass type) {
        // The indicator counts only when the low type bit says that the column may be null. Below
        // 0 it marks a null, whatever the buffer still holds.
        if ((var.sqltype & 1) && *var.sqlind < 0) {
            return {};
        }
        const char* data = var.sqldata;
        switch (var.sqltype & ~1) {
            case SQL_TEXT: {
                const std::string raw(data, static_cast<size_t>(var.sqllen));
                // A CHAR arrives padded with blanks to its full length. They are dropped from
                // text, but the bytes of a binary column are kept whole.
                return type == ColumnClass::Binary ? raw : TrimPadBlanks(conn_.text.FromServer(raw));
            }
            case SQL_VARYING: {
                const std::string raw(data + 2, Load<unsigned short>(data));
                return type == ColumnClass::Binary ? raw : conn_.text.FromServer(raw);
            }
            case SQL_SHORT:
                return Scaled(Load<ISC_SHORT>(data), var.sqlscale);
            case SQL_LONG:
                return Scaled(Load<ISC_LONG>(data), var.sqlscale);
            case SQL_INT64:
                return Scaled(Load<ISC_INT64>(data), var.sqlscale);
            case SQL_FLOAT:
                return double{Load<float>(data)};
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                return Load<double>(data);
            case SQL_TIMESTAMP: {
                const auto ts = Load<ISC_TIMESTAMP>(data);
                // Day 40587 (1970-01-01) with time 432,000,000 gives 40587 - 15018 + 0.5 =
                // 25569.5.
                return ts.timestamp_date + kDateOffset + ts.timestamp_time / kTimeUnitsPerDay;
            }
            case SQL_TYPE_DATE:
                return Load<ISC_DATE>(data) + kDateOffset;
            case SQL_TYPE_TIME:
                return Load<ISC_TIME>(data) / kTimeUnitsPerDay;
            case SQL_BOOLEAN:
                return data[0] != 0;
            case SQL_BLOB: {
                // The row holds only the blob's id. Its content is read at once, so each blob that
                // is not null costs further client calls for every row.
                std::string raw = ReadBlob(Load<ISC_QUAD>(data));
                return type == ColumnClass::Binary ? raw : conn_.text.FromServer(raw);
            }
            default:
                return {};
        }
    }

    // A negative scale is the number of decimals: 12345 with scale -2 becomes the text "123.45".
    // With scale 0 the integer is returned unchanged.
    static DbValue Scaled(int64_t value, int scale) {
        if (scale < 0) {
            return ScaledIntegerText(value, scale);
        }
        for (int i = 0; i < scale; ++i) {
            value *= 10;
        }
        return value;
    }

    std::string ReadBlob(ISC_QUAD id) {
        StatusVector status{};
        isc_blob_handle blob = 0;
        if (api_.isc_open_blob2(status, &conn_.db, &conn_.tr, &blob, &id, 0, nullptr)) {
            Fail(status);
        }
        std::string bytes;
        char segment[32768];
        while (true) {
            unsigned short length = 0;
            const ISC_STATUS result = api_.isc_get_segment(status, &blob, &length, sizeof segment, segment);
            // isc_segment means that the segment was longer than the buffer: the part read is kept
            // and the next call goes on with the rest. isc_segstr_eof is the regular end of the
            // blob.
            if (result != 0 && result != isc_segment) {
                if (result == isc_segstr_eof) {
                    break;
                }
                // The separate vector keeps the read error in status for Fail, since closing the
                // blob writes a status of its own.
                StatusVector ignored{};
                api_.isc_close_blob(ignored, &blob);
                Fail(status);
            }
            bytes.append(segment, length);
        }
        api_.isc_close_blob(status, &blob);
        return bytes;
    }

    FbConnection& conn_;
    const FbApi& api_;
    isc_stmt_handle stmt_ = 0;
    std::vector<char> sqlda_;
    std::vector<std::vector<char>> buffers_;
    std::vector<ISC_SHORT> indicators_;
};

class FirebirdLink : public DbLink {
public:
    FirebirdLink(LibraryLoader& loader, const ConnectValues& values)
        : library_(loader, kFirebirdLibrary), api_(library_), conn_{api_, 0, 0, {}} {
        // The block is a version byte followed by the items. With user and password limited to 255
        // bytes each it has at most 1 + 257 + 257 + 6 = 521 bytes, well within the short that
        // carries its size.
        std::string dpb(1, static_cast<char>(isc_dpb_version1));
        AddItem(dpb, isc_dpb_user_name, conn_.text.ToServer(values.user), "user name");
        AddItem(dpb, isc_dpb_password, conn_.text.ToServer(values.password), "password");
        AddItem(dpb, isc_dpb_lc_ctype, "UTF8", "character set");
        const std::string database = conn_.text.ToServer(values.database);
        // The length is passed as a signed short, whose highest value is 32767.
        if (database.size() > 32767) {
            throw EAccessError("The database name is too long.");
        }
        StatusVector status{};
        if (api_.isc_attach_database(status, static_cast<short>(database.size()), database.c_str(), &conn_.db,
                                     static_cast<short>(dpb.size()), dpb.data())) {
            throw EAccessError(conn_.text.FromServer(StatusText(api_, status)));
        }
        // Read committed with record versions: a row that another transaction is changing is read
        // in its last committed form, without waiting for that transaction.
        static const char kTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version};
        if (api_.isc_start_transaction(status, &conn_.tr, 1, &conn_.db, static_cast<int>(sizeof kTpb), kTpb)) {
            // The destructor does not run when the constructor throws, so the attachment is closed
            // here. The message is taken first because the detach reuses status.
            const std::string message = conn_.text.FromServer(StatusText(api_, status));
            api_.isc_detach_database(status, &conn_.db);
            throw EAccessError(message);
        }
    }

    ~FirebirdLink() override {
        StatusVector status{};
        // The transaction has to end before the detach. A failed commit leaves it open, so a
        // rollback follows.
        if (conn_.tr && api_.isc_commit_transaction(status, &conn_.tr)) {
            api_.isc_rollback_transaction(status, &conn_.tr);
        }
        api_.isc_detach_database(status, &conn_.db);
    }

    std::unique_ptr<DbCursor> NewCursor() override { return std::make_unique<FirebirdCursor>(conn_); }
    size_t Replacements() const override { return conn_.text.Replacements(); }
    std::vector<LossyText> LossyTexts() const override { return conn_.text.LossyTexts(); }
    bool Lost() const override { return conn_.lost; }

private:
    // Members are built from top to bottom and destroyed in reverse, so the library is there
    // before api_ takes its functions, and conn_ refers to an api_ that already exists.
    SharedLibrary library_;
    FbApi api_;
    FbConnection conn_;
};

}  // namespace

std::unique_ptr<DbLink> ConnectFirebird(LibraryLoader& loader, const ConnectValues& values) {
    return std::make_unique<FirebirdLink>(loader, values);
}

}  // namespace zentaro::access
