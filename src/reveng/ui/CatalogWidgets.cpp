/*
 * Creates the catalogue windows' named boxes and buttons, and refreshes their log and table list
 * while keeping content that still fits.
 */
#include "reveng/ui/CatalogWidgets.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QToolButton>

#include "diagram/qt/QtConversions.h"

namespace zentaro {

void ShowCatalogLog(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
    QStringList shown;
    for (const std::string& line : lines) {
        shown << ToQString(line);
    }
    const QString text = shown.join('\n');
    // Setting the same text again would lose the user's selection and scroll position at each
    // refresh.
    if (memo.toPlainText() != text) {
        memo.setPlainText(text);
        memo.moveCursor(QTextCursor::End);
    }
}

void ShowCatalogTables(QListWidget& list, int count, const std::function<std::string(int)>& text,
                       const std::function<bool(int)>& ticked) {
    // Only the count is compared, so renamed tables keep their old text unless the caller clears
    // the list first, as CatalogSessionView::Show does.
    if (list.count() != count) {
        list.clear();
        for (int i = 0; i < count; ++i) {
            auto* item = new QListWidgetItem(ToQString(text(i)), &list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    }
    // Ticks are set on kept items too. A changed state emits itemChanged, which the caller must
    // tell apart from a user's click.
    for (int i = 0; i < count; ++i) {
        list.item(i)->setCheckState(ticked(i) ? Qt::Checked : Qt::Unchecked);
    }
}

QCheckBox* CatalogOptionBox(const char* name, const char* caption, bool on, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(on);
    return box;
}

QToolButton* CatalogTickButton(const char* name, const char* caption, const char* hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    return button;
}

}  // namespace zentaro
