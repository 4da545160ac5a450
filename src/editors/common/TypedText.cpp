/*
 * Converts between the controls' Unicode texts and the model's Windows-1250 texts, in both
 * directions. Memo and Lines go through the call operator, so a character lost in any of them sets
 * the one flag that WarnIfLost reports and clears.
 */
#include "editors/common/TypedText.h"

#include <QStringList>

#include "diagram/qt/QtConversions.h"
#include "model/common/Cp1250.h"
#include "model/common/Services.h"

namespace zentaro {

std::string TypedText::operator()(const QString& text) {
    bool lost = false;
    std::string bytes = cp1250::FromUtf8(text.toStdString(), &lost);
    // Once set, the flag survives later conversions that lose nothing.
    lost_ = lost_ || lost;
    return bytes;
}

std::string TypedText::Memo(const QString& text) {
    QString lines = text;
    // Expects bare line feeds, as a memo gives them; a CR LF in the input would end up with two
    // CRs.
    return (*this)(lines.replace('\n', "\r\n"));
}

StringList TypedText::Lines(const QString& text) {
    return SplitLines((*this)(text));
}

QString MemoText(const std::string& text) {
    return ToQString(text).replace("\r\n", "\n");
}

// The list "a", "" gives "a", a line break and one more.
QString LinesText(const StringList& lines) {
    QStringList texts;
    for (const std::string& line : lines) {
        texts << ToQString(line);
    }
    // A last empty line shows as the line break before it and one more.
    return texts.join('\n') + (!lines.empty() && lines.back().empty() ? "\n" : "");
}

void TypedText::WarnIfLost(UiPrompt& prompt) {
    if (lost_) {
        prompt.Ask("Characters that the model's Windows-1250 texts cannot hold became '?'.", PromptIcon::Warning,
                   PromptButtons::Ok);
    }
    lost_ = false;
}

}  // namespace zentaro
