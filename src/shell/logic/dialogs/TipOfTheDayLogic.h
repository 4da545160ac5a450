#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace zentaro {

class TGlobal;
struct DataFolders;

// The tip pages and which one is shown. The pages are the files "Tip*.html" of the tips folders
// (the user's copy of a page hiding the shipped one), sorted by name.
class TipOfTheDayLogic {
public:
    explicit TipOfTheDayLogic(std::vector<std::filesystem::path> tipFiles) : tipFiles_(std::move(tipFiles)) {}
    // The pages of the "tips" folder of both data folders.
    static std::vector<std::filesystem::path> FindTips(const DataFolders& folders);

    bool HasTips() const { return !tipFiles_.empty(); }
    // The tip of the day: the date as a day count (OLE date, rounded) modulo the number of tips,
    // so the same tip is offered first from one midday to the next. When the window was opened
    // that day already (lastDay, lastTip: what it showed then), the tip after that one follows.
    void ChooseTipOfDay(double oleNow, std::optional<int> lastDay = std::nullopt, std::optional<int> lastTip = {});
    // The day count of a moment, as ChooseTipOfDay counts it.
    static int DayOf(double oleNow);
    void NextTip();
    void PreviousTip();
    int TipIndex() const { return tipIndex_; }
    std::optional<std::filesystem::path> CurrentTip() const;
    const std::vector<std::filesystem::path>& TipFiles() const { return tipFiles_; }

private:
    std::vector<std::filesystem::path> tipFiles_;
    int tipIndex_ = -1;
};

// The tip window closes: with "Don't display this dialog next time" checked, "TipOfTheDay" is
// switched off and the user settings are written (a failed write is reported by the settings).
void CloseTipWindow(TGlobal& global, bool dontDisplayAgain);

}  // namespace zentaro
