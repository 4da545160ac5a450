#pragma once

#include "model/common/Services.h"

namespace zentaro {

// While an object of this class lives, the program's interactive prompt hands every message and
// question of this thread to the stand-in instead of showing a box. Scopes nest: the end of one
// brings back the stand-in it replaced, or none, also when the scope is left by an exception.
class PromptStandIn {
public:
    explicit PromptStandIn(UiPrompt& standIn);
    ~PromptStandIn();
    PromptStandIn(const PromptStandIn&) = delete;
    PromptStandIn& operator=(const PromptStandIn&) = delete;

    // The stand-in of the innermost living scope; nullptr outside every scope.
    static UiPrompt* Current();

private:
    UiPrompt* previous_;
};

}  // namespace zentaro
