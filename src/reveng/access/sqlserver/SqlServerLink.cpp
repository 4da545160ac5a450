#include "reveng/access/sqlserver/SqlServerLink.h"

#include <sybdb.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/common/Text.h"
#include "reveng/access/TextBridge.h"
#include "reveng/access/ValueText.h"

namespace zentaro::access {

namespace {

constexpr int kLoginSeconds = 30;
constexpr int kServerInformation = 10;  // messages up to this severity are no errors
constexpr double kOleDaysTo1900 = 2;    // the OLE day number of 1900-01-01
constexpr double kTicksPerDay = 300.0 * 86400.0;
constexpr double kMinutesPerDay = 1440.0;

struct SybApi {
    explicit SybApi(const SharedLibrary& lib)
        : ZENTARO_NEED(lib, dbinit),
          ZENTARO_NEED(lib, dberrhandle),
          ZENTARO_NEED(lib, dbmsghandle),
          ZENTARO_NEED(lib, dblogin),
          ZENTARO_NEED(lib, dbloginfree),
          ZENTARO_NEED(lib, dbsetlname),
          ZENTARO_NEED(lib, dbsetlogintime),
          ZENTARO_NEED(lib, dbsetlversion),
          ZENTARO_NEED(lib, tdsdbopen),
          ZENTARO_NEED(lib, dbclose),
          ZENTARO_NEED(lib, dbcmd),
          ZENTARO_NEED(lib, dbsqlexec),
          ZENTARO_NEED(lib, dbresults),
          ZENTARO_NEED(lib, dbnumcols),
          ZENTARO_NEED(lib, dbcolname),
          ZENTARO_NEED(lib, dbcoltype),
          ZENTARO_NEED(lib, dbvarylen),
          ZENTARO_NEED(lib, dbnextrow),
          ZENTARO_NEED(lib, dbdata),
          ZENTARO_NEED(lib, dbdatlen),
          ZENTARO_NEED(lib, dbconvert),
          ZENTARO_NEED(lib, dbcancel) {}

    decltype(&::dbinit) dbinit;
    decltype(&::dberrhandle) dberrhandle;
    decltype(&::dbmsghandle) dbmsghandle;
    decltype(&::dblogin) dblogin;
    decltype(&::dbloginfree) dbloginfree;
    decltype(&::dbsetlname) dbsetlname;
    decltype(&::dbsetlogintime) dbsetlogintime;
    decltype(&::dbsetlversion) dbsetlversion;
    decltype(&::tdsdbopen) tdsdbopen;
    decltype(&::dbclose) dbclose;
    decltype(&::dbcmd) dbcmd;
    decltype(&::dbsqlexec) dbsqlexec;
    decltype(&::dbresults) dbresults;
    decltype(&::dbnumcols) dbnumcols;
    decltype(&::dbcolname) dbcolname;
    decltype(&::dbcoltype) dbcoltype;
    decltype(&::dbvarylen) dbvarylen;
    decltype(&::dbnextrow) dbnextrow;
    decltype(&::dbdata) dbdata;
    decltype(&::dbdatlen) dbdatlen;
    decltype(&::dbconvert) dbconvert;
    decltype(&::dbcancel) dbcancel;
};

// The library reports errors and server messages through two process-wide handlers that carry
// no context of ours; each call of the link collects them here for its own thread.
thread_local std::vector<std::string>* tMessages = nullptr;

class MessageScope {
public:
    MessageScope() : outer_(tMessages) { tMessages = &messages_; }
    ~MessageScope() { tMessages = outer_; }
    MessageScope(const MessageScope&) = delete;
    MessageScope& operator=(const MessageScope&) = delete;

