/*
 * Builds the table of script languages once, in the constructor, and answers lookups from it by a
 * linear search.
 */
#include "project/settings/TListScriptLang.h"

#include "model/common/Text.h"
#include "project/settings/IniFile.h"

namespace zentaro {

TListScriptLang::TListScriptLang(std::filesystem::path iniFile) : iniFile_(std::move(iniFile)) {
    // The fixed languages go in first, and GetLanguageName takes the first match, so a file line
    // with key 1 or 2 is listed but cannot rename them.
    languages_.emplace_back("JScript", 1);
    languages_.emplace_back("VBScript", 2);
    const IniFile ini = IniFile::Load(iniFile_);
    for (const std::string& key : ini.SectionKeys("ScriptList")) {
        int32_t number = 0;
        // Only 0 and non-numbers are skipped; a negative key is kept.
        if (!TryStrToInt(key, number) || number == 0) {
            continue;
        }
        const std::string name = ini.ReadString("ScriptList", key, "");
        if (!IsBlank(name)) {
            languages_.emplace_back(name, number);
        }
    }
}

std::string TListScriptLang::GetLanguageName(int32_t number) const {
    for (const auto& [name, n] : languages_) {
        if (n == number) {
            return name;
        }
    }
    return {};
}

}  // namespace zentaro
