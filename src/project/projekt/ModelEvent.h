#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zentaro {

class TProjekt;

// One of a model's events with any number of listeners: each owner adds its own and removes it
// again with the token it got, so no owner displaces another. A listener may add or remove
// listeners while the event fires: one removed meanwhile is not called any more, one added is
// called from the next firing on.
class ModelEvent {
public:
    using Handler = std::function<void(TProjekt& sender)>;
    using Token = uint64_t;  // 0 names no listener

    Token Add(Handler handler);
    // Nothing for a token that names no listener (any more).
    void Remove(Token token);
    void Fire(TProjekt& sender) const;
    bool Empty() const { return listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }

private:
    struct Listener {
        Token token;
        std::shared_ptr<const Handler> handler;
    };
    std::shared_ptr<const Handler> Find(Token token) const;

    std::vector<Listener> listeners_;
    Token lastToken_ = 0;
};

}  // namespace zentaro
