/*
 * Turns a native method's receiver into text and installs such methods on a prototype, each call
 * leaving the value stack balanced except for the pushed text.
 */
#include "scripting/js/JsStringMethods.h"

namespace zentaro::js {

duk_idx_t PushThisText(duk_context* ctx) {
    duk_push_this(ctx);
    if (duk_is_null_or_undefined(ctx, -1)) {
        duk_type_error(ctx, "not object coercible");
    }
    // Converts in place, so an object's own toString may run here and throw.
    duk_to_string(ctx, -1);
    return duk_get_top_index(ctx);
}

void DefineStringMethod(duk_context* ctx, duk_idx_t prototype, const char* name, duk_c_function function,
                        duk_idx_t nargs, int length, int magic) {
    // A negative index would point elsewhere after the pushes below.
    prototype = duk_normalize_index(ctx, prototype);
    duk_push_string(ctx, name);
    duk_push_c_function(ctx, function, nargs);
    duk_set_magic(ctx, -1, magic);
    duk_push_string(ctx, "length");
    duk_push_int(ctx, length);
    // Pops key and value, so -3 is the function again for "name"; FORCE overrides a read-only
    // property.
    duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_FORCE);
    duk_push_string(ctx, "name");
    duk_push_string(ctx, name);
    duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_FORCE);
    duk_def_prop(ctx, prototype,
                 DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_SET_WRITABLE | DUK_DEFPROP_CLEAR_ENUMERABLE |
                     DUK_DEFPROP_SET_CONFIGURABLE);
}

}  // namespace zentaro::js
