#include "model/automation/MemberDispatch.h"

#include <exception>

#include "model/automation/CallContext.h"
#include "model/automation/DispId.h"
#include "model/automation/ZNAO_Exception.h"

namespace zentaro {

namespace {

bool Admits(const MemberRecord& r, std::span<const Variant> args) {
    if (r.argCount != args.size()) {
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        if (!ZnstAdmits(r.typeCodes[i], args[i].Type())) {
            return false;
        }
    }
    return true;
}

// The first typed record of the name that admits the arguments, else the last untyped one.
const MemberRecord& ChooseOverload(const MemberTable& table, int startIndex, std::span<const Variant> args) {
    const std::string& name = table.At(startIndex).name;
    const MemberRecord* untyped = nullptr;
    for (int i = startIndex; i < table.Count(); ++i) {
        const MemberRecord& r = table.At(i);
        if (r.name != name || r.kind == MemberKind::Property) {
            continue;
        }
        if (!r.typed) {
            untyped = &r;
        } else if (Admits(r, args)) {
            return r;
        }
    }
    if (untyped == nullptr) {
        throw ZNAO_Exception("Invalid type or number of arguments");
    }
    return *untyped;
}

void RunMethod(TZNAO& self, const MemberTable& table, int startIndex, uint16_t flags, std::span<const Variant> args,
               Variant* result) {
    const MemberRecord& start = table.At(startIndex);
    if ((flags & kDispatchMethod) == 0) {
        throw ZNAO_Exception(start.kind == MemberKind::Function ? "Invalid function syntax"
                                                                : "Invalid procedure syntax");
    }
    const MemberRecord& chosen = ChooseOverload(table, startIndex, args);
    if (chosen.kind == MemberKind::Procedure && result != nullptr) {
        throw ZNAO_Exception("Procedure doesn't return result");
    }
    CallContext ctx(chosen, args, flags, result != nullptr);
    chosen.callback(self, ctx);
    if (result != nullptr) {
        *result = std::move(ctx.Result());
    }
}

// With both get and put the put runs first and the get then answers the new value.
void RunProperty(TZNAO& self, const MemberRecord& r, uint16_t flags, std::span<const Variant> args, Variant* result) {
    const bool put = (flags & kDispatchPropertyPut) != 0;
    const bool get = (flags & kDispatchPropertyGet) != 0;
    if (!put && !get) {
        throw ZNAO_Exception("Invalid syntax");
    }
    if (put) {
        if (args.size() != 1) {
            throw ZNAO_Exception("Invalid syntax");
        }
        if (!r.setter) {
            throw ZNAO_Exception("Readonly property");
        }
        CallContext ctx(r, args, flags, false);
        r.setter(self, ctx);
    }
    if (get) {
        if (!put && !args.empty()) {
            throw ZNAO_Exception("Invalid syntax");
        }
        if (!r.getter) {
            throw ZNAO_Exception("Writeonly propery");
        }
        CallContext ctx(r, {}, flags, result != nullptr);
        r.getter(self, ctx);
        if (result != nullptr) {
            *result = std::move(ctx.Result());
        }
    }
}

}  // namespace

void RunMember(TZNAO& self, const MemberTable& table, int startIndex, uint16_t flags, std::span<const Variant> args,
               Variant* result) {
    const MemberRecord& start = table.At(startIndex);
    try {
        switch (start.kind) {
            case MemberKind::Function:
            case MemberKind::Procedure:
                RunMethod(self, table, startIndex, flags, args, result);
                return;
            case MemberKind::Property:
                RunProperty(self, start, flags, args, result);
                return;
        }
        throw ZNAO_Exception("Internal error");
    } catch (ZNAO_Exception& e) {
        e.SetSource(start.name);
        throw;
    } catch (const std::exception& e) {
        ZNAO_Exception wrapped(e.what());
        wrapped.SetSource(start.name);
        throw wrapped;
    }
}

}  // namespace zentaro
