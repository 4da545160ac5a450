/*
 * Gives schema records their common members and XML element, and lets scripts reach user variables
 * as if they were properties. A name is resolved to an id by LookupName, and InvokeId later sends
 * that id to the variables or to TZNAO.
 */
#include "reveng/schema/TReTable.h"

#include "model/vars/UserVariableMembers.h"

namespace zentaro {

const RecordTable& TReTable::BaseTable() {
    // The null parent makes this the root that the record tables extend.
    static const RecordTable table =
        RecordTable::Build<TReTable>(nullptr, {"TReTable", "", ""}, [](RecordTableBuilder<TReTable>& t) {
            t.Field("ID", &TReTable::ID, NullRule::Refused, "ID");
            t.Members([](MemberTableBuilder<TReTable>& b) { AddUserVariableMembers(b); });
            t.Field("Description", &TReTable::Description, NullRule::Empty, "DESCRIPTION", XmlForm::CData);
            t.DumpOrder({"ID"});
        });
    return table;
}

void TReTable::WriteXmlElement(StringList& lines) const {
    const std::string& element = GetXmlElementName();
    lines.push_back("<" + element + ">");
    WriteXmlFields(lines);
    lines.push_back("</" + element + ">");
}

DispId TReTable::LookupName(std::string_view name) {
    // Built-in members win: a variable with the same name is not reached this way.
    const DispId id = TZNAO::LookupName(name);
    return id != kDispIdUnknown ? id : UserVariables().GetVarDispID(name);
}

MemberShape TReTable::ShapeOfId(DispId id) {
    return id >= kFirstVarDispId && id <= kLastVarDispId ? MemberShape::Property : TZNAO::ShapeOfId(id);
}

DispStatus TReTable::InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) {
    // Must cover the same inclusive range as ShapeOfId; variable index 2, for instance, has id
    // 3005.
    if (id >= kFirstVarDispId && id <= kLastVarDispId) {
        return UserVariables().InvokeVar(id, flags, args, result);
    }
    return TZNAO::InvokeId(id, flags, args, result);
}

}  // namespace zentaro
