#include "model/automation/MemberTable.h"

#include <algorithm>
#include <stdexcept>

#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

constexpr size_t kMaxArgTypes = 255;

std::string MemberLine(const MemberRecord& r) {
    std::string line;
    switch (r.kind) {
        case MemberKind::Function:
            line = "FUNCTION ";
            break;
        case MemberKind::Procedure:
            line = "PROCEDURE ";
            break;
        case MemberKind::Property:
            line = "PROPERTY ";
            if (!r.setter) {
                line += "READONLY ";
            } else if (!r.getter) {
                line += "WRITEONLY ";
            }
            break;
    }
    line += r.name;
    std::string args = " ";
    for (size_t i = 0; i < r.typeCodes.size(); ++i) {
        if (i > 0) {
            args += ", ";
        }
        args += ZnstTypeName(r.typeCodes[i]);
    }
    if (r.kind == MemberKind::Property) {
        line += args;
    } else {
        line += "(" + args + ")";
    }
    return line;
}

}  // namespace

const char* ZnstTypeName(ZnstType code) {
    switch (code) {
        case ZNST_INT:
            return "ZNST_INT";
        case ZNST_REAL:
            return "ZNST_REAL";
        case ZNST_DATE:
            return "ZNST_DATE";
        case ZNST_STRING:
        case ZNST_FILENAME:
            return "ZNST_STRING";
        case ZNST_BOOL:
            return "ZNST_BOOL";
        case ZNST_DISP:
            return "ZNST_DISP";
        default:
            return "-";
    }
}

bool ZnstAdmits(ZnstType code, VariantType type) {
    switch (code) {
        case ZNST_NULL:
            return type == VariantType::Null;
        case ZNST_INT:
            return type == VariantType::I2 || type == VariantType::I4;
        case ZNST_REAL:
            return type == VariantType::R4 || type == VariantType::R8 || type == VariantType::Decimal;
        case ZNST_DATE:
            return type == VariantType::Date;
        case ZNST_STRING:
        case ZNST_FILENAME:
            return type == VariantType::BStr;
        case ZNST_BOOL:
            return type == VariantType::Bool;
        case ZNST_DISP:
            return type == VariantType::Dispatch;
        default:
            return false;
    }
}

MemberTable::MemberTable(bool typeLib, const MemberTable* base) : typeLib_(typeLib) {
    if (base != nullptr) {
        if (base->typeLib_ != typeLib) {
            throw std::logic_error("member table derived from a table of the other kind");
        }
        for (const MemberRecord& r : base->records_) {
            Append(r);
        }
    }
}

int MemberTable::IndexOfName(std::string_view name) const {
    auto it = firstByName_.find(cp1250::UpperAscii(name));
    return it == firstByName_.end() ? -1 : it->second;
}

int MemberTable::IndexOfDispId(DispId id) const {
    auto it = byDispId_.find(id);
    return it == byDispId_.end() ? -1 : it->second;
}

void MemberTable::Append(MemberRecord record) {
    if (record.typeCodes.size() > kMaxArgTypes) {
        throw std::logic_error("member " + record.name + " declares too many arguments");
    }
    const int index = Count();
    if (typeLib_) {
        if (record.dispId < 1 || record.dispId > kLastTypeLibDispId || byDispId_.count(record.dispId) != 0 ||
            firstByName_.count(record.name) != 0) {
            throw std::logic_error("type-library member " + record.name + " has a bad or duplicate id or name");
        }
    } else {
        record.dispId = kFirstMemberDispId + index;
        if (record.dispId > kLastMemberDispId) {
            throw std::logic_error("too many registered members");
        }
    }
    firstByName_.emplace(record.name, index);
    byDispId_.emplace(record.dispId, index);
    records_.push_back(std::move(record));
}

std::string MembersText(const MemberTable& table) {
    std::vector<std::string> lines;
    lines.reserve(table.Records().size());
    for (const MemberRecord& r : table.Records()) {
        lines.push_back(MemberLine(r));
    }
    // Compared lower-cased, so that "_" sorts before the letters.
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return cp1250::LowerAscii(a) < cp1250::LowerAscii(b);
    });
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

namespace detail {

MemberRecord MakeRecord(std::string_view name, MemberKind kind, std::initializer_list<ZnstType> codes, bool typed) {
    MemberRecord r;
    r.name = cp1250::UpperAscii(name);
    r.spelling = name;
    r.kind = kind;
    r.typeCodes.assign(codes.begin(), codes.end());
    r.typed = typed;
    r.argCount = static_cast<uint16_t>(typed ? r.typeCodes.size() : 0);
    return r;
}

}  // namespace detail

}  // namespace zentaro
