#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/automation/DispId.h"
#include "model/automation/Variant.h"

namespace zentaro {

class TZNAO;
class CallContext;

// Declared argument and property types of script members.
enum ZnstType : uint16_t {
    ZNST_NONE = 0,  // admits nothing
    ZNST_NULL = 1,  // Null only
    ZNST_INT = 2,
    ZNST_REAL = 3,
    ZNST_DATE = 4,
    ZNST_STRING = 5,
    ZNST_BOOL = 6,
    ZNST_DISP = 7,
    // A file name: a text like ZNST_STRING (and listed as one) that callers from outside hand over
    // in the file system's own bytes instead of through the code page (CallContext::ArgAsFileName).
    ZNST_FILENAME = 8,
};

// The name listed by "Members" ("ZNST_INT" ...; "-" for the two internal codes).
const char* ZnstTypeName(ZnstType code);
// Whether an argument of this variant type may stand where `code` is declared.
bool ZnstAdmits(ZnstType code, VariantType type);

enum class MemberKind : uint8_t { Function = 1, Procedure = 2, Property = 3 };

using MemberCallback = std::function<void(TZNAO& self, CallContext& ctx)>;

struct MemberRecord {
    std::string name;      // upper-case ASCII
    std::string spelling;  // as registered (the name a global-members item gives a script)
    MemberKind kind = MemberKind::Function;
    std::vector<ZnstType> typeCodes;  // declared argument codes; a property's value code
    bool typed = true;                // false for members taking any arguments
    uint16_t argCount = 0;            // declared codes; 0 when untyped
    DispId dispId = kDispIdUnknown;
    MemberCallback callback;  // function or procedure
    MemberCallback setter;    // property; empty when read-only
    MemberCallback getter;    // property; empty when write-only

    // The declared code at a 0-based position; ZNST_NONE past the declared ones.
    ZnstType TypeCodeAt(int index) const {
        return index >= 0 && index < static_cast<int>(typeCodes.size()) ? typeCodes[index] : ZNST_NONE;
    }
};

template <class T>
class MemberTableBuilder;
template <class T>
class TypeLibBuilder;

// The members of one script-visible class: built once per class, immutable afterwards. A derived
// class's table starts with a copy of its base's records, so base members come first.
//
// Registered members (dispatch ids 1001 + index) and type-library members (fixed ids 1..1000)
// live in two separate tables of the same shape; names are looked up without regard to ASCII
// case and several records may share a name (overloads).
class MemberTable {
public:
    int Count() const { return static_cast<int>(records_.size()); }
    const MemberRecord& At(int index) const { return records_.at(index); }
    const std::vector<MemberRecord>& Records() const { return records_; }
    bool IsTypeLib() const { return typeLib_; }

    // Index of the first record of that name, -1 when none.
    int IndexOfName(std::string_view name) const;
    // Index of the record with that dispatch id, -1 when none.
    int IndexOfDispId(DispId id) const;

    // fill receives a MemberTableBuilder<T>&; base may be nullptr.
    template <class T, class Fill>
    static MemberTable Build(const MemberTable* base, Fill&& fill) {
        MemberTable table(false, base);
        MemberTableBuilder<T> builder(table);
        fill(builder);
        return table;
    }
    // The class's own members first, then copies of the base's records: a name both define
    // reaches the class's own member, and the class's members keep the lower dispatch ids.
    template <class T, class Fill>
    static MemberTable BuildOwnFirst(const MemberTable& base, Fill&& fill) {
        MemberTable table = Build<T>(nullptr, std::forward<Fill>(fill));
        for (const MemberRecord& record : base.Records()) {
            table.Append(record);
        }
        return table;
    }
    // fill receives a TypeLibBuilder<T>&; base may be nullptr.
    template <class T, class Fill>
    static MemberTable BuildTypeLib(const MemberTable* base, Fill&& fill) {
        MemberTable table(true, base);
        TypeLibBuilder<T> builder(table);
        fill(builder);
        return table;
    }

    // Appends a record; for a registered table its dispatch id is assigned here. Registration
    // mistakes (duplicate or out-of-range type-library ids, too many codes) throw std::logic_error.
    void Append(MemberRecord record);

private:
    MemberTable(bool typeLib, const MemberTable* base);

