/*
 * Shows two texts one above the other in a vertical splitter and keeps the upper part's height in
 * the user's settings. The height is written when the dialog finishes and applied when it is
 * shown.
 */
#include "versions/ui/Tf_ProjCompareDetail.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>
#include <optional>

#include "shell/forms/FormPlacement.h"

namespace zentaro {

namespace {

constexpr const char* kDetailSection = "ProjCompareDetail";
constexpr const char* kUpperHeight = "UpperHeight";

QPlainTextEdit* ReadOnlyView(const QString& text, QWidget* parent) {
    auto* view = new QPlainTextEdit(text, parent);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    return view;
}

}  // namespace

Tf_ProjCompareDetail::Tf_ProjCompareDetail(const GlobalSettings& settings, SettingsHive& user, const QString& caption,
                                           const QString& oldText, const QString& newText, QWidget* owner)
    : TForm_predek(settings, owner), user_(user) {
    setWindowTitle(caption);
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setChildrenCollapsible(false);
    old_ = ReadOnlyView(oldText, splitter_);
    new_ = ReadOnlyView(newText, splitter_);
    splitter_->addWidget(old_);
    splitter_->addWidget(new_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter_);
    resize(560, 400);
}

void Tf_ProjCompareDetail::showEvent(QShowEvent* event) {
    TForm_predek::showEvent(event);
    // The sizes are read after the base class has handled the show event, because the stored
    // height is checked against their sum.
    const int total = splitter_->sizes().value(0) + splitter_->sizes().value(1);
    // With a total of 390, a stored 150 gives 150 and 240; a stored 390 would leave the lower view
    // nothing and is ignored.
    if (const std::optional<int> upper = FormPlacement(user_, kDetailSection).ReadInteger(kUpperHeight);
        upper && *upper > 0 && *upper < total) {
        splitter_->setSizes({*upper, total - *upper});
    }
}

// Accepting and rejecting both end here, so the height is stored either way.
void Tf_ProjCompareDetail::done(int result) {
    FormPlacement(user_, kDetailSection).WriteInteger(kUpperHeight, splitter_->sizes().value(0));
    TForm_predek::done(result);
}

}  // namespace zentaro
