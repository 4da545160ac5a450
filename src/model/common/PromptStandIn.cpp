#include "model/common/PromptStandIn.h"

namespace zentaro {

namespace {

thread_local UiPrompt* current = nullptr;

}  // namespace

PromptStandIn::PromptStandIn(UiPrompt& standIn) : previous_(current) {
    current = &standIn;
}

PromptStandIn::~PromptStandIn() {
    current = previous_;
}

UiPrompt* PromptStandIn::Current() {
    return current;
}

}  // namespace zentaro
