/*
 * Runs a query on one TOdbcSTMT, which holds the SQL, the cursor and the current row, and turns
 * its columns into Variants by SQL type. The statement exists from construction until
 * ReleaseAccess, after which the methods here must not be called; the check in Guarded sees to
 * that for scripts.
 */
#include "reveng/connections/TZNAO_QueryKvOdbc.h"

#include <sqlext.h>

namespace zentaro::reveng {

TZNAO_QueryKvOdbc::TZNAO_QueryKvOdbc(access::TOdbcConnect& connect)
    : statement_(std::make_unique<access::TOdbcSTMT>(&connect)) {}

void TZNAO_QueryKvOdbc::SetActive(bool active) {
    if (!active) {
        statement_->SetActive(false);
        return;
    }
    // Activating an open query does not run the statement again, so the current row is kept.
    if (statement_->Active()) {
        return;
    }
    statement_->SetActive(true);
    try {
        statement_->Execute();
    } catch (...) {
        statement_->SetActive(false);  // a failed run leaves the query closed
        throw;
    }
}

Variant TZNAO_QueryKvOdbc::ReadFieldValue(const std::string& name) {
    const access::TMyField& field = statement_->Column(statement_->ColumnIndex(name));
    switch (field.DataType) {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return Variant::FromString(TrimBlanks(field.Text));
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_TINYINT:
            return Variant::FromI4(static_cast<int32_t>(field.Integer));
        case SQL_BIGINT:
            // The Variant type depends on the value, not just on the column: 2147483647 comes as
            // an integer, 2147483648 as the text "2147483648". Callers have to accept both.
            if (field.Integer >= INT32_MIN && field.Integer <= INT32_MAX) {
                return Variant::FromI4(static_cast<int32_t>(field.Integer));
            }
            return Variant::FromString(std::to_string(field.Integer));
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            return Variant::FromString(field.Text);
        case SQL_BIT:
            return Variant::FromBool(field.Boolean);
        default:
            return {};
    }
}

Variant TZNAO_QueryKvOdbc::ReadFieldValue2(const std::string& name) {
    const access::TMyField& field = statement_->Column(statement_->ColumnIndex(name));
    // A CHAR(4) holding "ab" reads as "ab  " here and as "ab" through ReadFieldValue. The wide
    // character types still go the trimmed way.
    if (field.DataType == SQL_CHAR || field.DataType == SQL_VARCHAR) {
        return Variant::FromString(field.Text);
    }
    return ReadFieldValue(name);
}

}  // namespace zentaro::reveng
