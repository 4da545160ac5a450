/*
 * Keeps the list of open diagram windows in the user's settings, one sub-key per window, with
 * numbers stored as decimal text. Writing replaces the earlier record completely; reading accepts
 * only sub-keys named the way SubKey names them and sorts the result, so the order of writing does
 * not affect what is read back.
 */
#include "shell/logic/mainwindow/SavedDesktop.h"

#include <algorithm>

#include "model/common/Text.h"
#include "project/settings/SettingsHive.h"

namespace zentaro {

namespace {

std::string SubKey(int index) {
    return Format("%s\\f%d", kSavedDesktopKey, index);
}

int32_t ReadInt(const SettingsHive& user, const std::string& key, const char* name, int32_t defaultValue) {
    int32_t value = defaultValue;
    const std::optional<std::string> text = user.Read(key, name);
    // The default is named again here, so the result does not depend on what a failed conversion
    // leaves in value.
    return text && TryStrToInt(TrimBlanks(*text), value) ? value : defaultValue;
}

}  // namespace

std::vector<DesktopWindow> ReadSavedDesktop(const SettingsHive& user) {
    std::vector<DesktopWindow> windows;
    for (const std::string& name : user.SubKeyNames(kSavedDesktopKey)) {
        int32_t index = 0;
        // The length test comes first, as name[0] and substr(1) need it. Formatting the number
        // back rejects other spellings: "f07" parses as 7 but gives "f7", so it is skipped and
        // cannot duplicate f7.
        if (name.size() < 2 || name[0] != 'f' || !TryStrToInt(name.substr(1), index) || index < 0 ||
            Format("f%d", index) != name) {
            continue;
        }
        const std::string key = SubKey(index);
        DesktopWindow w;
        w.index = index;
        w.fileName = user.Read(key, "FileName").value_or("");
        w.left = ReadInt(user, key, "Left", w.left);
        w.top = ReadInt(user, key, "Top", w.top);
        w.right = ReadInt(user, key, "Right", w.right);
        w.bottom = ReadInt(user, key, "Bottom", w.bottom);
        w.windowState = ReadInt(user, key, "WindowState", w.windowState);
        windows.push_back(std::move(w));
    }
    std::sort(windows.begin(), windows.end(),
              [](const DesktopWindow& a, const DesktopWindow& b) { return a.index < b.index; });
    return windows;
}

void WriteSavedDesktop(SettingsHive& user, const std::vector<DesktopWindow>& windows) {
    // Without this, sub-keys of windows no longer open would come back at the next read.
    user.DeleteKey(kSavedDesktopKey);
    user.CreateKey(kSavedDesktopKey);
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
        const std::string key = SubKey(w->index);
        user.Write(key, "FileName", w->fileName);
        user.Write(key, "Left", std::to_string(w->left));
        user.Write(key, "Top", std::to_string(w->top));
        user.Write(key, "Right", std::to_string(w->right));
        user.Write(key, "Bottom", std::to_string(w->bottom));
        user.Write(key, "WindowState", std::to_string(w->windowState));
    }
}

}  // namespace zentaro