    // What was said, or the fallback when nothing was.
    std::string Text(const std::string& fallback) const {
        std::string text;
        for (const std::string& message : messages_) {
            text += (text.empty() ? "" : "\n") + message;
        }
        return text.empty() ? fallback : text;
    }

private:
    std::vector<std::string>* outer_;
    std::vector<std::string> messages_;
};

void Collect(std::string message) {
    message = TrimBlanks(message);
    if (tMessages != nullptr && !message.empty()) {
        tMessages->push_back(std::move(message));
    }
}

int OnError(DBPROCESS*, int, int dberr, int oserr, char* dberrstr, char* oserrstr) {
    // The server's own messages arrive through OnMessage; SYBESMSG only points at them. A host
    // that no configuration file names is tried as a host name: not worth a line.
    if (dberr != SYBESMSG && dberr != SYBEINTF) {
        std::string text = dberrstr != nullptr ? dberrstr : "";
        if (oserr != DBNOERR && oserr != 0 && oserrstr != nullptr && *oserrstr != '\0') {
            text += " (" + std::string(oserrstr) + ")";
        }
        Collect(text);
    }
    return INT_CANCEL;  // the call fails; the process goes on
}

int OnMessage(DBPROCESS*, DBINT, int, int severity, char* msgtext, char*, char*, int) {
    if (severity > kServerInformation && msgtext != nullptr) {
        Collect(msgtext);
    }
    return 0;
}

ColumnClass ClassOf(int type, bool varying) {
    switch (type) {
        case SYBINT1:
        case SYBINT2:
        case SYBINT4:
            return ColumnClass::Integer;
        case SYBINT8:
        case SYBINTN:
            return ColumnClass::BigInt;
        case SYBREAL:
        case SYBFLT8:
        case SYBFLTN:
            return ColumnClass::Float;
        case SYBBIT:
        case SYBBITN:
            return ColumnClass::Boolean;
        case SYBDECIMAL:
        case SYBNUMERIC:
        case SYBMONEY:
        case SYBMONEY4:
        case SYBMONEYN:
            return ColumnClass::Decimal;
        case SYBDATETIME:
        case SYBDATETIME4:
        case SYBDATETIMN:
        case SYBMSDATE:
        case SYBMSTIME:
        case SYBMSDATETIME2:
        case SYBMSDATETIMEOFFSET:
            return ColumnClass::DateTime;
        case SYBBINARY:
        case SYBVARBINARY:
        case SYBIMAGE:
            return ColumnClass::Binary;
        case SYBCHAR:
            return varying ? ColumnClass::Text : ColumnClass::FixedText;
        default:
            return ColumnClass::Text;
    }
}

template <class T>
T Load(const BYTE* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

class SqlServerCursor : public RowCursor {
public:
    SqlServerCursor(const SybApi& api, DBPROCESS* process, TextBridge& text)
        : api_(api), process_(process), text_(text) {}
    ~SqlServerCursor() override { Close(); }

    void Open(const std::string& sql) override {
        Close();
        MessageScope scope;
        if (api_.dbcmd(process_, text_.ToServer(sql).c_str()) == FAIL || api_.dbsqlexec(process_) == FAIL) {
            Cancel();
            throw EAccessError(text_.FromServer(scope.Text("The statement failed.")));
        }
        pending_ = true;
        for (;;) {
            const RETCODE result = api_.dbresults(process_);
            if (result == NO_MORE_RESULTS) {
                pending_ = false;
                BeginResult({});
                return;
            }
            if (result == FAIL) {
                Cancel();
                throw EAccessError(text_.FromServer(scope.Text("The statement failed.")));
            }
            const int count = api_.dbnumcols(process_);
            if (count > 0) {
                std::vector<DbColumn> columns;
                for (int i = 1; i <= count; ++i) {
                    const char* name = api_.dbcolname(process_, i);
                    columns.push_back({text_.FromServer(name != nullptr ? name : ""),
                                       ClassOf(api_.dbcoltype(process_, i), api_.dbvarylen(process_, i) != 0)});
                }
                BeginResult(std::move(columns));
                Next();
                return;
            }
        }
    }

    void Close() override {
        Cancel();
        EndResult();
    }

    void Next() override {
        if (!CanMove()) {
            return;
        }
        MessageScope scope;
        for (;;) {
            const STATUS status = api_.dbnextrow(process_);
            if (status == REG_ROW) {
                for (size_t i = 0; i < Columns().size(); ++i) {
                    Cell(i) = Read(static_cast<int>(i) + 1);
                }
                return;
            }
            if (status == NO_MORE_ROWS) {
                AtEnd();
                Cancel();  // later results of the batch are not read
                return;
            }
            if (status == FAIL) {
                AtEnd();
                Cancel();
                throw EAccessError(text_.FromServer(scope.Text("Reading the rows failed.")));
            }
            // A compute row: not part of the result's columns.
        }
    }

private:
    void Cancel() {
        if (pending_) {
            pending_ = false;
            api_.dbcancel(process_);
        }
    }

    DbValue Read(int column) {
        const BYTE* data = api_.dbdata(process_, column);
        if (data == nullptr) {
            return {};
        }
        const DBINT length = api_.dbdatlen(process_, column);
        const int type = api_.dbcoltype(process_, column);
        const std::string_view raw(reinterpret_cast<const char*>(data), static_cast<size_t>(std::max(length, 0)));
        switch (type) {
            case SYBINT1:
                return int64_t{Load<uint8_t>(data)};
            case SYBINT2:
                return int64_t{Load<int16_t>(data)};
            case SYBINT4:
                return int64_t{Load<int32_t>(data)};
            case SYBINT8:
                return Load<int64_t>(data);
            case SYBREAL:
                return double{Load<float>(data)};
            case SYBFLT8:
                return Load<double>(data);
            case SYBBIT:
                return Load<uint8_t>(data) != 0;
            case SYBDATETIME:
                return OleDate(Load<DBDATETIME>(data));
            case SYBDATETIME4: {
                const auto small = Load<DBDATETIME4>(data);
                return kOleDaysTo1900 + small.days + small.minutes / kMinutesPerDay;
            }
            case SYBCHAR:
            case SYBVARCHAR:
            case SYBTEXT:
            case SYBBINARY:
            case SYBVARBINARY:
            case SYBIMAGE:
                return ReadTextValue(Columns()[static_cast<size_t>(column - 1)].type, raw, text_);
            default:
                return Converted(column, type, data, length);
        }
    }

    static double OleDate(const DBDATETIME& value) {
        return kOleDaysTo1900 + value.dtdays + value.dttime / kTicksPerDay;
    }

    // Any other type through the library's own conversion: dates to its datetime, the rest to text.
    DbValue Converted(int column, int type, const BYTE* data, DBINT length) {
        const ColumnClass wanted = Columns()[static_cast<size_t>(column - 1)].type;
        if (wanted == ColumnClass::DateTime) {
            DBDATETIME value{};
            if (api_.dbconvert(process_, type, data, length, SYBDATETIME, reinterpret_cast<BYTE*>(&value),
                               sizeof value) < 0) {
                return {};
            }
            return OleDate(value);
        }
        std::vector<BYTE> buffer(static_cast<size_t>(std::max(length, 0)) * 2 + 64);
        const DBINT written =
            api_.dbconvert(process_, type, data, length, SYBCHAR, buffer.data(), static_cast<DBINT>(buffer.size()));
        if (written < 0) {
            return {};
        }
        const std::string_view text(reinterpret_cast<const char*>(buffer.data()),
                                    std::min(static_cast<size_t>(written), buffer.size()));
        return ReadTextValue(wanted, TrimPadBlanks(text), text_);
    }

    const SybApi& api_;
    DBPROCESS* process_;
    TextBridge& text_;
    bool pending_ = false;
};

class SqlServerLink : public DbLink {
public:
    // protocol: DBVERSION_UNKNOWN lets the client find the server's (the configuration file may name
    // it), any other fixes it.
    SqlServerLink(LibraryLoader& loader, const ConnectValues& values, BYTE protocol)
        : library_(loader, kSybdbLibrary), api_(library_) {
        MessageScope scope;
        if (api_.dbinit() == FAIL) {
            throw EAccessError(text_.FromServer(scope.Text("The SQL Server client library could not be set up.")));
        }
        api_.dberrhandle(&OnError);
        api_.dbmsghandle(&OnMessage);
        LOGINREC* login = api_.dblogin();
        if (login == nullptr) {
            throw EAccessError(text_.FromServer(scope.Text("The SQL Server client library could not be set up.")));
        }
        const std::string user = text_.ToServer(values.user), password = text_.ToServer(values.password),
                          database = text_.ToServer(values.database);
        api_.dbsetlname(login, user.c_str(), DBSETUSER);
        api_.dbsetlname(login, password.c_str(), DBSETPWD);
        api_.dbsetlname(login, "Zentaro", DBSETAPP);
        api_.dbsetlname(login, "UTF-8", DBSETCHARSET);
        if (!database.empty()) {
            api_.dbsetlname(login, database.c_str(), DBSETDBNAME);
        }
        if (protocol != DBVERSION_UNKNOWN) {
            api_.dbsetlversion(login, protocol);
        }
        api_.dbsetlogintime(kLoginSeconds);
        std::string server = text_.ToServer(values.host.empty() ? std::string("localhost") : values.host);
        if (!values.port.empty()) {
            server += ":" + text_.ToServer(values.port);
        }
        process_ = api_.tdsdbopen(login, server.c_str(), 1);
        api_.dbloginfree(login);
        if (process_ == nullptr) {
            throw EAccessError(text_.FromServer(scope.Text("Cannot connect to the server.")));
        }
    }
    ~SqlServerLink() override { api_.dbclose(process_); }

    std::unique_ptr<DbCursor> NewCursor() override { return std::make_unique<SqlServerCursor>(api_, process_, text_); }
    size_t Replacements() const override { return text_.Replacements(); }
    std::vector<LossyText> LossyTexts() const override { return text_.LossyTexts(); }

private:
    SharedLibrary library_;
    SybApi api_;
    TextBridge text_;
    DBPROCESS* process_ = nullptr;
};

}  // namespace

std::unique_ptr<DbLink> ConnectSqlServer(LibraryLoader& loader, const ConnectValues& values) {
    return std::make_unique<SqlServerLink>(loader, values, DBVERSION_UNKNOWN);
}

std::unique_ptr<DbLink> ConnectSybase(LibraryLoader& loader, const ConnectValues& values) {
    return std::make_unique<SqlServerLink>(loader, values, DBVERSION_100);
}

ConnectValues ParseSqlServerText(std::string_view text) {
    ConnectValues values;
    const std::string trimmed = TrimBlanks(text);
    std::string_view server = trimmed;
    const size_t colon = server.find(':');
    if (colon != std::string_view::npos) {
        values.database = TrimBlanks(server.substr(colon + 1));
        server = server.substr(0, colon);
    }
    const size_t comma = server.find(',');
    if (comma != std::string_view::npos) {
        values.port = TrimBlanks(server.substr(comma + 1));
        server = server.substr(0, comma);
    }
    values.host = TrimBlanks(server);
    return values;
}

}  // namespace zentaro::access
