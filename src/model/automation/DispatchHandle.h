#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/automation/DispId.h"
#include "model/automation/ObjectAnchor.h"

namespace zentaro {

class TZNAO;
class Variant;
struct DispResult;

// The script error of a call through a handle whose object is gone.
inline constexpr const char* kObjectGoneMessage = "Object no longer exists";

// A weak reference to an automation object: what scripts and clients hold. It never keeps the
// object alive and never dangles: once the owner frees the object, calls through the handle
// answer the script error "Object no longer exists". A default handle refers to nothing.
class DispatchHandle {
public:
    DispatchHandle() = default;
    // A new handle to the anchor's object (TZNAO::GetDispatch).
    explicit DispatchHandle(ObjectAnchor* anchor) : anchor_(anchor) { Hold(); }
    DispatchHandle(const DispatchHandle& other) : anchor_(other.anchor_) { Hold(); }
    DispatchHandle(DispatchHandle&& other) noexcept : anchor_(std::exchange(other.anchor_, nullptr)) {}
    DispatchHandle& operator=(const DispatchHandle& other) {
        DispatchHandle copy(other);
        std::swap(anchor_, copy.anchor_);
        return *this;
    }
    DispatchHandle& operator=(DispatchHandle&& other) noexcept {
        DispatchHandle taken(std::move(other));
        std::swap(anchor_, taken.anchor_);
        return *this;
    }
    ~DispatchHandle() { Drop(); }

    bool IsNull() const { return anchor_ == nullptr; }
    // The object, or nullptr when the handle is null or the object is gone.
    TZNAO* Get() const { return anchor_ != nullptr ? anchor_->object : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    // Equal for handles to one object, also after it is gone; null for a null handle.
    const void* Identity() const { return anchor_; }

    DispResult GetIDsOfNames(const std::vector<std::string>& names, DispId& id) const;
    DispResult Invoke(DispId id, uint16_t flags, const std::vector<Variant>& args, bool resultWanted) const;

    // Same object (or both null).
    bool operator==(const DispatchHandle& other) const { return anchor_ == other.anchor_; }

private:
    void Hold() const {
        if (anchor_ != nullptr && anchor_->handles.fetch_add(1, std::memory_order_relaxed) == 0) {
            anchors::Retain(*anchor_);
        }
    }
    void Drop() const {
        if (anchor_ != nullptr && anchor_->handles.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            anchors::Release(*anchor_);
        }
    }

    ObjectAnchor* anchor_ = nullptr;
};

}  // namespace zentaro
