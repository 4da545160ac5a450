#include "scripting/js/JsCaseConversion.h"

#include <cstddef>

#include "scripting/js/JsHeapGuard.h"
#include "scripting/js/JsStringMethods.h"
#include "scripting/js/duktape/DuktapeHooks.h"

namespace zentaro::js {

namespace {

// Bytes converted between two checks of the run's limits: some milliseconds for letters beyond
// ASCII, which the engine converts through its tables one by one.
constexpr size_t kConversionPart = size_t{64} << 10;

void CheckLimits(duk_hthread* ctx) {
    JsHeapGuard::CheckFromNative(ctx);
}

// Upper case where the magic is 1.
duk_ret_t ConvertCase(duk_context* ctx) {
    PushThisText(ctx);
    ZentaroDukConvertCase(ctx, duk_get_current_magic(ctx) != 0, kConversionPart, CheckLimits);
    return 1;
}

}  // namespace

void InstallCaseConversions(duk_context* ctx) {
    duk_get_global_string(ctx, "String");
    duk_get_prop_string(ctx, -1, "prototype");
    DefineStringMethod(ctx, -1, "toLowerCase", ConvertCase, 0, 0, 0);
    DefineStringMethod(ctx, -1, "toUpperCase", ConvertCase, 0, 0, 1);
    DefineStringMethod(ctx, -1, "toLocaleLowerCase", ConvertCase, 0, 0, 0);
    DefineStringMethod(ctx, -1, "toLocaleUpperCase", ConvertCase, 0, 0, 1);
    duk_pop_2(ctx);
}

}  // namespace zentaro::js
