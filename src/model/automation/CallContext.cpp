/*
 * Reads a member call's arguments as typed C++ values and turns every mismatch into an exception
 * with a readable message. A typed fetch runs in stages: RawArg checks that the argument is there,
 * Checked compares its type with the declared code, and a helper such as IntAt or TextAt checks
 * the type the caller asked for. The model text, name, file name and path fetchers add checks on
 * the content. The OrNull fetchers go through Fetch, which swaps a Null for an empty value before
 * the last stage.
 */
#include "model/automation/CallContext.h"

#include <algorithm>

#include "model/automation/TZNAO.h"
#include "model/automation/ZNAO_Exception.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro {

namespace {

// The substitute follows the declared code, not the fetcher called: a Null declared ZNST_REAL
// becomes 0.0 as R8, which ArgAsIntOrNull then still refuses. Codes not listed stay Null.
Variant EmptyValueOf(ZnstType code) {
    switch (code) {
        case ZNST_INT:
            return Variant::FromI4(0);
        case ZNST_REAL:
            return Variant::FromR8(0.0);
        case ZNST_DATE:
            return Variant::FromDate(0.0);
        case ZNST_STRING:
        case ZNST_FILENAME:
            return Variant::FromString({});
        case ZNST_BOOL:
            return Variant::FromBool(false);
        case ZNST_DISP:
            return Variant::FromDispatch({});
        default:
            return Variant::MakeNull();
    }
}

// The member's name as registered, for messages.
const std::string& ShownName(const MemberRecord& member) {
    return member.spelling.empty() ? member.name : member.spelling;
}

// What the argument at the 1-based index is, for messages: a property's value or an argument.
std::string ArgumentOf(const MemberRecord& member, int index) {
    // A property's first argument is the value being assigned, so it is worded that way; a
    // property's index 2 reads "Argument 2 of ...".
    if (member.kind == MemberKind::Property && index == 1) {
        return Format("The value given to %s", ShownName(member).c_str());
    }
    return Format("Argument %d of %s", index, ShownName(member).c_str());
}

}  // namespace

// Reads args_ without a range check, so the index must have passed RawArg before. The kind
// reported is that of the argument as passed, even when a substitute for Null was tested.
void CallContext::ThrowTypeError(int index, const char* expected) const {
    throw ZNAO_Exception(Format("%s is not of the expected type: %s was expected, %s was given.",
                                ArgumentOf(member_, index).c_str(), expected, KindOfValue(args_[index - 1])));
}

void CallContext::ReturnObject(const TZNAO* object) {
    result_ = Variant::FromDispatch(object != nullptr ? object->GetDispatch() : DispatchHandle{});
}

const Variant& CallContext::RawArg(int index) const {
    if (index < 1 || index > ArgCount()) {
        // The larger number keeps the message sensible when a caller reads beyond the declared
        // count: argCount 1, index 3 and two arguments give "3 expected, 2 given".
        throw ZNAO_Exception(Format("%s is missing (%d expected, %d given).", ArgumentOf(member_, index).c_str(),
                                    std::max<int>(member_.argCount, index), ArgCount()));
    }
    return args_[index - 1];
}

const Variant& CallContext::Checked(int index) const {
    const Variant& arg = RawArg(index);
    // TypeCodeAt counts from 0 while the fetchers count from 1: argument 2 is looked up at 1.
    const ZnstType code = member_.TypeCodeAt(index - 1);
    if (!ZnstAdmits(code, arg.Type())) {
        ThrowTypeError(index, KindOfCode(code));
    }
    return arg;
}

Variant CallContext::Fetch(int index, bool nullAllowed) const {
    // Null is tested before Checked, so the declared code's check never sees it; other values take
    // the normal way.
    if (nullAllowed && RawArg(index).IsNull()) {
        return EmptyValueOf(member_.TypeCodeAt(index - 1));
    }
    return Checked(index);
}

Variant CallContext::FetchArgOrNull(int index) const {
    return Fetch(index, true);
}

int32_t CallContext::IntAt(int index, const Variant& v) const {
    // This second check is needed because the declared code and the fetcher chosen may disagree:
    // Checked can pass a text that the member then asks for as an integer.
    if (v.Type() != VariantType::I2 && v.Type() != VariantType::I4) {
        ThrowTypeError(index, "an integer");
    }
    return v.AsInt();
}

const std::string& CallContext::TextAt(int index, const Variant& v) const {
    if (v.Type() != VariantType::BStr) {
        ThrowTypeError(index, "a text");
    }
    return v.AsString();
}

bool CallContext::BoolAt(int index, const Variant& v) const {
    if (v.Type() != VariantType::Bool) {
        ThrowTypeError(index, "a Boolean");
    }
    return v.AsBool();
}

