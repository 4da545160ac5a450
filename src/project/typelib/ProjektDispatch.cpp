#include "project/projekt/TProjekt.h"
#include "project/typelib/ProjektMemberParts.h"

// The model's names for scripts and clients: its registered members, then the "IModel" members,
// then its user variables as properties. Ids between the ranges name nothing.
namespace zentaro {

DispId TProjekt::LookupName(std::string_view name) {
    const DispId id = TZNAO::LookupName(name);
    return id != kDispIdUnknown ? id : VARIABLES.GetVarDispID(name);
}

MemberShape TProjekt::ShapeOfId(DispId id) {
    if (id >= kFirstVarDispId && id <= kLastVarDispId) {
        return MemberShape::Property;
    }
    return TZNAO::ShapeOfId(id);
}

DispStatus TProjekt::InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) {
    if (id <= kLastMemberDispId) {
        return TZNAO::InvokeId(id, flags, args, result);
    }
    if (id < kFirstVarDispId || id > kLastVarDispId) {
        return DispStatus::MemberNotFound;
    }
    const DispStatus status = VARIABLES.InvokeVar(id, flags, args, result);
    if (status == DispStatus::Ok && flags == kDispatchPropertyPut) {
        MarkChanged(*this);
    }
    return status;
}

}  // namespace zentaro
