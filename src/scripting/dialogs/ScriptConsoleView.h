#pragma once

#include <string>

namespace zentaro {

// What the script console's decisions need of its window. Texts are UTF-8.
class ScriptConsoleView {
public:
    virtual ~ScriptConsoleView() = default;

    // The script editor's whole text.
    virtual std::string ScriptText() const = 0;
    virtual void SetScriptText(const std::string& text) = 0;

    // The log page: text goes on at its end, so a line begun by Write is continued by the next one.
    virtual void AppendLog(const std::string& text) = 0;
    virtual void ClearLog() = 0;
    virtual std::string LogText() const = 0;

    // The caption, the modified flag or the running state changed.
    virtual void StateChanged() = 0;
};

}  // namespace zentaro
