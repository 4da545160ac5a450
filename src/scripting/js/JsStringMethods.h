#pragma once

#include "duktape.h"

// What our own functions on String.prototype share.
namespace zentaro::js {

// `this` as a text, pushed (TypeError for undefined and null, as the engine's); its index.
duk_idx_t PushThisText(duk_context* ctx);

// The function as String.prototype's own: writable, configurable, not enumerable, with the length
// and name of the engine's; magic is what duk_get_current_magic answers in it.
void DefineStringMethod(duk_context* ctx, duk_idx_t prototype, const char* name, duk_c_function function,
                        duk_idx_t nargs, int length, int magic = 0);

}  // namespace zentaro::js
