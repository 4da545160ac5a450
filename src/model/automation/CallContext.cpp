#include "model/automation/CallContext.h"

#include "model/automation/TZNAO.h"
#include "model/automation/ZNAO_Exception.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro {

namespace {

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

[[noreturn]] void ThrowTypeError() {
    throw ZNAO_Exception("Internal error: Argument is not of the expected type");
}

}  // namespace

void CallContext::ReturnObject(const TZNAO* object) {
    result_ = Variant::FromDispatch(object != nullptr ? object->GetDispatch() : DispatchHandle{});
}

const Variant& CallContext::RawArg(int index) const {
    if (index < 1 || index > ArgCount()) {
        throw ZNAO_Exception("Internal error: Invalid number of arguments");
    }
    return args_[index - 1];
}

Variant CallContext::Fetch(int index, bool nullAllowed) const {
    const Variant& arg = RawArg(index);
    const ZnstType code = member_.TypeCodeAt(index - 1);
    if (nullAllowed && arg.IsNull()) {
        return EmptyValueOf(code);
    }
    if (!ZnstAdmits(code, arg.Type())) {
        ThrowTypeError();
    }
    return arg;
}

Variant CallContext::FetchArg(int index) const {
    return Fetch(index, false);
}

Variant CallContext::FetchArgOrNull(int index) const {
    return Fetch(index, true);
}

namespace {

int32_t IntOf(const Variant& v) {
    if (v.Type() != VariantType::I2 && v.Type() != VariantType::I4) {
        ThrowTypeError();
    }
    return v.AsInt();
}

std::string StringOf(const Variant& v) {
    if (v.Type() != VariantType::BStr) {
        ThrowTypeError();
    }
    return v.AsString();
}

bool BoolOf(const Variant& v) {
    if (v.Type() != VariantType::Bool) {
        ThrowTypeError();
    }
    return v.AsBool();
}

}  // namespace

int32_t CallContext::ArgAsInt(int index) const {
    return IntOf(FetchArg(index));
}

double CallContext::ArgAsDouble(int index) const {
    const Variant v = FetchArg(index);
    switch (v.Type()) {
        case VariantType::R4:
        case VariantType::R8:
        case VariantType::Decimal:
        case VariantType::Date:
            return v.AsDouble();
        default:
            ThrowTypeError();
    }
}

std::string CallContext::ArgAsString(int index) const {
    return StringOf(FetchArg(index));
}

std::string CallContext::ArgAsFileName(int index) const {
    std::string name = ArgAsString(index);
    if (ArgLostCharacters(index)) {
        throw LostCharactersError(name);
    }
    return name;
}

std::filesystem::path CallContext::ArgAsPath(int index) const {
    const Variant v = FetchArg(index);
    const std::string& text = StringOf(v);
    if (v.InFileSystemBytes()) {
        return std::filesystem::path(text);
    }
    if (v.LostCharacters()) {
        throw LostCharactersError(text);
    }
    return std::filesystem::path(cp1250::ToUtf8(text));
}

bool CallContext::ArgAsBool(int index) const {
    return BoolOf(FetchArg(index));
}

DispatchHandle CallContext::ArgAsDispatch(int index) const {
    const Variant v = FetchArg(index);
    if (v.Type() != VariantType::Dispatch) {
        ThrowTypeError();
    }
    return v.AsDispatch();
}

TZNAO* CallContext::ArgAsObject(int index) const {
    const DispatchHandle handle = ArgAsDispatch(index);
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
    return IntOf(FetchArgOrNull(index));
}

std::string CallContext::ArgAsStringOrNull(int index) const {
    return StringOf(FetchArgOrNull(index));
}

bool CallContext::ArgAsBoolOrNull(int index) const {
    return BoolOf(FetchArgOrNull(index));
}

}  // namespace zentaro
