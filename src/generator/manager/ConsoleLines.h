#pragma once

#include <functional>
#include <string>

#include "generator/engine/GeneratorHost.h"
#include "model/common/Text.h"

namespace zentaro {

// The lines of a "Log" tab: Write continues the open line, WriteLine ends it, Clear empties them;
// the view shows Lines() again on every change.
class ConsoleLines : public GeneratorLog {
public:
    void Write(const std::string& text) override;
    // Text with line breaks gives several lines.
    void WriteLine(const std::string& text) override;
    // The text as lines of its own, after a line a Write left open.
    void AddLines(const std::string& text);
    void Clear() override;
    // Raises EFileError when the file cannot be written.
    void SaveToFile(const std::string& fileName) override;

    const StringList& Lines() const { return lines_; }

    std::function<void()> OnChange;

private:
    void Changed() const;

    StringList lines_;
    bool lastOpen_ = false;
};

}  // namespace zentaro
