#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zentaro {

// The key of the program's configuration; every setting lives under it or a sub-key.
inline constexpr const char* kConfigKey = "software\\kelvora\\zentaro2\\config";

// kConfigKey + "\" + subKey.
std::string ConfigSubKey(std::string_view subKey);

// One settings store kept like a registry hive in an INI file: each key path ("software\...\desktop")
// is a section, each value a "name=text" line. Key paths and value names compare without regard to
// ASCII case (key paths are written lower-case, value names as first written); values are text.
//
//     [software\kelvora\zentaro2\config\desktop]
//     zoom=100
//     XmlHeader=<?xml version="1.0"?>
//
// A backslash, CR and LF in a value (and "=", "[" and ";" in a name) are written as escapes; a value
// with blanks at either end is written in double quotes. Reading is lenient, so a hand-edited file
// works: blanks around names and values, comment lines (";", "#") and lines that are no value are
// skipped.
class SettingsHive {
public:
    explicit SettingsHive(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& File() const { return file_; }

    // Replaces the content by the file's. A missing file gives an empty hive; a file that exists but
    // cannot be read also gives an empty hive and answers false.
    bool Load();
    // Writes the whole content, replacing the file in one step; EFileError on failure.
    void Save() const;
    // Reloads the file, applies change and saves; on failure the file and the content stay as the
    // file was and EFileError passes on. A file that exists but cannot be read is never written.
    void Update(const std::function<void(SettingsHive&)>& change);

    // The key holds a value or was created, or one of its sub-keys does.
    bool KeyExists(std::string_view key) const;
    void CreateKey(std::string_view key);
    std::optional<std::string> Read(std::string_view key, std::string_view name) const;
    // Replaces the value's text, keeping the stored spelling of its name; appends a new value.
    void Write(std::string_view key, std::string_view name, std::string_view text);
    // The key's value names in their stored order.
    std::vector<std::string> ValueNames(std::string_view key) const;
    // The names of the key's direct sub-keys (lower case, as stored), each once, in stored order.
    std::vector<std::string> SubKeyNames(std::string_view key) const;
    bool DeleteValue(std::string_view key, std::string_view name);
    // The key with its values and every sub-key.
    void DeleteKey(std::string_view key);
    bool IsEmpty() const { return keys_.empty(); }

    // The text the file holds for this content.
    std::string ToText() const;
    void FromText(std::string_view text);

private:
    struct Value {
        std::string name;
        std::string text;
    };
    struct Key {
        std::string path;  // normalised
        std::vector<Value> values;
    };

    const Key* FindKey(std::string_view key) const;
    Key& EnsureKey(std::string_view key);

    std::filesystem::path file_;
    std::vector<Key> keys_;  // in file order
};

// A key path trimmed, without leading, trailing or doubled backslashes, in lower case.
std::string NormalizeKeyPath(std::string_view key);

}  // namespace zentaro
