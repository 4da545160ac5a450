#pragma once

#include "scripting/reports/TZNAO_Report.h"

namespace zentaro {

// A report of exactly one document, which the format's New creates. Its members act on that
// document; before New they raise "No document: call New first.".
class TZNAO_SingleReport : public TZNAO_Report {
public:
    const char* ClassName() const override { return "TZNAO_SingleReport"; }
    std::string GetInterfaceName() const override { return "ISinglePageReport"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    TDocument& SingleDocument() const;
};

}  // namespace zentaro
