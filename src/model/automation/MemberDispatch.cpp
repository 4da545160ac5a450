#include "model/automation/MemberDispatch.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "model/automation/CallContext.h"
#include "model/automation/DispId.h"
#include "model/automation/ZNAO_Exception.h"
#include "model/common/Text.h"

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

// "(an integer, a text)"; "no arguments" for none.
std::string ArgumentList(size_t count, const std::function<const char*(size_t)>& kindAt) {
    if (count == 0) {
        return "no arguments";
    }
    std::string text = "(";
    for (size_t i = 0; i < count; ++i) {
        text += (i > 0 ? ", " : "") + std::string(kindAt(i));
    }
    return text + ")";
}

// Names the member, what each of its forms takes and what it was given.
ZNAO_Exception NoOverloadError(const std::vector<const MemberRecord*>& typed, std::span<const Variant> args) {
    std::string takes;
    for (size_t i = 0; i < typed.size(); ++i) {
        takes += i == 0 ? "" : (i + 1 == typed.size() ? " or " : ", ");
        const MemberRecord& r = *typed[i];
        takes += ArgumentList(r.argCount, [&r](size_t at) { return KindOfCode(r.TypeCodeAt(static_cast<int>(at))); });
    }
    const MemberRecord& first = *typed.front();
    return ZNAO_Exception(
        Format("Invalid type or number of arguments: %s takes %s; it was given %s.",
               (first.spelling.empty() ? first.name : first.spelling).c_str(), takes.c_str(),
               ArgumentList(args.size(), [&args](size_t at) { return KindOfValue(args[at]); }).c_str()));
}

// The first typed record of the name that admits the arguments, else the last untyped one.
const MemberRecord& ChooseOverload(const MemberTable& table, int startIndex, std::span<const Variant> args) {
    const std::string& name = table.At(startIndex).name;
    const MemberRecord* untyped = nullptr;
    std::vector<const MemberRecord*> typed;
    for (int i = startIndex; i < table.Count(); ++i) {
        const MemberRecord& r = table.At(i);
        if (r.name != name || r.kind == MemberKind::Property) {
            continue;
        }
        if (!r.typed) {
            untyped = &r;
        } else if (Admits(r, args)) {
            return r;
        } else {
            typed.push_back(&r);
        }
    }
    if (untyped == nullptr) {
        if (typed.empty()) {
            throw ZNAO_Exception("Invalid type or number of arguments");
        }
        throw NoOverloadError(typed, args);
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
