/*
 * Keeps one form's layout values in a settings store, reading and writing them under the key that
 * the constructor builds once from the section name.
 */
#include "shell/logic/forms/FormStorage.h"

#include "model/common/Text.h"
#include "project/files/TextFile.h"
#include "project/settings/SettingsHive.h"

namespace zentaro {

// The store is held by reference, so it must outlive this object.
FormStorage::FormStorage(SettingsHive& store, std::string_view section) : store_(store), key_(KeyOf(section)) {}

std::string FormStorage::KeyOf(std::string_view section) {
    return "software\\kelvora\\zentaro2\\desktop\\forms\\" + std::string(section);
}

std::optional<std::string> FormStorage::Read(std::string_view name) const {
    return store_.Read(key_, name);
}

int32_t FormStorage::ReadInteger(std::string_view name, int32_t defaultValue) const {
    int32_t value = defaultValue;
    const std::optional<std::string> text = Read(name);
    if (text && TryStrToInt(*text, value)) {
        return value;
    }
    // Not value: a failed parse may have changed it.
    return defaultValue;
}

bool FormStorage::Write(const Values& values) {
    try {
        store_.Update([&](SettingsHive& hive) {
            for (const auto& [name, text] : values) {
                hive.Write(key_, name, text);
            }
        });
        return true;
    } catch (const EFileError&) {
        // Other exceptions pass on to the caller.
        return false;
    }
}

}  // namespace zentaro
