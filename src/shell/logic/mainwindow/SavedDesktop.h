#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zentaro {

class SettingsHive;

// One diagram window of the saved desktop: its model file, its bounds in the frame's client area
// and its state (0 normal, 1 minimised, 2 maximised).
struct DesktopWindow {
    int index = 0;  // the window's place in the frame's list of child windows: sub-key "f<index>"
    std::string fileName;
    int32_t left = 10;
    int32_t top = 20;
    int32_t right = 300;
    int32_t bottom = 300;
    int32_t windowState = 0;

    bool operator==(const DesktopWindow&) const = default;
};

// "software\kelvora\zentaro2\savedesktop" of the user's settings: one sub-key "f<index>" per
// recorded window with the values "FileName", "Left", "Top", "Right", "Bottom", "WindowState".
inline constexpr const char* kSavedDesktopKey = "software\\kelvora\\zentaro2\\savedesktop";

// The recorded windows by their index, lowest first (f2 before f10), whatever order the file
// keeps them in; a missing or unreadable value takes its default. Sub-keys that are no "f<n>" are
// skipped.
std::vector<DesktopWindow> ReadSavedDesktop(const SettingsHive& user);
// Replaces the whole saved desktop by the windows, written from the last to the first.
void WriteSavedDesktop(SettingsHive& user, const std::vector<DesktopWindow>& windows);

}  // namespace zentaro
