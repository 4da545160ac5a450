#include "project/settings/SettingsHive.h"

#include <algorithm>
#include <system_error>

#include "model/common/Ascii.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "project/files/TextFile.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

std::string Escape(std::string_view text, std::string_view extra) {
    std::string out;
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (extra.find(c) != std::string_view::npos) {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

// Only the escapes the writer makes; any other backslash stays, as a hand-written path needs.
std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const char next = text[i + 1];
        switch (next) {
            case 'r':
                out += '\r';
                break;
            case 'n':
                out += '\n';
                break;
            case '\\':
            case '=':
            case '[':
            case ';':
            case '#':
                out += next;
                break;
            default:
                out += c;
                continue;
        }
        ++i;
    }
    return out;
}

constexpr std::string_view kNameEscapes = "=[;#";

std::string ValueLine(const std::string& name, const std::string& text) {
    std::string value = Escape(text, {});
    const bool edgeBlank = !value.empty() && (static_cast<unsigned char>(value.front()) <= ' ' ||
                                              static_cast<unsigned char>(value.back()) <= ' ');
    const bool looksQuoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (edgeBlank || looksQuoted) {
        value = '"' + value + '"';
    }
    return Escape(name, kNameEscapes) + "=" + value;
}

// The position of the first "=" that is no escape; npos when none.
size_t FindSeparator(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '=') {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string NormalizeKeyPath(std::string_view key) {
    std::string out;
    for (char c : TrimBlanks(key)) {
        if (c == '\\' && (out.empty() || out.back() == '\\')) {
            continue;
        }
        out += AsciiLower(c);
    }
    while (!out.empty() && out.back() == '\\') {
        out.pop_back();
    }
    return out;
}

std::string ConfigSubKey(std::string_view subKey) {
    return std::string(kConfigKey) + "\\" + std::string(subKey);
}

bool SettingsHive::Load() {
    keys_.clear();
    std::error_code ec;
    if (!fs::exists(file_, ec)) {
        return true;
    }
    try {
        FromText(ReadTextFile(file_));
        return true;
    } catch (const EFileError&) {
        keys_.clear();
        return false;
    }
}

void SettingsHive::Save() const {
    // The settings folder is the program's own: made on the first save.
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    SaveTextFileAtomically(file_, ToText());
}

void SettingsHive::Update(const std::function<void(SettingsHive&)>& change) {
    if (!Load()) {
        throw EFileError(Format("Unable to read file \"%s\"", file_.string().c_str()));
    }
    change(*this);
    try {
        Save();
    } catch (const EFileError&) {
        Load();
        throw;
    }
}

const SettingsHive::Key* SettingsHive::FindKey(std::string_view key) const {
    const std::string path = NormalizeKeyPath(key);
    for (const Key& k : keys_) {
        if (k.path == path) {
            return &k;
        }
    }
    return nullptr;
}

SettingsHive::Key& SettingsHive::EnsureKey(std::string_view key) {
    if (const Key* found = FindKey(key)) {
        return const_cast<Key&>(*found);
    }
    keys_.push_back(Key{NormalizeKeyPath(key), {}});
    return keys_.back();
}

bool SettingsHive::KeyExists(std::string_view key) const {
    const std::string path = NormalizeKeyPath(key);
    for (const Key& k : keys_) {
        if (k.path == path ||
            (k.path.size() > path.size() && k.path.compare(0, path.size(), path) == 0 && k.path[path.size()] == '\\')) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> SettingsHive::SubKeyNames(std::string_view key) const {
    const std::string prefix = NormalizeKeyPath(key) + "\\";
    std::vector<std::string> names;
    for (const Key& k : keys_) {
        if (k.path.size() <= prefix.size() || k.path.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        std::string name = k.path.substr(prefix.size());
        name = name.substr(0, name.find('\\'));
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

void SettingsHive::CreateKey(std::string_view key) {
    EnsureKey(key);
}

std::optional<std::string> SettingsHive::Read(std::string_view key, std::string_view name) const {
    if (const Key* k = FindKey(key)) {
        for (const Value& v : k->values) {
            if (cp1250::SameTextAscii(v.name, name)) {
                return v.text;
            }
        }
    }
    return std::nullopt;
}

void SettingsHive::Write(std::string_view key, std::string_view name, std::string_view text) {
    Key& k = EnsureKey(key);
    for (Value& v : k.values) {
        if (cp1250::SameTextAscii(v.name, name)) {
            v.text = std::string(text);
            return;
        }
    }
    k.values.push_back(Value{std::string(name), std::string(text)});
}

std::vector<std::string> SettingsHive::ValueNames(std::string_view key) const {
    std::vector<std::string> names;
    if (const Key* k = FindKey(key)) {
        for (const Value& v : k->values) {
            names.push_back(v.name);
        }
    }
    return names;
}

bool SettingsHive::DeleteValue(std::string_view key, std::string_view name) {
    const Key* found = FindKey(key);
    if (found == nullptr) {
        return false;
    }
    auto& values = const_cast<Key*>(found)->values;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (cp1250::SameTextAscii(it->name, name)) {
            values.erase(it);
            return true;
        }
    }
    return false;
}

void SettingsHive::DeleteKey(std::string_view key) {
    const std::string path = NormalizeKeyPath(key);
    std::erase_if(keys_, [&path](const Key& k) {
        return k.path == path || (k.path.size() > path.size() && k.path.compare(0, path.size(), path) == 0 &&
                                  k.path[path.size()] == '\\');
    });
}

std::string SettingsHive::ToText() const {
    std::string text;
    for (const Key& k : keys_) {
        if (!text.empty()) {
            text += '\n';
        }
        text += "[" + k.path + "]\n";
        for (const Value& v : k.values) {
            text += ValueLine(v.name, v.text) + "\n";
        }
    }
    return text;
}

void SettingsHive::FromText(std::string_view text) {
    keys_.clear();
    Key* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string line = TrimBlanks(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            current = &EnsureKey(std::string_view(line).substr(1, line.size() - 2));
            continue;
        }
        const size_t separator = FindSeparator(line);
        if (current == nullptr || separator == std::string::npos) {
            continue;
        }
        const std::string name = Unescape(TrimBlanks(std::string_view(line).substr(0, separator)));
        std::string value = TrimBlanks(std::string_view(line).substr(separator + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (name.empty()) {
            continue;
        }
        // The first line of a name wins, as in any INI reader of the program.
        bool known = false;
        for (const Value& v : current->values) {
            known = known || cp1250::SameTextAscii(v.name, name);
        }
        if (!known) {
            current->values.push_back(Value{name, Unescape(value)});
        }
    }
}

}  // namespace zentaro
