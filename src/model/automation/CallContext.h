#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "model/automation/MemberTable.h"
#include "model/automation/Variant.h"

namespace zentaro {

class TZNAO;

// One member call: its arguments (left to right), flags, the member record chosen and the result
// slot. Each call has its own context, so a callback that calls into another object before it
// reads its arguments still finds its own.
//
// The fetchers take 1-based indexes and check the argument against the member's declared code at
// that position; past the last argument, and for an argument of another type, they raise a
// ZNAO_Exception that names the member, the argument (or the property's value), what was expected
// and what was given. The OrNull forms first replace a Null argument by the empty value of the
// declared code.
class CallContext {
public:
    CallContext(const MemberRecord& member, std::span<const Variant> args, uint16_t flags, bool resultWanted)
        : member_(member), args_(args), flags_(flags), resultWanted_(resultWanted) {}

    const MemberRecord& Member() const { return member_; }
    uint16_t Flags() const { return flags_; }
    int ArgCount() const { return static_cast<int>(args_.size()); }
    bool ResultWanted() const { return resultWanted_; }

    Variant& Result() { return result_; }
    void SetResult(Variant value) { result_ = std::move(value); }
    void ReturnInt(int32_t value) { result_ = Variant::FromI4(value); }
    void ReturnDouble(double value) { result_ = Variant::FromR8(value); }
    void ReturnDate(double oleDate) { result_ = Variant::FromDate(oleDate); }
    void ReturnString(std::string value) { result_ = Variant::FromString(std::move(value)); }
    void ReturnBool(bool value) { result_ = Variant::FromBool(value); }
    // nullptr returns an empty object reference.
    void ReturnObject(const TZNAO* object);

    // The argument as passed, without the declared-code check (for untyped members).
    const Variant& RawArg(int index) const;
    // A text argument that lost characters on its way in (a member taking a file name refuses it).
    bool ArgLostCharacters(int index) const { return RawArg(index).LostCharacters(); }

    int32_t ArgAsInt(int index) const;    // ZNST_INT; an object argument is a type error
    double ArgAsDouble(int index) const;  // ZNST_REAL, ZNST_DATE
    std::string ArgAsString(int index) const;
    // The same without a copy: valid while the call runs.
    const std::string& ArgText(int index) const;
    // A text argument that is to be kept in the model: one that lost characters on its way in (the
    // model keeps Windows-1250 text) or holds a zero byte (which would end an SQL script's line) is
    // refused with a ZNAO_Exception saying so.
    std::string ArgAsModelText(int index) const;
    // The same for a name, which also holds no other control character (no line break, no tab).
    std::string ArgAsModelName(int index) const;
    // A text argument that names a file: ZNAO_Exception naming it when it holds a zero byte or lost
    // characters.
    std::string ArgAsFileName(int index) const;
    // A text argument as a path: file-system bytes as they are, a code-page text converted to
    // UTF-8. A text that lost characters on its way in is refused as ArgAsFileName refuses it.
    std::filesystem::path ArgAsPath(int index) const;
    bool ArgAsBool(int index) const;
    DispatchHandle ArgAsDispatch(int index) const;
    // The live object of a ZNST_DISP argument; nullptr for an empty reference; raises
    // "Object no longer exists" when its owner has freed it.
    TZNAO* ArgAsObject(int index) const;

    Variant FetchArgOrNull(int index) const;
    int32_t ArgAsIntOrNull(int index) const;
    std::string ArgAsStringOrNull(int index) const;
    bool ArgAsBoolOrNull(int index) const;

private:
    // The argument itself once its type passed the declared code's check.
    const Variant& Checked(int index) const;
    Variant Fetch(int index, bool nullAllowed) const;
    [[noreturn]] void ThrowTypeError(int index, const char* expected) const;
    int32_t IntAt(int index, const Variant& v) const;
    const std::string& TextAt(int index, const Variant& v) const;
    bool BoolAt(int index, const Variant& v) const;

    const MemberRecord& member_;
    std::span<const Variant> args_;
    uint16_t flags_;
    bool resultWanted_;
    Variant result_;
};

}  // namespace zentaro
