#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/automation/CallContext.h"
#include "model/automation/DispTypes.h"
#include "model/automation/DispatchHandle.h"
#include "model/automation/MemberTable.h"
#include "model/automation/Variant.h"
#include "model/automation/ZNAO_Exception.h"

namespace zentaro {

// The automation base of every object that scripts and automation clients call by name.
//
// Members come from two per-class tables: the registered members (dispatch ids 1001 + index,
// overloadable, see MemberTableBuilder) and, for classes with a type-library interface, the
// type-library members (fixed ids 1..1000, see TypeLibBuilder). Every object has the read-only
// properties "InterfaceName" and "Members".
//
// A class with members of its own declares
//     static const MemberTable& ClassMembers();              // built once, base table first
//     const MemberTable& GetMemberTable() const override { return ClassMembers(); }
//     const char* ClassName() const override { return "TEntita"; }
// and builds the table in ClassMembers():
//     static const MemberTable table = MemberTable::Build<TEntita>(&TBase::ClassMembers(),
//         [](MemberTableBuilder<TEntita>& b) { b.AddFunction("GetEntity", {ZNST_INT}, &TEntita::GetEntity); });
// A class with a type-library interface does the same for GetTypeLibTable with BuildTypeLib.
//
// Objects are owned by their owner, never by their references: scripts hold DispatchHandles, which
// go dead when the object is destroyed. Not copyable: the handle identifies this very object.
class TZNAO {
public:
    TZNAO();
    virtual ~TZNAO();
    TZNAO(const TZNAO&) = delete;
    TZNAO& operator=(const TZNAO&) = delete;

    // A weak handle to this object: how objects are handed to scripts and returned from members.
    DispatchHandle GetDispatch() const;
    // Whether a handle to the object is held anywhere (a script's value, a client, a variable).
    bool HandedOut() const { return anchor_ != nullptr && anchor_->handles.load(std::memory_order_acquire) > 0; }
    // Gives the objects that have no anchor yet one each, from one block, in their order: the
    // handles of a list's items that a walk then hands out lie together, and cost no allocation
    // each. Objects may repeat.
    template <class Objects>
    static void AnchorAll(const Objects& objects);

    // The class name as the program knows it (not the C++ type name).
    virtual const char* ClassName() const { return "TZNAO"; }
    // The text of "InterfaceName": the class name unless a class names its interface.
    virtual std::string GetInterfaceName() const { return ClassName(); }
    std::string GetMembersText() const { return MembersText(GetMemberTable()); }

    static const MemberTable& ClassMembers();
    virtual const MemberTable& GetMemberTable() const { return ClassMembers(); }
    // The type-library members; nullptr for classes without a type-library interface.
    virtual const MemberTable* GetTypeLibTable() const { return nullptr; }

    // One name gives its dispatch id; more than one (named arguments) is MemberNotFound.
    DispResult GetIDsOfNames(const std::vector<std::string>& names, DispId& id);
    // Arguments left to right. Never throws: failures come back as the status with, for
    // Exception, the message, the upper-case member name as source and DISP_E_EXCEPTION.
    DispResult Invoke(DispId id, uint16_t flags, const std::vector<Variant>& args, bool resultWanted);

    // The id that the member tables give the name (registered members, then type-library members);
    // kDispIdUnknown when neither holds it.
    DispId TableMemberId(std::string_view name) const;
    // Whether a name that the member tables hold names that member on every object of the class
    // (LookupName asks the tables first), so that a caller may keep the id per class and name.
    virtual bool TableNamesFirst() const { return true; }

    // Whether an id from GetIDsOfNames is read or called. The member tables answer by the kind of
    // the id's record; classes with ranges of their own answer for them.
    virtual MemberShape ShapeOfId(DispId id);

protected:
    // Hooks for classes that add dispatch ranges (the model base adds dynamic members and user
    // variables). Both may throw; GetIDsOfNames and Invoke turn exceptions into the status.
    //
    // LookupName: the base looks in the registered members, then in the type-library members;
    // kDispIdUnknown when absent. An override calls the base first and then its own sources.
    virtual DispId LookupName(std::string_view name);
    // InvokeId: the base answers id 0 with success and nothing, routes 1..1000 and negative ids
    // to the type-library members (MemberNotFound without them) and 1001.. to the registered
    // members. `result` is nullptr when the caller wants no result.
    virtual DispStatus InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result);

    // The registered members only (1001 + index of the first record of that name).
    DispId LookupMemberName(std::string_view name) const;
    DispStatus DispatchMember(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result);
    DispStatus DispatchTypeLib(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result);

private:
    void TakeAnchor(ObjectAnchor& anchor) const;

    // Given with the first handle (or by AnchorAll), and apart, so that it costs one pointer: most
    // objects are never handed out, and model objects exist by the hundred thousand.
    mutable ObjectAnchor* anchor_ = nullptr;
};

template <class Objects>
void TZNAO::AnchorAll(const Objects& objects) {
    uint32_t missing = 0;
    for (const TZNAO* object : objects) {
        missing += object->anchor_ == nullptr ? 1 : 0;
    }
    if (missing == 0) {
        return;
    }
    ObjectAnchor* const first = anchors::MakeBlock(missing);
    uint32_t given = 0;
    for (const TZNAO* object : objects) {
        if (object->anchor_ == nullptr) {
            object->TakeAnchor(first[given++]);
        }
    }
    anchors::GiveBack(*first, missing - given);
}

// Objects created as plain objects, without type-library members: the scripting, report,
// connection, query and comparison objects.
class TZNAO2 : public TZNAO {
public:
    const char* ClassName() const override { return "TZNAO2"; }
    const MemberTable* GetTypeLibTable() const final { return nullptr; }
};

// Base of the reverse-engineering schema objects.
class TZNAODb : public TZNAO2 {
public:
    const char* ClassName() const override { return "TZNAODb"; }
};

}  // namespace zentaro
