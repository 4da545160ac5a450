#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "scripting/js/JsDates.h"
#include "scripting/js/JsEngine.h"
#include "scripting/js/JsText.h"

// Values across the boundary: numbers integral within 32 bits are I4, other numbers R8; Dates are
// OLE dates; program objects their handles, other objects and functions foreign objects.
namespace zentaro::js {

namespace {

Variant NumberVariant(double value) {
    if (value >= INT32_MIN && value <= INT32_MAX && value == std::trunc(value)) {
        return Variant::FromI4(static_cast<int32_t>(value));  // -0 too
    }
    return Variant::FromR8(value);
}

}  // namespace

void JsEngine::PushVariant(const Variant& value) {
    switch (value.Type()) {
        case VariantType::Empty:
            duk_push_undefined(ctx_);
            return;
        case VariantType::Null:
            duk_push_null(ctx_);
            return;
        case VariantType::I2:
        case VariantType::I4:
            duk_push_int(ctx_, value.AsInt());
            return;
        case VariantType::R4:
        case VariantType::R8:
        case VariantType::Decimal:
            duk_push_number(ctx_, value.AsDouble());
            return;
        case VariantType::Date:
            duk_push_heapptr(ctx_, dateCtor_);
            duk_push_number(ctx_, ScriptTimeFromOleDate(value.AsDouble()));
            duk_new(ctx_, 1);
            return;
        case VariantType::BStr:
            // A file name is in the file system's bytes (UTF-8) already.
            if (value.InFileSystemBytes()) {
                duk_push_lstring(ctx_, value.AsString().data(), value.AsString().size());
            } else {
                PushProgramText(ctx_, value.AsString());
            }
            return;
        case VariantType::Bool:
            duk_push_boolean(ctx_, value.AsBool());
            return;
        case VariantType::Dispatch:
            PushObject(value.AsDispatch());
            return;
    }
    duk_push_undefined(ctx_);
}

Variant JsEngine::ToVariant(duk_idx_t idx) {
    idx = duk_normalize_index(ctx_, idx);
    switch (duk_get_type(ctx_, idx)) {
        case DUK_TYPE_NULL:
            return Variant::MakeNull();
        case DUK_TYPE_BOOLEAN:
            return Variant::FromBool(duk_get_boolean(ctx_, idx));
        case DUK_TYPE_NUMBER:
            return NumberVariant(duk_get_number(ctx_, idx));
        case DUK_TYPE_STRING: {
            bool lossy = false;
            std::string text = ProgramTextAt(ctx_, idx, &lossy);
            return lossy ? Variant::FromLossyString(std::move(text)) : Variant::FromString(std::move(text));
        }
        case DUK_TYPE_OBJECT:
            break;
        default:
            return {};
    }
    DispatchHandle handle;
    if (ProgramObjectAt(idx, handle)) {
        return Variant::FromDispatch(handle);
    }
    duk_push_heapptr(ctx_, dateCtor_);
    const bool maybeDate = duk_instanceof(ctx_, idx, -1);
    duk_pop(ctx_);
    if (maybeDate) {
        // The language's own getTime refuses an object that only inherits from Date.
        duk_push_heapptr(ctx_, dateGetTime_);
        duk_dup(ctx_, idx);
        const bool isDate = duk_pcall_method(ctx_, 0) == DUK_EXEC_SUCCESS;
        const double time = duk_get_number_default(ctx_, -1, NAN);
        duk_pop(ctx_);
        if (isDate) {
            return std::isnan(time) ? Variant::MakeNull() : Variant::FromDate(OleDateFromScriptTime(time));
        }
    }
    return Variant::FromDispatch(ForeignObjectFor(idx));
}

namespace {
// Lists kept for reuse (nesting levels), and the largest list kept.
constexpr size_t kSpareArgumentLists = 16;
constexpr size_t kLargestSpareList = 64;
}  // namespace

std::vector<Variant> JsEngine::BorrowArguments() {
    if (spareArguments_.empty()) {
        spareArguments_.reserve(kSpareArgumentLists);
        return {};
    }
    std::vector<Variant> args = std::move(spareArguments_.back());
    spareArguments_.pop_back();
    return args;
}

// Within the reserved room: no allocation, so it may run while an error unwinds.
void JsEngine::ReturnArguments(std::vector<Variant> args) noexcept {
    args.clear();
    if (spareArguments_.size() < spareArguments_.capacity() && args.capacity() <= kLargestSpareList) {
        spareArguments_.push_back(std::move(args));
    }
}

void JsEngine::EnterProgram() {
    guard_.Timer().EnterProgram();
}

void JsEngine::LeaveProgram() {
    guard_.Timer().LeaveProgram();
    if (guard_.Signal().Requested()) {
        guard_.CheckSoon();  // stopped during the call, perhaps by another engine
    }
}

}  // namespace zentaro::js
