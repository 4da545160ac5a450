/*
 * Parses INI text once into a flat list of entries, each carrying its section name, and answers
 * every lookup by scanning that list from the start. File order therefore decides which duplicate
 * wins, and a section that appears twice in the file reads as one.
 */
#include "project/settings/IniFile.h"

#include <system_error>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "project/files/TextFile.h"

namespace zentaro {

IniFile IniFile::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code form returns false instead of throwing, so a path that cannot be examined
    // also gives an empty file.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return {};
    }
    try {
        return FromText(ReadTextFile(file));
    } catch (const EFileError&) {
        return {};
    }
}

IniFile IniFile::FromText(std::string_view text) {
    IniFile ini;
    std::string section;
    bool inSection = false;
    for (const std::string& raw : SplitLines(text)) {
        const std::string line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // Without a closing bracket the rest of the line is the name, so "[Main" opens the
            // section "Main".
            section = TrimBlanks(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            inSection = true;
            continue;
        }
        const size_t separator = line.find('=');
        // Lines above the first section header are dropped, as are lines without "=".
        if (!inSection || separator == std::string::npos) {
            continue;
        }
        std::string key = TrimBlanks(line.substr(0, separator));
        // Only the first "=" separates, so "a=b=c" gives the key "a" and the value "b=c".
        std::string value = TrimBlanks(line.substr(separator + 1));
        // The quotes may be single or double but must match. The size check keeps a lone quote
        // from counting as both ends, and blanks inside the quotes survive because trimming came
        // first.
        if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'')) {
            value = value.substr(1, value.size() - 2);
        }
        if (!key.empty()) {
            ini.entries_.push_back(Entry{section, std::move(key), std::move(value)});
        }
    }
    return ini;
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
    for (const Entry& e : entries_) {
        if (cp1250::SameTextAscii(e.section, section) && cp1250::SameTextAscii(e.key, key)) {
            return e.value;
        }
    }
    return std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    return Read(section, key).value_or(std::string(defaultValue));
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const {
    int32_t value = 0;
    const std::optional<std::string> text = Read(section, key);
    return text && TryStrToInt(*text, value) ? value : defaultValue;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    int32_t value = 0;
    const std::optional<std::string> text = Read(section, key);
    return text && TryStrToInt(*text, value) ? value != 0 : defaultValue;
}

std::vector<std::string> IniFile::SectionKeys(std::string_view section) const {
    std::vector<std::string> keys;
    for (const Entry& e : entries_) {
        if (!cp1250::SameTextAscii(e.section, section)) {
            continue;
        }
        bool known = false;
        for (const std::string& k : keys) {
            // Keys that differ only in ASCII case count as one, and the first spelling is
            // returned.
            known = known || cp1250::SameTextAscii(k, e.key);
        }
        if (!known) {
            keys.push_back(e.key);
        }
    }
    return keys;
}

}  // namespace zentaro
