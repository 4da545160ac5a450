#include "shell/logic/dialogs/TipOfTheDayLogic.h"

#include <cmath>

#include "model/common/Cp1250.h"
#include "project/files/DataFolders.h"
#include "project/settings/TGlobal.h"

namespace zentaro {

std::vector<std::filesystem::path> TipOfTheDayLogic::FindTips(const DataFolders& folders) {
    const DataFolders tipFolders{folders.shipped / "tips", folders.user / "tips"};
    std::vector<std::filesystem::path> tips;
    for (const std::filesystem::path& file : tipFolders.ListFiles(".html")) {
        if (cp1250::SameTextAscii(file.filename().string().substr(0, 3), "tip")) {
            tips.push_back(file);
        }
    }
    return tips;
}

int TipOfTheDayLogic::DayOf(double oleNow) {
    return static_cast<int>(std::nearbyint(oleNow));
}

void TipOfTheDayLogic::ChooseTipOfDay(double oleNow, std::optional<int> lastDay, std::optional<int> lastTip) {
    if (tipFiles_.empty()) {
        return;
    }
    const auto count = static_cast<long long>(tipFiles_.size());
    const long long day = DayOf(oleNow);
    tipIndex_ = static_cast<int>(((day % count) + count) % count);
    if (lastDay == day && lastTip && *lastTip >= 0 && *lastTip < count) {
        tipIndex_ = static_cast<int>((*lastTip + 1) % count);
    }
}

void TipOfTheDayLogic::NextTip() {
    if (tipFiles_.empty()) {
        return;
    }
    tipIndex_ = tipIndex_ + 1 >= static_cast<int>(tipFiles_.size()) ? 0 : tipIndex_ + 1;
}

void TipOfTheDayLogic::PreviousTip() {
    if (tipFiles_.empty()) {
        return;
    }
    tipIndex_ = tipIndex_ - 1 < 0 ? static_cast<int>(tipFiles_.size()) - 1 : tipIndex_ - 1;
}

std::optional<std::filesystem::path> TipOfTheDayLogic::CurrentTip() const {
    if (tipIndex_ < 0 || tipIndex_ >= static_cast<int>(tipFiles_.size())) {
        return std::nullopt;
    }
    return tipFiles_[tipIndex_];
}

void CloseTipWindow(TGlobal& global, bool dontDisplayAgain) {
    if (dontDisplayAgain) {
        global.Settings.TipOfTheDay = false;
        global.SaveSettings(false);
    }
}

}  // namespace zentaro