int32_t CallContext::ArgAsInt(int index) const {
    return IntAt(index, Checked(index));
}

double CallContext::ArgAsDouble(int index) const {
    const Variant& v = Checked(index);
    // An I2 or I4 value is not among these cases and ends in the type error, which does not
    // return.
    switch (v.Type()) {
        case VariantType::R4:
        case VariantType::R8:
        case VariantType::Decimal:
        case VariantType::Date:
            return v.AsDouble();
        default:
            ThrowTypeError(index, "a number");
    }
}

std::string CallContext::ArgAsString(int index) const {
    return TextAt(index, Checked(index));
}

const std::string& CallContext::ArgText(int index) const {
    return TextAt(index, Checked(index));
}

std::string CallContext::ArgAsModelText(int index) const {
    const Variant& v = Checked(index);
    std::string text = TextAt(index, v);
    // Tested first, so a text with both defects is reported as having lost characters.
    if (v.LostCharacters()) {
        throw LostModelTextError(ArgumentOf(member_, index), text);
    }
    if (text.find('\0') != std::string::npos) {
        throw ZNAO_Exception(
            Format("%s holds a zero byte, which a model text cannot keep: \"%s\". Nothing was changed.",
                   ArgumentOf(member_, index).c_str(), ShownText(text).c_str()));
    }
    return text;
}

std::string CallContext::ArgAsModelName(int index) const {
    // The model text checks come first, so a zero byte gets their message and not the one about
    // control characters.
    std::string name = ArgAsModelText(index);
    if (HasControlCharacter(name)) {
        throw ZNAO_Exception(
            Format("%s holds a control character (a line break, a tab ...), which no name holds: "
                   "\"%s\". Nothing was changed.",
                   ArgumentOf(member_, index).c_str(), ShownText(name).c_str()));
    }
    return name;
}

namespace {

// The system takes a file name only up to a zero byte: another file than the one named.
void RefuseZeroByteInFileName(std::string_view shownName) {
    if (shownName.find('\0') != std::string_view::npos) {
        throw ZNAO_Exception(
            Format("The file name \"%s\" holds a zero byte, which no file name holds. Nothing was done.",
                   ShownText(shownName).c_str()));
    }
}

}  // namespace

std::string CallContext::ArgAsFileName(int index) const {
    std::string name = ArgAsString(index);
    // Here the zero byte goes before the lost characters, the reverse of ArgAsModelText.
    RefuseZeroByteInFileName(name);
    if (ArgLostCharacters(index)) {
        throw LostCharactersError(name);
    }
    return name;
}

std::filesystem::path CallContext::ArgAsPath(int index) const {
    const Variant& v = Checked(index);
    const std::string& text = TextAt(index, v);
    // File-system bytes are converted to the code page only for this check and its message; the
    // path below is built from the original bytes.
    RefuseZeroByteInFileName(v.InFileSystemBytes() ? cp1250::FromUtf8(text) : text);
    if (v.InFileSystemBytes()) {
        return std::filesystem::path(text);
    }
    if (v.LostCharacters()) {
        throw LostCharactersError(text);
    }
    // A code-page text must become UTF-8 first: the single byte E8, a "č" in Windows-1250, turns
    // into C4 8D.
    return std::filesystem::path(cp1250::ToUtf8(text));
}

bool CallContext::ArgAsBool(int index) const {
    return BoolAt(index, Checked(index));
}

DispatchHandle CallContext::ArgAsDispatch(int index) const {
    const Variant& v = Checked(index);
    if (v.Type() != VariantType::Dispatch) {
        ThrowTypeError(index, "an object");
    }
    return v.AsDispatch();
}

TZNAO* CallContext::ArgAsObject(int index) const {
    const DispatchHandle handle = ArgAsDispatch(index);
    // An empty reference is a valid argument and gives nullptr, whereas a handle that is set but
    // yields no object means the object has gone, which raises.
    if (handle.IsNull()) {
        return nullptr;
    }
    TZNAO* object = handle.Get();
    if (object == nullptr) {
        throw ZNAO_Exception(kObjectGoneMessage);
    }
    return object;
}

int32_t CallContext::ArgAsIntOrNull(int index) const {
    return IntAt(index, FetchArgOrNull(index));
}

std::string CallContext::ArgAsStringOrNull(int index) const {
    // TextAt returns a reference into the temporary Variant, which lives only until this statement
    // ends; returning by value copies the text in time, and a reference return would dangle.
    return TextAt(index, FetchArgOrNull(index));
}

bool CallContext::ArgAsBoolOrNull(int index) const {
    return BoolAt(index, FetchArgOrNull(index));
}

}  // namespace zentaro
