#include "model/automation/TZNAO.h"

#include "model/automation/MemberDispatch.h"

namespace zentaro {

TZNAO::TZNAO() = default;

TZNAO::~TZNAO() {
    if (anchor_ != nullptr) {
        anchor_->object = nullptr;
        anchors::Release(*anchor_);
    }
}

void TZNAO::TakeAnchor(ObjectAnchor& anchor) const {
    anchor.object = const_cast<TZNAO*>(this);
    anchor_ = &anchor;
}

DispatchHandle TZNAO::GetDispatch() const {
    if (anchor_ == nullptr) {
        TakeAnchor(*anchors::MakeBlock(1));
    }
    return DispatchHandle(anchor_);
}

const MemberTable& TZNAO::ClassMembers() {
    static const MemberTable table = MemberTable::Build<TZNAO>(nullptr, [](MemberTableBuilder<TZNAO>& b) {
        b.AddReadOnlyProperty("InterfaceName", ZNST_STRING,
                              [](TZNAO& self, CallContext& ctx) { ctx.ReturnString(self.GetInterfaceName()); });
        b.AddReadOnlyProperty("Members", ZNST_STRING,
                              [](TZNAO& self, CallContext& ctx) { ctx.ReturnString(self.GetMembersText()); });
    });
    return table;
}

DispResult TZNAO::GetIDsOfNames(const std::vector<std::string>& names, DispId& id) {
    id = kDispIdUnknown;
    if (names.size() != 1) {
        return DispResult::Failure(DispStatus::MemberNotFound);
    }
    try {
        id = LookupName(names.front());
    } catch (const ZNAO_Exception& e) {
        id = kDispIdUnknown;
        DispResult r = DispResult::Exception(e.what(), e.Source(), e.SCode());
        r.excepInfo.reported = e.Reported();
        return r;
    } catch (const std::exception& e) {
        id = kDispIdUnknown;
        return DispResult::Exception(e.what());
    }
    return id == kDispIdUnknown ? DispResult::Failure(DispStatus::MemberNotFound) : DispResult{};
}

DispResult TZNAO::Invoke(DispId id, uint16_t flags, const std::vector<Variant>& args, bool resultWanted) {
    try {
        DispResult r;
        Variant value;
        r.status = InvokeId(id, flags, args, resultWanted ? &value : nullptr);
        if (resultWanted && r.Succeeded()) {
            r.value = std::move(value);
        }
        return r;
    } catch (const ZNAO_Exception& e) {
        DispResult r = DispResult::Exception(e.what(), e.Source(), e.SCode());
        r.excepInfo.reported = e.Reported();
        return r;
    } catch (const std::exception& e) {
        return DispResult::Exception(e.what());
    } catch (...) {
        return DispResult::Exception("Internal error");
    }
}

DispId TZNAO::LookupName(std::string_view name) {
    return TableMemberId(name);
}

DispId TZNAO::TableMemberId(std::string_view name) const {
    DispId id = LookupMemberName(name);
    const MemberTable* typeLib = GetTypeLibTable();
    if (id == kDispIdUnknown && typeLib != nullptr) {
        const int index = typeLib->IndexOfName(name);
        if (index >= 0) {
            id = typeLib->At(index).dispId;
        }
    }
    return id;
}

DispStatus TZNAO::InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) {
    if (id == kDispIdDefault) {
        return DispStatus::Ok;
    }
    if (id <= kLastTypeLibDispId) {
        return DispatchTypeLib(id, flags, args, result);
    }
    return DispatchMember(id, flags, args, result);
}

namespace {

MemberShape ShapeOfRecord(const MemberRecord& record) {
    switch (record.kind) {
        case MemberKind::Property:
            return MemberShape::Property;
        case MemberKind::Procedure:
            return MemberShape::Procedure;
        case MemberKind::Function:
            return MemberShape::Function;
    }
    return MemberShape::Unknown;
}

}  // namespace

MemberShape TZNAO::ShapeOfId(DispId id) {
    const MemberTable* table = id <= kLastTypeLibDispId ? GetTypeLibTable() : &GetMemberTable();
    const int index = table != nullptr ? table->IndexOfDispId(id) : -1;
    return index < 0 ? MemberShape::Unknown : ShapeOfRecord(table->At(index));
}

DispId TZNAO::LookupMemberName(std::string_view name) const {
    const int index = GetMemberTable().IndexOfName(name);
    return index < 0 ? kDispIdUnknown : kFirstMemberDispId + index;
}

DispStatus TZNAO::DispatchMember(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) {
    const MemberTable& table = GetMemberTable();
    const int64_t index = int64_t{id} - kFirstMemberDispId;
    if (index < 0 || index >= table.Count()) {
        return DispStatus::MemberNotFound;
    }
    RunMember(*this, table, static_cast<int>(index), flags, args, result);
    return DispStatus::Ok;
}

DispStatus TZNAO::DispatchTypeLib(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) {
    const MemberTable* table = GetTypeLibTable();
    const int index = table != nullptr ? table->IndexOfDispId(id) : -1;
    if (index < 0) {
        return DispStatus::MemberNotFound;
    }
    RunMember(*this, *table, index, flags, args, result);
    return DispStatus::Ok;
}

}  // namespace zentaro
