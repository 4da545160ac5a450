#pragma once

// What the engine's execution check asks of the heap that runs it. The heap's user data points to
// one of these; the engine calls it every few hundred thousand instructions, and once it answers
// true every further instruction throws until the run has left the engine.
namespace zentaro::js {

class DukExecCheck {
public:
    virtual ~DukExecCheck() = default;
    virtual bool StopNow() = 0;
};

}  // namespace zentaro::js

struct duk_hthread;
void ZentaroDukCheckSoon(duk_hthread* ctx);
