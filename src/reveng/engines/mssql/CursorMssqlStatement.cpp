#include "reveng/engines/mssql/CursorMssqlStatement.h"

#include <cmath>

#include "model/common/Text.h"
#include "reveng/access/AccessError.h"
#include "reveng/access/ValueText.h"

namespace zentaro::mssql {

void CursorMssqlStatement::Open(const StringList& sql) {
    std::string text;
    for (const std::string& line : sql) {
        text += line + "\r\n";
    }
    cursor_->Open(text);
}

const access::DbValue& CursorMssqlStatement::Value(std::string_view column) const {
    const int index = cursor_->FindColumn(column);
    if (index < 0) {
        throw access::EAccessError(Format("Column %s not found", std::string(column).c_str()));
    }
    return cursor_->Value(static_cast<size_t>(index));
}

std::string CursorMssqlStatement::GetText(std::string_view column) const {
    const access::DbValue& value = Value(column);
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<int64_t>(&value)) {
        return std::to_string(*number);
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? "1" : "0";
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return Format("%.15g", *real);
    }
    return {};
}

int64_t CursorMssqlStatement::GetInteger(std::string_view column) const {
    const access::DbValue& value = Value(column);
    if (const auto* number = std::get_if<int64_t>(&value)) {
        return *number;
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? 1 : 0;
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return static_cast<int64_t>(std::trunc(*real));
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        return access::ParseIntegerText(TrimBlanks(*text)).value_or(0);
    }
    return 0;
}

}  // namespace zentaro::mssql
