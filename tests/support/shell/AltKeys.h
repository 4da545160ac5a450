#pragma once

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <map>
#include <string>
#include <vector>

namespace zentaro::testing {

// The Alt keys that two or more controls the user sees now answer, each with those controls' texts.
// A shared key only moves the focus between them: it never presses the button or opens the page.
inline std::vector<std::vector<std::string>> SharedAltKeys(QWidget& dialog) {
    std::map<int, std::vector<std::string>> keys;
    const auto note = [&keys](const QString& text) {
        if (const QKeySequence key = QKeySequence::mnemonic(text); !key.isEmpty()) {
            keys[key[0].toCombined()].push_back(text.toStdString());
        }
    };
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisible()) {
            note(button->text());
        }
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible() && label->buddy() != nullptr) {
            note(label->text());
        }
    }
    for (const QTabBar* bar : dialog.findChildren<QTabBar*>()) {
        for (int i = 0; bar->isVisible() && i < bar->count(); ++i) {
            note(bar->tabText(i));
        }
    }
    std::vector<std::vector<std::string>> shared;
    for (const auto& [key, owners] : keys) {
        if (owners.size() > 1) {
            shared.push_back(owners);
        }
    }
    return shared;
}

// The same on every page of the dialog's page control, each page's list under its tab text (a dialog
// without pages: its list under "").
inline std::map<std::string, std::vector<std::vector<std::string>>> SharedAltKeysOnEachPage(QWidget& dialog) {
    std::map<std::string, std::vector<std::vector<std::string>>> pages;
    auto* tabs = dialog.findChild<QTabWidget*>();
    if (tabs == nullptr) {
        if (auto shared = SharedAltKeys(dialog); !shared.empty()) {
            pages[""] = shared;
        }
        return pages;
    }
    const int shown = tabs->currentIndex();
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        if (auto shared = SharedAltKeys(dialog); !shared.empty()) {
            pages[tabs->tabText(page).toStdString()] = shared;
        }
    }
    tabs->setCurrentIndex(shown);
    return pages;
}

}  // namespace zentaro::testing
