#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zentaro {

class SettingsHive;

// The stored layout of one form (placement, splitter, page, font): the values of the key
// "software\kelvora\zentaro2\desktop\forms\<section>" in the user's settings store.
class FormStorage {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    FormStorage(SettingsHive& store, std::string_view section);

    static std::string KeyOf(std::string_view section);
    const std::string& Key() const { return key_; }

    std::optional<std::string> Read(std::string_view name) const;
    // The default when the value is missing or no integer.
    int32_t ReadInteger(std::string_view name, int32_t defaultValue) const;
    // Writes the values into the file at once. A file that cannot be written keeps its content
    // and the answer is false; a lost layout is not worth a message.
    bool Write(const Values& values);

private:
    SettingsHive& store_;
    std::string key_;
};

}  // namespace zentaro
