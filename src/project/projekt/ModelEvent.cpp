/*
 * Keeps an event's listeners in the order they were added and calls them by token, not by
 * position, so that the list may change under a running Fire.
 */
#include "project/projekt/ModelEvent.h"

#include <algorithm>

namespace zentaro {

ModelEvent::Token ModelEvent::Add(Handler handler) {
    // Raised before use, so the first token is 1, and a removed listener's number is not handed
    // out again.
    listeners_.push_back({++lastToken_, std::make_shared<const Handler>(std::move(handler))});
    return lastToken_;
}

void ModelEvent::Remove(Token token) {
    std::erase_if(listeners_, [token](const Listener& listener) { return listener.token == token; });
}

std::shared_ptr<const ModelEvent::Handler> ModelEvent::Find(Token token) const {
    const auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                 [token](const Listener& listener) { return listener.token == token; });
    return it != listeners_.end() ? it->handler : nullptr;
}

void ModelEvent::Fire(TProjekt& sender) const {
    // With listeners 1, 2 and 3, if 1 removes 2 and adds 4, the copy still reads 1, 2, 3: Find
    // gives null for 2, and 4 waits.
    std::vector<Token> tokens;
    tokens.reserve(listeners_.size());
    for (const Listener& listener : listeners_) {
        tokens.push_back(listener.token);
    }
    for (const Token token : tokens) {
        // Kept alive for the call, should the listener remove itself.
        if (const std::shared_ptr<const Handler> handler = Find(token); handler && *handler) {
            (*handler)(sender);
        }
    }
}

}  // namespace zentaro
