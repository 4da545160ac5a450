#pragma once

#include <string>

namespace zentaro {

// The hint panel of the status line: the hint of the menu item or button under the pointer. Once
// an item's command has run its hint goes, and the pointer coming back to the item (a closed
// dialog hands the pointer back to the button that opened it) does not bring the hint back until
// the pointer has left the item or rests on another one.
class StatusHint {
public:
    // The hint of the item the pointer came to; empty when it left the item.
    void Hover(const std::string& hint);
    // The command of the item with that hint ran.
    void CommandDone(const std::string& hint);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::string done_;
};

}  // namespace zentaro
