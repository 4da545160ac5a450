/*
 * Builds the parts that object editors share: a scrollable page of user fields, a memo page, and
 * the layout that puts the pages above an empty button box. Qt parents own the widgets, while the
 * user fields' object is handed to the caller.
 */
#include "editors/common/EditorPages.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editors/common/CtrlDoubleClick.h"
#include "shell/userfields/TUVEdit.h"

namespace zentaro {

std::unique_ptr<TUVEdit> AddUserFieldsPage(TGlobal& program, QTabWidget& pages, const char* title, UserEditLevel kind,
                                           const TProjekt& project, std::function<TListVars&()> vars) {
    auto* box = new QScrollArea(&pages);
    box->setObjectName("UVBox");
    box->setWidgetResizable(true);
    pages.addTab(box, title);
    auto fields = std::make_unique<TUVEdit>(*box, static_cast<uint8_t>(kind), project);
    // The action holds a plain pointer to the fields, so the caller must keep the returned object
    // while the box can still be double-clicked. vars is asked at each double click, not once
    // here.
    OnCtrlDoubleClick(*box, [&program, box, edit = fields.get(), vars = std::move(vars)] {
        edit->EditAsText(program, box->window(), vars());
    });
    return fields;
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
