#pragma once

#include "duktape.h"

namespace zentaro::js {

// toUpperCase, toLowerCase, toLocaleUpperCase and toLocaleLowerCase installed on String.prototype
// over the engine's: the same conversion, with the run's limits checked between parts of the text.
// The engine's converts a text in one step that no limit check reaches (10^8 accented letters took
// some 40 seconds, and neither the time limit nor a stop ended it).
void InstallCaseConversions(duk_context* ctx);

}  // namespace zentaro::js
