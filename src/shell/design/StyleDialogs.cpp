#include "shell/design/StyleDialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>

#include "shell/common/UiConversions.h"

namespace zentaro {

std::optional<uint32_t> StyleDialogs::ChooseColor(uint32_t initial, CustomColorSet& customColors) {
    for (size_t i = 0; i < customColors.size(); ++i) {
        QColorDialog::setCustomColor(static_cast<int>(i), ToQColor(customColors[i]));
    }
    QColorDialog dialog(ToQColor(initial), owner_);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    for (size_t i = 0; i < customColors.size(); ++i) {
        customColors[i] = FromQColor(QColorDialog::customColor(static_cast<int>(i)));
    }
    return FromQColor(dialog.selectedColor());
}

std::optional<Font> StyleDialogs::ChooseFont(const Font& initial, const std::function<void(const Font&)>& apply) {
    QFontDialog dialog(ToUiFont(initial), owner_);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setOption(QFontDialog::ScalableFonts);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* applyButton = buttons->addButton("Apply", QDialogButtonBox::ApplyRole);
        QObject::connect(applyButton, &QPushButton::clicked, &dialog,
                         [&] { apply(FromUiFont(dialog.currentFont(), initial.charset)); });
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return FromUiFont(dialog.selectedFont(), initial.charset);
}

}  // namespace zentaro
