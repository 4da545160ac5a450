#pragma once

#include <QString>

#include "shell/forms/TForm_predek.h"

class QPlainTextEdit;
class QSplitter;

namespace zentaro {

class SettingsHive;

// One property of a compared pair in full: the old value above, the new value below, both
// read-only without word wrap, in a splitter whose upper height comes back next time. Escape
// closes it.
class Tf_ProjCompareDetail : public TForm_predek {
    Q_OBJECT

public:
    Tf_ProjCompareDetail(const GlobalSettings& settings, SettingsHive& user, const QString& caption,
                         const QString& oldText, const QString& newText, QWidget* owner = nullptr);

    QPlainTextEdit* OldView() const { return old_; }
    QPlainTextEdit* NewView() const { return new_; }
    QSplitter* Splitter() const { return splitter_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    SettingsHive& user_;
    QPlainTextEdit* old_;
    QPlainTextEdit* new_;
    QSplitter* splitter_;
};

}  // namespace zentaro
