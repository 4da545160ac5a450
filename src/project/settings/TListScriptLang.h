#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zentaro {

// The script languages by number: "JScript" 1 and "VBScript" 2, then the section "ScriptList" of
// "ScriptList.ini" in file order (key: the number, value: the language's name). Keys that are no
// number or are 0, and blank values, are left out; repeats are kept, and the first line of a
// number answers for it.
class TListScriptLang {
public:
    // A missing file gives the two fixed languages.
    explicit TListScriptLang(std::filesystem::path iniFile);

    // The name of the first line with that number; empty when there is none.
    std::string GetLanguageName(int32_t number) const;

    const std::filesystem::path& IniFileName() const { return iniFile_; }
    int Count() const { return static_cast<int>(languages_.size()); }
    const std::pair<std::string, int32_t>& Language(int index) const { return languages_.at(index); }

private:
    std::filesystem::path iniFile_;
    std::vector<std::pair<std::string, int32_t>> languages_;
};

}  // namespace zentaro
