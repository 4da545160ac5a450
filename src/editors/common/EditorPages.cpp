#include "editors/common/EditorPages.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zentaro {

QScrollArea* AddUserFieldsPage(QTabWidget& pages, const char* title) {
    auto* box = new QScrollArea(&pages);
    box->setObjectName("UVBox");
    box->setWidgetResizable(true);
    pages.addTab(box, title);
    return box;
}

QPlainTextEdit* AddMemoPage(QTabWidget& pages, const char* title, const char* name) {
    auto* memo = new QPlainTextEdit(&pages);
    memo->setObjectName(name);
    pages.addTab(memo, title);
    return memo;
}

QDialogButtonBox* LayOutEditor(QDialog& editor, QTabWidget& pages) {
    auto* buttons = new QDialogButtonBox(&editor);
    auto* layout = new QVBoxLayout(&editor);
    layout->addWidget(&pages);
    layout->addWidget(buttons);
    return buttons;
}

}  // namespace zentaro
