#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/automation/DispId.h"

namespace zentaro {

class TZNAO;
class Variant;
struct DispResult;

// The script error of a call through a handle whose object is gone.
inline constexpr const char* kObjectGoneMessage = "Object no longer exists";

// Shared between an automation object and every handle to it; the object clears it when it dies.
// It holds itself while the object lives (one allocation for the anchor and its count): the
// object drops that reference when it dies, the last handle frees the anchor.
struct ObjectAnchor {
    TZNAO* object = nullptr;
    std::shared_ptr<ObjectAnchor> self;
};

// A weak reference to an automation object: what scripts and clients hold. It never keeps the
// object alive and never dangles: once the owner frees the object, calls through the handle
// answer the script error "Object no longer exists". A default handle refers to nothing.
class DispatchHandle {
public:
    DispatchHandle() = default;
    explicit DispatchHandle(std::shared_ptr<ObjectAnchor> anchor) : anchor_(std::move(anchor)) {}

    bool IsNull() const { return anchor_ == nullptr; }
    // The object, or nullptr when the handle is null or the object is gone.
    TZNAO* Get() const { return anchor_ ? anchor_->object : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // Equal for handles to one object, also after it is gone; null for a null handle.
    const void* Identity() const { return anchor_.get(); }

    DispResult GetIDsOfNames(const std::vector<std::string>& names, DispId& id) const;
    DispResult Invoke(DispId id, uint16_t flags, const std::vector<Variant>& args, bool resultWanted) const;

    // Same object (or both null).
    bool operator==(const DispatchHandle& other) const { return anchor_ == other.anchor_; }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace zentaro
