#include "reveng/support/ScriptCalls.h"

namespace zentaro::testing {

void Configure(TZNAO& database, int32_t type, int32_t databaseId, const std::string& params, const std::string& user,
               const std::string& password) {
    EXPECT_TRUE(PutProp(database, "ConnectionType", I4(type)).Succeeded());
    EXPECT_TRUE(PutProp(database, "DatabaseId", I4(databaseId)).Succeeded());
    EXPECT_TRUE(PutProp(database, "Params", Str(params)).Succeeded());
    EXPECT_TRUE(PutProp(database, "UserName", Str(user)).Succeeded());
    EXPECT_TRUE(PutProp(database, "Password", Str(password)).Succeeded());
}

TZNAO& DefineQuery(TZNAO& database, const std::string& sql) {
    const DispResult result = CallMethod(database, "DefineQuery", {Str(sql)});
    if (!result.Succeeded() || result.value.Type() != VariantType::Dispatch || !result.value.AsDispatch().IsAlive()) {
        throw std::runtime_error("DefineQuery failed: " + result.excepInfo.description);
    }
    return *result.value.AsDispatch().Get();
}

std::vector<std::vector<Variant>> Walk(TZNAO& query, const std::vector<std::string>& columns) {
    std::vector<std::vector<Variant>> rows;
    const DispResult opened = CallMethod(query, "Open", {});
    if (!opened.Succeeded()) {
        throw std::runtime_error(opened.excepInfo.description);
    }
    while (true) {
        const DispResult eof = GetProp(query, "Eof");
        if (!eof.Succeeded()) {
            throw std::runtime_error(eof.excepInfo.description);
        }
        if (eof.value.AsBool()) {
            break;
        }
        std::vector<Variant> row;
        for (const std::string& column : columns) {
            const DispResult value = CallMethod(query, "GetFieldValue", {Str(column)});
            if (!value.Succeeded()) {
                throw std::runtime_error(value.excepInfo.description);
            }
            row.push_back(value.value);
        }
        rows.push_back(std::move(row));
        CallProcedure(query, "Next", {});
    }
    CallProcedure(query, "Close", {});
    return rows;
}

}  // namespace zentaro::testing

namespace zentaro {

void PrintTo(const Variant& value, std::ostream* os) {
    switch (value.Type()) {
        case VariantType::Empty:
            *os << "Empty";
            return;
        case VariantType::Null:
            *os << "Null";
            return;
        case VariantType::I2:
        case VariantType::I4:
            *os << "I4 " << value.AsInt();
            return;
        case VariantType::BStr: {
            const std::string& text = value.AsString();
            *os << "BStr \"" << (text.size() > 60 ? text.substr(0, 60) + "..." : text) << "\" (" << text.size()
                << " bytes)";
            return;
        }
        case VariantType::Bool:
            *os << "Bool " << value.AsBool();
            return;
        case VariantType::Dispatch:
            *os << "Dispatch";
            return;
        default:
            *os << "type " << static_cast<int>(value.Type()) << " " << value.AsDouble();
            return;
    }
}

}  // namespace zentaro
