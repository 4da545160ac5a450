#include "scripting/js/JsBuiltins.h"

#include <algorithm>
#include <cstring>

namespace zentaro::js {

namespace {

constexpr char kOriginalSortKey[] = "\377arraySort";

// The language's default order: both values as strings, compared by UTF-16 code units, which the
// engine's internal form (CESU-8) keeps byte by byte. The sort itself puts undefined values and
// holes last and never passes them here.
duk_ret_t DefaultCompare(duk_context* ctx) {
    duk_size_t leftSize = 0;
    duk_size_t rightSize = 0;
    const char* left = duk_to_lstring(ctx, 0, &leftSize);
    const char* right = duk_to_lstring(ctx, 1, &rightSize);
    const int order = std::memcmp(left, right, std::min(leftSize, rightSize));
    duk_push_int(ctx, order != 0 ? (order < 0 ? -1 : 1) : (leftSize < rightSize ? -1 : leftSize > rightSize ? 1 : 0));
    return 1;
}

duk_ret_t CheckedSort(duk_context* ctx) {
    duk_push_global_stash(ctx);
    duk_get_prop_literal(ctx, -1, kOriginalSortKey);
    duk_push_this(ctx);
    if (duk_is_undefined(ctx, 0)) {
        duk_push_c_function(ctx, DefaultCompare, 2);
    } else {
        duk_dup(ctx, 0);
    }
    duk_call_method(ctx, 1);
    return 1;
}

}  // namespace

void InstallCheckedSort(duk_context* ctx) {
    duk_get_global_literal(ctx, "Array");
    duk_get_prop_literal(ctx, -1, "prototype");
    duk_push_global_stash(ctx);
    duk_get_prop_literal(ctx, -2, "sort");
    duk_put_prop_literal(ctx, -2, kOriginalSortKey);
    duk_pop(ctx);
    duk_push_c_function(ctx, CheckedSort, 1);
    duk_push_literal(ctx, "name");
    duk_push_literal(ctx, "sort");
    duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_FORCE);
    duk_put_prop_literal(ctx, -2, "sort");  // keeps the property's attributes
    duk_pop_2(ctx);
}

}  // namespace zentaro::js
