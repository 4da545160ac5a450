/*
 * Runs SQL or catalogue calls on one statement handle and exposes the result row by row. Execute
 * hands its text to ExecuteCall, which activates the statement, makes the call, describes the
 * columns and fetches the first row. Each fetch copies the row into the caches in fields_, and the
 * getters by name read those caches, not the driver. A caller therefore loops until Eof, reading
 * first and calling Fetch last.
 */
#include "reveng/access/odbc/TOdbcSTMT.h"

#include "model/common/Cp1250.h"
#include "reveng/access/ValueText.h"
#include "reveng/access/odbc/OdbcDiagnostics.h"
#include "reveng/access/odbc/OdbcError.h"
#include "reveng/access/odbc/TOdbcConnect.h"
#include "reveng/access/odbc/TOdbcEnv.h"

namespace zentaro::access {

namespace {

std::string ColumnKey(std::string_view name) {
    return cp1250::UpperAscii(TrimBlanks(name));
}

}  // namespace

TOdbcSTMT::TOdbcSTMT(TOdbcConnect* connect) {
    SetOdbcconnect(connect);
}

TOdbcSTMT::~TOdbcSTMT() {
    SetOdbcconnect(nullptr);
}

void TOdbcSTMT::SetOdbcconnect(TOdbcConnect* connect) {
    if (connect == connect_) {
        return;
    }
    // Frees the handle while the old connection is still attached, because the handle belongs to
    // that connection.
    SetActive(false);
    if (connect_) {
        connect_->Detach(this);
    }
    connect_ = connect;
    if (connect_) {
        connect_->Attach(this);
    }
}

void TOdbcSTMT::SetActive(bool active) {
    if (active == Active()) {
        return;
    }
    if (!active) {
        handle_.reset();
        return;
    }
    if (connect_ == nullptr) {
        return;
    }
    connect_->SetActive(true);
    // Open logs in unless already connected. It also raises the error for a connection without an
    // environment, which SetActive passes over silently.
    connect_->Open();
    // Active() merely tests that handle_ is set, so the new handle stays in a local until
    // allocation has succeeded.
    auto handle = std::make_unique<OdbcHandle>(connect_->Api(), SQL_HANDLE_STMT);
    if (!handle->Allocate(connect_->Handle())) {
        // No statement handle exists yet, so the reason is read from the connection handle.
        const std::string text = GetOdbcDiagnostics(connect_->Api(), SQL_HANDLE_DBC, connect_->Handle());
        throw EOdbcError(text.empty() ? "Unable to allocate an ODBC statement." : text);
    }
    handle_ = std::move(handle);
}

void TOdbcSTMT::Execute() {
    std::string text;
    for (const std::string& line : SQL) {
        // Each line gets a line break, so words at line ends stay apart: "SELECT a" and "FROM t"
        // become "SELECT a\r\nFROM t\r\n".
        text += line + "\r\n";
    }
    ExecuteCall([this, &text](const OdbcApi& api, SQLHSTMT statement) {
        // Converted inside the callback because connect_ may be null until ExecuteCall has checked
        // it. Capturing text by reference is sound, as the callback runs before Execute returns.
        text = connect_->Text().ToServer(text);
        return api.SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(text.data()),
                                 static_cast<SQLINTEGER>(text.size()));
    });
}

void TOdbcSTMT::ExecuteCall(const std::function<SQLRETURN(const OdbcApi&, SQLHSTMT)>& call) {
    fields_.clear();
    SetActive(true);
    // SetActive(true) leaves the statement inactive when no connection is set.
    if (!Active()) {
        throw EOdbcError("The statement has no connection.");
    }
    const OdbcApi& api = connect_->Api();
    const SQLHSTMT statement = handle_->Get();
    // SQL_CLOSE ends the old cursor but keeps the handle; running a statement while a cursor is
    // open would be refused as an invalid cursor state.
    api.SQLFreeStmt(statement, SQL_CLOSE);  // a result left open by an earlier run
    const SQLRETURN result = call(api, statement);
    // SQL_NO_DATA is a normal outcome, for example an UPDATE that touches no row.
    // SQL_SUCCESS_WITH_INFO gets past this test too: its messages are shown and the run continues.
    if (result != SQL_SUCCESS && result != SQL_NO_DATA) {
        const std::vector<std::string> messages = ReadOdbcDiagnostics(api, SQL_HANDLE_STMT, statement);
        for (const std::string& message : messages) {
            connect_->OdbcEnv()->Prompt().Ask(message, PromptIcon::Warning, PromptButtons::Ok);
        }
        if (!OdbcSucceeded(result)) {
            std::string joined;
            for (const std::string& message : messages) {
                joined += message + "\r";
            }
            throw EOdbcError(joined.empty() ? "The statement failed." : joined);
        }
    }
    DescribeColumns();
    // Stays true for a statement without columns; otherwise Fetch sets it according to whether a
    // first row exists.
    eof_ = true;
    if (!fields_.empty()) {
        Fetch();
    }
}

