#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// One language of the system: its display name, its three-letter code and the locale's
// identifier (kept with the name).
struct LanguageEntry {
    std::string name;
    std::string code;
    int32_t id = 0;
};

// The list of languages of the settings dialog and the template dialogs: sorted by name without
// regard to case, each name once; with the "Language independent" entry (code "---", id 1)
// first when asked for.
class LanguageList {
public:
    LanguageList(std::vector<LanguageEntry> systemLanguages, bool withIndependent);

    const std::vector<std::string>& Names() const { return names_; }
    const std::vector<std::string>& Codes() const { return codes_; }
    const std::vector<int32_t>& Ids() const { return ids_; }
    // The entry whose code equals the code without regard to case; -1 for none.
    int IndexOfCode(std::string_view code) const;

private:
    std::vector<std::string> names_;
    std::vector<std::string> codes_;
    std::vector<int32_t> ids_;
};

// The three-letter code of a language and territory, as the templates' language versions name
// them ("ENU" English, United States; "CSY" Czech; "DEU" German, Germany). ISO 639-1 language
// and ISO 3166 territory codes in, upper case out; a pair the table lacks takes the language's two
// letters and the territory's first, or has no code (empty) when that is a code of the table.
std::string LanguageCode(std::string_view language, std::string_view territory);

}  // namespace zentaro
