#pragma once

#include "duktape.h"

namespace zentaro::js {

// Searches of one text for another in time linear in their lengths, installed on String.prototype
// over the engine's own: indexOf, lastIndexOf, includes, and split and replace with a text. The
// engine's compare every position with the whole text looked for, in a loop that no limit check
// reaches (a search for a text of 100,000 characters in one of millions ran for minutes and could
// not be stopped). These search a part of a megabyte at a time and check the run's limits between
// parts. Split and replace with a RegExp (or split without a separator) stay the engine's, whose
// steps are checked. Results and conversions are those of the engine's, in its order.
void InstallStringSearches(duk_context* ctx);

}  // namespace zentaro::js
