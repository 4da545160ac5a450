#pragma once

#include "shell/logic/config/LanguageList.h"

namespace zentaro {

// The languages of the system with their three-letter codes, sorted by name: the language list of
// the settings dialog and of the template dialogs.
class TLanguages {
public:
    static TLanguages Create() { return TLanguages(false); }
    // With "Language independent" (code "---") first.
    static TLanguages CreateWithIndependent() { return TLanguages(true); }

    const std::vector<std::string>& Names() const { return list_.Names(); }
    const std::vector<std::string>& Codes() const { return list_.Codes(); }
    const LanguageList& List() const { return list_; }

private:
    explicit TLanguages(bool withIndependent);

    LanguageList list_;
};

}  // namespace zentaro
