#pragma once

#include <QFont>
#include <optional>
#include <string>

class QWidget;

namespace zentaro {

class SettingsHive;

// A form's stored layout in the user's settings ("desktop\forms\<section>"): position, size and
// state, and what else the form keeps there.
class FormPlacement {
public:
    FormPlacement(SettingsHive& settings, std::string section) : settings_(settings), section_(std::move(section)) {}

    // Puts the window where it was; a window never stored keeps its place.
    void Restore(QWidget& window) const;
    void Save(const QWidget& window) const;

    std::optional<std::string> ReadString(const std::string& name) const;
    void WriteString(const std::string& name, const std::string& value) const;
    std::optional<int> ReadInteger(const std::string& name) const;
    void WriteInteger(const std::string& name, int value) const;
    std::optional<QFont> ReadFont(const std::string& prefix) const;
    void WriteFont(const std::string& prefix, const QFont& font) const;

private:
    SettingsHive& settings_;
    std::string section_;
};

}  // namespace zentaro