    bool typeLib_ = false;
    std::vector<MemberRecord> records_;
    std::unordered_map<std::string, int> firstByName_;
    std::unordered_map<DispId, int> byDispId_;
};

// The "Members" text: one line per record, sorted without regard to case, identical lines once,
// each line followed by CR LF.
std::string MembersText(const MemberTable& table);

namespace detail {

// Binds a callable taking (T&, CallContext&) -- a lambda or a member function pointer of T --
// to the type-erased callback. nullptr gives an empty slot.
template <class T, class F>
MemberCallback BindMember(F&& f) {
    if constexpr (std::is_same_v<std::decay_t<F>, std::nullptr_t>) {
        return {};
    } else {
        return
            [fn = std::forward<F>(f)](TZNAO& self, CallContext& ctx) { std::invoke(fn, static_cast<T&>(self), ctx); };
    }
}

MemberRecord MakeRecord(std::string_view name, MemberKind kind, std::initializer_list<ZnstType> codes, bool typed);

}  // namespace detail

// Registration of run-time members for class T. Callbacks are member functions of T
// (void (T::*)(CallContext&)) or callables taking (T&, CallContext&). A function's callback fills
// ctx.Result(); a property's setter reads the new value as argument 1 and its getter fills the
// result.
template <class T>
class MemberTableBuilder {
public:
    explicit MemberTableBuilder(MemberTable& table) : table_(table) {}

    template <class F>
    void AddFunction(std::string_view name, std::initializer_list<ZnstType> argTypes, F&& callback) {
        AddMethod(name, MemberKind::Function, argTypes, true, std::forward<F>(callback));
    }
    // Accepts any arguments; chosen only when no typed overload of the name matches.
    template <class F>
    void AddFunctionAnyArgs(std::string_view name, F&& callback) {
        AddMethod(name, MemberKind::Function, {}, false, std::forward<F>(callback));
    }
    template <class F>
    void AddProcedure(std::string_view name, std::initializer_list<ZnstType> argTypes, F&& callback) {
        AddMethod(name, MemberKind::Procedure, argTypes, true, std::forward<F>(callback));
    }
    template <class F>
    void AddProcedureAnyArgs(std::string_view name, F&& callback) {
        AddMethod(name, MemberKind::Procedure, {}, false, std::forward<F>(callback));
    }
    // Either slot may be nullptr (read-only or write-only property).
    template <class S, class G>
    void AddProperty(std::string_view name, ZnstType type, S&& setter, G&& getter) {
        MemberRecord r = detail::MakeRecord(name, MemberKind::Property, {type}, true);
        r.setter = detail::BindMember<T>(std::forward<S>(setter));
        r.getter = detail::BindMember<T>(std::forward<G>(getter));
        table_.Append(std::move(r));
    }
    template <class G>
    void AddReadOnlyProperty(std::string_view name, ZnstType type, G&& getter) {
        AddProperty(name, type, nullptr, std::forward<G>(getter));
    }

private:
    template <class F>
    void AddMethod(std::string_view name, MemberKind kind, std::initializer_list<ZnstType> codes, bool typed,
                   F&& callback) {
        MemberRecord r = detail::MakeRecord(name, kind, codes, typed);
        r.callback = detail::BindMember<T>(std::forward<F>(callback));
        table_.Append(std::move(r));
    }

    MemberTable& table_;
};

// Registration of type-library members for class T: the same forms with the member's fixed
// dispatch id (1..1000) first. Names are unique within a type-library table.
template <class T>
class TypeLibBuilder {
public:
    explicit TypeLibBuilder(MemberTable& table) : table_(table) {}

    template <class F>
    void AddFunction(DispId id, std::string_view name, std::initializer_list<ZnstType> argTypes, F&& callback) {
        AddMethod(id, name, MemberKind::Function, argTypes, std::forward<F>(callback));
    }
    template <class F>
    void AddProcedure(DispId id, std::string_view name, std::initializer_list<ZnstType> argTypes, F&& callback) {
        AddMethod(id, name, MemberKind::Procedure, argTypes, std::forward<F>(callback));
    }
    template <class S, class G>
    void AddProperty(DispId id, std::string_view name, ZnstType type, S&& setter, G&& getter) {
        MemberRecord r = detail::MakeRecord(name, MemberKind::Property, {type}, true);
        r.dispId = id;
        r.setter = detail::BindMember<T>(std::forward<S>(setter));
        r.getter = detail::BindMember<T>(std::forward<G>(getter));
        table_.Append(std::move(r));
    }
    template <class G>
    void AddReadOnlyProperty(DispId id, std::string_view name, ZnstType type, G&& getter) {
        AddProperty(id, name, type, nullptr, std::forward<G>(getter));
    }

private:
    template <class F>
    void AddMethod(DispId id, std::string_view name, MemberKind kind, std::initializer_list<ZnstType> codes,
                   F&& callback) {
        MemberRecord r = detail::MakeRecord(name, kind, codes, true);
        r.dispId = id;
        r.callback = detail::BindMember<T>(std::forward<F>(callback));
        table_.Append(std::move(r));
    }

    MemberTable& table_;
};

}  // namespace zentaro
