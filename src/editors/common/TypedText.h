#pragma once

#include <QString>
#include <string>

#include "model/common/Text.h"

namespace zentaro {

class UiPrompt;

// Texts typed into an editor's controls on their way into the model: Windows-1250 bytes, a
// character without a form there becoming '?'. Remembers whether that happened, so the user is
// told once per store.
class TypedText {
public:
    std::string operator()(const QString& text);
    // A memo's text: its line breaks become CR LF, as the model's texts have them.
    std::string Memo(const QString& text);
    // A memo's text as a model text list, one entry a line.
    StringList Lines(const QString& text);
    bool Lost() const { return lost_; }
    // Tells the user when characters were lost since the last call.
    void WarnIfLost(UiPrompt& prompt);

private:
    bool lost_ = false;
};

// A model text for a memo: CR LF line breaks as the memo's own.
QString MemoText(const std::string& text);
// A model text list for a memo; Lines gives the same list back.
QString LinesText(const StringList& lines);

}  // namespace zentaro
