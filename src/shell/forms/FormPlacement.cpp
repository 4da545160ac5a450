#include "shell/forms/FormPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "shell/logic/forms/FormStorage.h"
#include "shell/logic/forms/WindowPlacement.h"

namespace zentaro {

namespace {

std::vector<Rect> AvailableScreens() {
    std::vector<Rect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        screens.push_back({area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    }
    return screens;
}

}  // namespace

// Client area for client area: a frame position restored as the client's would move the window by
// the window manager's title bar at each opening.
void FormPlacement::Restore(QWidget& window) const {
    const StoredPlacement stored{ReadInteger("Left"), ReadInteger("Top"), ReadInteger("Width"), ReadInteger("Height"),
                                 ReadInteger("Maximized").value_or(0) != 0};
    const PlacementChoice choice = ChoosePlacement(stored, window.width(), window.height(), AvailableScreens());
    const QSize size(choice.width.value_or(window.width()), choice.height.value_or(window.height()));
    if (choice.topLeft) {
        window.setGeometry(QRect(QPoint(choice.topLeft->x, choice.topLeft->y), size));
    } else if (choice.width) {
        window.resize(size);
    }
    if (choice.maximized) {
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    }
}

void FormPlacement::Save(const QWidget& window) const {
    const QRect normal = window.isMaximized() ? window.normalGeometry() : window.geometry();
    FormStorage(settings_, section_)
        .Write({{"Left", std::to_string(normal.x())},
                {"Top", std::to_string(normal.y())},
                {"Width", std::to_string(normal.width())},
                {"Height", std::to_string(normal.height())},
                {"Maximized", window.isMaximized() ? "1" : "0"}});
}

std::optional<std::string> FormPlacement::ReadString(const std::string& name) const {
    return FormStorage(settings_, section_).Read(name);
}

void FormPlacement::WriteString(const std::string& name, const std::string& value) const {
    FormStorage(settings_, section_).Write({{name, value}});
}

std::optional<int> FormPlacement::ReadInteger(const std::string& name) const {
    const FormStorage storage(settings_, section_);
    if (!storage.Read(name)) {
        return std::nullopt;
    }
    constexpr int32_t kMissing = INT32_MIN;
    const int32_t value = storage.ReadInteger(name, kMissing);
    return value == kMissing ? std::nullopt : std::optional<int>(value);
}

void FormPlacement::WriteInteger(const std::string& name, int value) const {
    FormStorage(settings_, section_).Write({{name, std::to_string(value)}});
}

std::optional<QFont> FormPlacement::ReadFont(const std::string& prefix) const {
    const FormStorage storage(settings_, section_);
    const std::optional<std::string> family = storage.Read(prefix + "Name");
    const int size = storage.ReadInteger(prefix + "Size", 0);
    if (!family || family->empty() || size <= 0) {
        return std::nullopt;
    }
    QFont font(QString::fromStdString(*family), size);
    font.setBold(storage.ReadInteger(prefix + "Bold", 0) != 0);
    font.setItalic(storage.ReadInteger(prefix + "Italic", 0) != 0);
    return font;
}

void FormPlacement::WriteFont(const std::string& prefix, const QFont& font) const {
    FormStorage(settings_, section_)
        .Write({{prefix + "Name", font.family().toStdString()},
                {prefix + "Size", std::to_string(font.pointSize())},
                {prefix + "Bold", font.bold() ? "1" : "0"},
                {prefix + "Italic", font.italic() ? "1" : "0"}});
}

}  // namespace zentaro
