#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace zentaro {

class TZNAO;

// Shared between an automation object and every handle to it; the object clears it when it dies.
// Anchors lie in blocks: one anchor alone for an object handed out by itself, one block for a run
// of objects anchored at once (a list before a walk hands out its items), in their order. A block
// lives while any of its objects lives or any handle to one of its anchors is held. An anchor is
// given to one object only: once that object is gone it answers "gone" for good, also when a new
// object takes its address.
struct alignas(16) ObjectAnchor {
    TZNAO* object = nullptr;
    std::atomic<uint32_t> handles{0};  // handles held to it
    uint32_t slot = 0;                 // its place in its block
};

// The blocks' counts: a block holds one reference per anchor whose object lives and one per anchor
// with handles; it frees itself with the last.
namespace anchors {

// A block of count anchors (count > 0), each counted as taken by an object; the first is returned.
ObjectAnchor* MakeBlock(uint32_t count);
// Takes back the references of anchors of the block that no object took.
void GiveBack(ObjectAnchor& anyOfBlock, uint32_t unused);
void Retain(ObjectAnchor& anchor);
void Release(ObjectAnchor& anchor);

}  // namespace anchors
}  // namespace zentaro
