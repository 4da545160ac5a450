#include "reveng/connections/DatasetQuery.h"

#include "model/automation/ZNAO_Exception.h"
#include "reveng/access/ValueText.h"

namespace zentaro::reveng {

namespace {

using access::ColumnClass;

Variant ToVariant(const access::DbValue& value, ColumnClass type) {
    if (std::holds_alternative<std::monostate>(value)) {
        return Variant::MakeNull();
    }
    switch (type) {
        case ColumnClass::Integer: {
            const int64_t number = std::get<int64_t>(value);
            if (number >= INT32_MIN && number <= INT32_MAX) {
                return Variant::FromI4(static_cast<int32_t>(number));
            }
            return Variant::FromString(std::to_string(number));
        }
        case ColumnClass::BigInt:
            return Variant::FromString(std::to_string(std::get<int64_t>(value)));
        case ColumnClass::Decimal:
            return Variant::FromDecimal(access::ParseFloatText(std::get<std::string>(value)).value_or(0));
        case ColumnClass::Float:
            return Variant::FromR8(std::get<double>(value));
        case ColumnClass::DateTime:
            return Variant::FromDate(std::get<double>(value));
        case ColumnClass::Boolean:
            return Variant::FromBool(std::get<bool>(value));
        case ColumnClass::Text:
        case ColumnClass::FixedText:
        case ColumnClass::Binary:
            return Variant::FromString(std::get<std::string>(value));
    }
    return {};
}

}  // namespace

void DatasetQuery::SetActive(bool active) {
    if (active == cursor_->IsOpen()) {
        return;
    }
    if (active) {
        cursor_->Open(JoinLines(sql_));
    } else {
        cursor_->Close();
    }
}

Variant DatasetQuery::ReadFieldValue(const std::string& name) {
    const int index = cursor_->FindColumn(name);
    if (index < 0) {
        throw ZNAO_Exception("Field '" + name + "' not found");
    }
    const auto column = static_cast<size_t>(index);
    return ToVariant(cursor_->Value(column), cursor_->Columns()[column].type);
}

void DatasetQuery::ReleaseAccess() {
    cursor_->Close();
    cursor_.reset();
}

}  // namespace zentaro::reveng
