#pragma once

#include <cstdint>

namespace zentaro {

enum class MouseButton : uint8_t { Left, Right, Middle };

// The keys and buttons held during a mouse event, and whether it is the press of a double click.
class ShiftState {
public:
    enum Flag : uint8_t { kShift = 1, kAlt = 2, kCtrl = 4, kLeft = 8, kRight = 16, kMiddle = 32, kDouble = 64 };

    constexpr ShiftState() = default;
    constexpr ShiftState(int flags) : flags_(static_cast<uint8_t>(flags)) {}  // NOLINT: combined flags

    constexpr bool Has(Flag flag) const { return (flags_ & flag) != 0; }
    constexpr bool IsEmpty() const { return flags_ == 0; }
    constexpr uint8_t Flags() const { return flags_; }
    constexpr bool operator==(const ShiftState&) const = default;

private:
    uint8_t flags_ = 0;
};

}  // namespace zentaro
