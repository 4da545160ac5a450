#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/automation/TZNAO.h"
#include "model/common/Text.h"
#include "model/vars/TListVars.h"
#include "reveng/schema/RecordTable.h"

namespace zentaro {

// One catalogue row that a reverse-engineering script hands to the schema: a script object whose
// properties the script fills after adding it. Each record class is a RecordTable (its names,
// properties and dump); this base holds what every record has: a free ID by which scripts find
// the record again, user variables (script members and the variables themselves as properties,
// dispatch ids 3003 + index), an ordinal (exposed by the classes that keep an order) and a
// description.
class TReTable : public TZNAODb {
public:
    TReTable() = default;

    // "ID", the user-variable members and "Description"; the dump starts with ID.
    static const RecordTable& BaseTable();
    virtual const RecordTable& GetRecordTable() const = 0;

    const char* ClassName() const override { return GetRecordTable().ClassName().c_str(); }
    std::string GetInterfaceName() const override { return GetRecordTable().InterfaceName(); }
    const MemberTable& GetMemberTable() const override { return GetRecordTable().Members(); }

    const std::string& GetXmlElementName() const { return GetRecordTable().ElementName(); }
    void WriteXmlFields(StringList& lines) const { GetRecordTable().WriteFields(*this, lines); }
    // The element's opening line, one line per field, the closing line.
    void WriteXmlElement(StringList& lines) const;

    // User variables are properties.
    MemberShape ShapeOfId(DispId id) override;

    std::string ID;
    TListVars& UserVariables() { return userVariables_; }
    const TListVars& UserVariables() const { return userVariables_; }
    int32_t Ordinal = 0;
    std::string Description;

protected:
    DispId LookupName(std::string_view name) override;
    DispStatus InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) override;

private:
    TListVars userVariables_;
};

}  // namespace zentaro
