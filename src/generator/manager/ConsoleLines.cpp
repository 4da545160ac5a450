/*
 * Keeps log text as a list of lines, with lastOpen_ telling whether the next text continues the
 * last one. Each change to the list ends by calling OnChange.
 */
#include "generator/manager/ConsoleLines.h"

#include "model/common/Cp1250.h"
#include "project/files/TextFile.h"

namespace zentaro {

void ConsoleLines::Changed() const {
    if (OnChange) {
        OnChange();
    }
}

void ConsoleLines::Write(const std::string& text) {
    if (lastOpen_) {
        lines_.back() += text;
    } else {
        lines_.push_back(text);
        lastOpen_ = true;
    }
    Changed();
}

void ConsoleLines::WriteLine(const std::string& text) {
    StringList parts = SplitLines(text);
    // Empty text still has to end the open line or add an empty one.
    if (parts.empty()) {
        parts.emplace_back();
    }
    for (std::string& part : parts) {
        if (lastOpen_) {
            lines_.back() += part;
        } else {
            lines_.push_back(std::move(part));
        }
        // After the first part the rest start lines of their own: Write("a") and then
        // WriteLine("b\nc") give "ab" and "c".
        lastOpen_ = false;
    }
    Changed();
}

void ConsoleLines::AddLines(const std::string& text) {
    lastOpen_ = false;
    WriteLine(text);
}

void ConsoleLines::Clear() {
    lines_.clear();
    lastOpen_ = false;
    Changed();
}

void ConsoleLines::SaveToFile(const std::string& fileName) {
    SaveTextFileAtomically(std::filesystem::path(cp1250::ToUtf8(fileName)), cp1250::ToUtf8(JoinLines(lines_)));
}

}  // namespace zentaro
