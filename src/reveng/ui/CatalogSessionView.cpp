/*
 * Mirrors a session's tables into tick boxes and passes the user's ticks back. Attach must run
 * before Session, Show and Detach, which use the pointers it stores; the session must live until
 * Detach has cleared the two hooks.
 */
#include "reveng/ui/CatalogSessionView.h"

#include <QCoreApplication>
#include <QListWidget>

#include "diagram/qt/QtConversions.h"
#include "reveng/common/CatalogSession.h"
#include "reveng/ui/CatalogWidgets.h"

namespace zentaro {

CatalogSessionView::CatalogSessionView(QListWidget& list, bool remakeChangedTables)
    : list_(list), remakeChangedTables_(remakeChangedTables) {
    // Filling the list emits itemChanged too; filling_ keeps those changes from being written back
    // to the session.
    QObject::connect(&list, &QListWidget::itemChanged, &list, [this](QListWidgetItem* item) {
        if (!filling_) {
            tables_.setTicked(list_.row(item), item->checkState() == Qt::Checked);
        }
    });
}

void CatalogSessionView::Attach(CatalogSession& session, std::function<void()>& processEvents, Tables tables,
                                std::function<void()> onChanged) {
    session_ = &session;
    processEvents_ = &processEvents;
    tables_ = std::move(tables);
    session.OnChanged = std::move(onChanged);
    // Repaints go on during work while clicks and keys wait, so no button starts a second action
    // meanwhile.
    processEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
}

void CatalogSessionView::Detach() {
    session_->OnChanged = {};
    *processEvents_ = {};
}

void CatalogSessionView::Show(QPlainTextEdit& log) {
    filling_ = true;
    const int count = tables_.count();
    // If tables A, B become A, C, the count 2 still matches but row 1 differs; clearing the list
    // then makes ShowCatalogTables rebuild it.
    bool same = !remakeChangedTables_ || list_.count() == count;
    for (int i = 0; remakeChangedTables_ && same && i < list_.count(); ++i) {
        same = FromQString(list_.item(i)->text()) == tables_.text(i);
    }
    if (!same) {
        list_.clear();
    }
    ShowCatalogTables(list_, count, tables_.text, tables_.ticked);
    filling_ = false;
    ShowCatalogLog(log, session_->LogLines());
}

}  // namespace zentaro
