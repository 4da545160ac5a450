// The engine's amalgamated source (the copy beside the derived duk_config.h), compiled in this
// unit so that the hook below can reach the running thread's instruction countdown.
#include "duktape.c"

#include "scripting/js/duktape/DuktapeHooks.h"

// The next instruction of the running script goes through the execution check. Without it a
// script that keeps catching refused allocations runs up to a full countdown, with a garbage
// collection per refusal, before the check sees the stop.
void ZentaroDukCheckSoon(duk_context* ctx) {
    duk_hthread* running = ctx->heap->curr_thread;
    if (running != NULL) {
        running->interrupt_counter = 0;
    }
}
