#pragma once

#include "duktape.h"

namespace zentaro::js {

// Pushes the Proxy handler that every program object of an engine shares.
void PushProxyHandler(duk_context* ctx);

}  // namespace zentaro::js
