/*
 * Keeps the hint of the last command run, so hovering with that same text shows nothing until a
 * different or empty hint arrives.
 */
#include "shell/logic/mainwindow/StatusHint.h"

namespace zentaro {

void StatusHint::Hover(const std::string& hint) {
    if (!hint.empty() && hint == done_) {
        text_.clear();
        return;
    }
    done_.clear();
    text_ = hint;
}

void StatusHint::CommandDone(const std::string& hint) {
    done_ = hint;
    text_.clear();
}

}  // namespace zentaro
