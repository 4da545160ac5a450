#pragma once

#include <QFont>
#include <QLabel>
#include <cstdint>

namespace zentaro {

class TGlobal;

// A colour of the settings dialog shown on a panel: as the panel's colour, or as the colour of
// its sample text. A click opens the colour dialog with the custom colours of the settings
// ("CustomColors"), which are saved at once when the dialog is confirmed.
class ColorPanel : public QLabel {
    Q_OBJECT

public:
    enum class Shows { Background, Text };

    ColorPanel(TGlobal& program, Shows shows, QWidget* parent = nullptr);

    uint32_t Color() const { return color_; }  // 0x00BBGGRR or a system colour
    void SetColor(uint32_t color);
    // The colour dialog; true when the user chose a colour.
    bool Choose();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    TGlobal& program_;
    Shows shows_;
    uint32_t color_ = 0;
};

// A font of the settings dialog shown as a sample in it; a click opens the font dialog.
class FontPanel : public QLabel {
    Q_OBJECT

public:
    // scalableOnly: the dialog offers scalable fonts only (the diagram font).
    explicit FontPanel(bool scalableOnly, QWidget* parent = nullptr);

    const QFont& PanelFont() const { return font_; }
    void SetPanelFont(const QFont& font);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool scalableOnly_;
    QFont font_;
};

}  // namespace zentaro
