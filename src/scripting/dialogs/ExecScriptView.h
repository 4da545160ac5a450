#pragma once

#include <string>
#include <vector>

namespace zentaro {

class TTemplate;

// What the template dialogs' decisions need of their window. Texts are UTF-8.
class ExecScriptView {
public:
    enum class Page { Settings, Properties, Log };

    virtual ~ExecScriptView() = default;

    // The template box and the language box; selected -1: none.
    virtual void SetTemplateItems(const std::vector<std::string>& captions, int selected) = 0;
    virtual void SetLanguageItems(const std::vector<std::string>& names, int selected) = 0;
    // The properties page of the template; nullptr empties it.
    virtual void ShowProperties(const TTemplate* shown) = 0;
    // The variable editor: rows for the dialog's variables, and their values back into them.
    virtual void BuildVariableControls() = 0;
    virtual void ReadVariableValues() = 0;
    virtual void ShowPage(Page page) = 0;
    // The log page: a line of its own, or text on at the end.
    virtual void AppendLogLine(const std::string& text) = 0;
    virtual void ClearLog() = 0;
    // The enabled states changed (read them from the dialog).
    virtual void StateChanged() = 0;
    // Closes the window once the event in progress has returned.
    virtual void CloseLater() = 0;
};

}  // namespace zentaro
