#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// A read-only INI file of the classic form ("Config.ini", "ScriptList.ini"): "[section]" lines and
// "key=value" lines below them. Sections and keys compare without regard to ASCII case and keep
// their file order; where a key repeats, its first line wins. Blanks around keys and values are
// dropped, and so is one pair of double quotes around a value; comment lines start with ";".
class IniFile {
public:
    IniFile() = default;
    // A missing or unreadable file reads as empty.
    static IniFile Load(const std::filesystem::path& file);
    static IniFile FromText(std::string_view text);

    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // The default when the key is missing or its value is no decimal integer.
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    // True for an integer other than 0; the default when the value is no integer.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    // The keys of the section in file order, each once.
    std::vector<std::string> SectionKeys(std::string_view section) const;

private:
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    std::vector<Entry> entries_;
};

}  // namespace zentaro