void TOdbcSTMT::DescribeColumns() {
    fields_.clear();
    int16_t number = 0;
    for (const OdbcColumnDesc& column : DescribeOdbcColumns(connect_->Api(), handle_->Get())) {
        TMyField field;
        field.Name = connect_->Text().FromServer(column.name);
        // ODBC counts columns from 1, so fields_[0] has Number 1.
        field.Number = ++number;
        field.DataType = column.type;
        fields_.push_back(std::move(field));
    }
}

void TOdbcSTMT::Fetch() {
    // Makes the call harmless on an inactive statement or one without a result set: it just
    // reports the end.
    if (!Active() || fields_.empty()) {
        eof_ = true;
        return;
    }
    const OdbcApi& api = connect_->Api();
    const SQLRETURN result = api.SQLFetch(handle_->Get());
    eof_ = result == SQL_NO_DATA;
    if (eof_) {
        return;
    }
    if (!OdbcSucceeded(result)) {
        const std::string text = GetOdbcDiagnostics(api, SQL_HANDLE_STMT, handle_->Get());
        throw EOdbcConnectError(text.empty() ? "The fetch failed." : text);
    }
    ReadRow();
}

void TOdbcSTMT::ReadRow() {
    const OdbcApi& api = connect_->Api();
    const SQLHSTMT statement = handle_->Get();
    // Goes through the columns in ascending number, the order every ODBC driver supports for
    // SQLGetData. Boolean is not reset here because the SQL_BIT case assigns it on each row and
    // other types leave it false.
    for (TMyField& field : fields_) {
        field.Text.clear();
        field.Integer = 0;
        const auto column = static_cast<SQLUSMALLINT>(field.Number);
        std::string raw;
        switch (field.DataType) {
            case SQL_CHAR:
            case SQL_VARCHAR:
            case SQL_WVARCHAR:
            case SQL_VARBINARY:
            case SQL_LONGVARCHAR:
            case SQL_WLONGVARCHAR:
            case SQL_LONGVARBINARY:
            case SQL_WCHAR:
                field.IsNull = !ReadOdbcText(api, statement, column, raw);
                field.Text = connect_->Text().FromServer(raw);
                break;
            case SQL_DECIMAL:
            case SQL_NUMERIC:
                field.IsNull = !ReadOdbcText(api, statement, column, raw);
                field.Text = connect_->Text().FromServer(raw);
                // Exact numbers keep their text, so no digits are lost; Integer is an extra for
                // callers of GetInteger and is 0 when the text does not parse as an integer.
                field.Integer = ParseIntegerText(TrimBlanks(field.Text)).value_or(0);
                break;
            case SQL_INTEGER:
            case SQL_SMALLINT:
            case SQL_TINYINT: {
                // Integer columns fill Integer and leave Text empty, so GetString on them returns
                // an empty string.
                SQLINTEGER value = 0;
                field.IsNull = !ReadOdbcFixed(api, statement, column, SQL_C_SLONG, value);
                field.Integer = field.IsNull ? 0 : value;
                break;
            }
            case SQL_BIGINT:
                // As text: the 64-bit C type is not there for ODBC 2 environments.
                field.IsNull = !ReadOdbcText(api, statement, column, raw);
                field.Integer = ParseIntegerText(TrimBlanks(raw)).value_or(0);
                break;
            case SQL_BIT: {
                unsigned char value = 0;
                field.IsNull = !ReadOdbcFixed(api, statement, column, SQL_C_BIT, value);
                field.Boolean = !field.IsNull && value != 0;
                break;
            }
            default:
                field.IsNull = false;
                break;
        }
    }
}

// Returns a 0-based index into fields_, one less than the column's Number. With " Id " asked for
// and a column "ID" both keys are "ID"; of two columns with the same key the first wins.
int TOdbcSTMT::ColumnIndex(std::string_view name) const {
    const std::string key = ColumnKey(name);
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (ColumnKey(fields_[i].Name) == key) {
            return static_cast<int>(i);
        }
    }
    throw EAccessError("ODBC - " + std::string(name) + " not found");
}

std::string TOdbcSTMT::GetRawString(std::string_view name) const {
    return Column(ColumnIndex(name)).Text;
}

std::string TOdbcSTMT::GetString(std::string_view name) const {
    return TrimBlanks(GetRawString(name));
}

int64_t TOdbcSTMT::GetInteger(std::string_view name) const {
    // A null integer reads as 0 here; a caller that must tell the two apart checks IsNull through
    // Column.
    return Column(ColumnIndex(name)).Integer;
}

bool TOdbcSTMT::GetBoolean(std::string_view name) const {
    return Column(ColumnIndex(name)).Boolean;
}

}  // namespace zentaro::access
