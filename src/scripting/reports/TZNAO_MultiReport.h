#pragma once

#include <string>

#include "scripting/reports/TZNAO_Report.h"

namespace zentaro {

// A report of any number of pages, made by DefinePage.
class TZNAO_MultiReport : public TZNAO_Report {
public:
    const char* ClassName() const override { return "TZNAO_MultiReport"; }
    std::string GetInterfaceName() const override { return "IMultiPageReport"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    // A new page of that name; "Page %s is already defined !" for a name in use.
    TDocument& DefinePage(std::string name);
    // The page at a 0-based index; the indexed-member message outside the pages.
    TDocument& Page(int32_t index) const;
};

}  // namespace zentaro
