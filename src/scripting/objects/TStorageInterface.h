#pragma once

#include <string>

#include "model/automation/TZNAO.h"
#include "scripting/host/TInterfacesList.h"

namespace zentaro {

// The global object store ("InterfaceList", "Storage"): named objects that outlive a script run,
// one store for the program. Entries hold weak handles: an object freed since (a run's text
// stream or log, a finished engine's script object) answers "Object no longer exists".
class TStorageInterface : public TZNAO2 {
public:
    const char* ClassName() const override { return "TStorageInterface"; }
    std::string GetInterfaceName() const override { return "IInterfaceStorage"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    // Names are not unique: the first entry of a name is the one found and deleted.
    TInterfacesList Items;
};

}  // namespace zentaro
