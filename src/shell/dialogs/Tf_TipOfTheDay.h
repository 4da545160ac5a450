#pragma once

#include <QPointer>

#include "project/files/DataFolders.h"
#include "shell/forms/TForm_predek.h"
#include "shell/logic/dialogs/TipOfTheDayLogic.h"

class QCheckBox;
class QPushButton;
class QTextBrowser;

namespace zentaro {

// The tip-of-the-day window: one tip page of the tips folders at a time, the day's tip first,
// framed by the pictures "ToD1.svg" to "ToD9.svg" of the same folders (a missing picture leaves
// its place empty). It is not
// modal, takes clicks while a modal window is open, and frees itself when closed; with "Don't display this dialog next
// time" checked the closing switches the setting "TipOfTheDay" off.
class Tf_TipOfTheDay : public TForm_predek {
    Q_OBJECT

public:
    // The pages of the "tips" folders of the data folders, which hold the frame's pictures too. Over
    // owner (the main window) it stays above the owner, below the dialogs opened after it.
    Tf_TipOfTheDay(TGlobal& program, const DataFolders& folders, QWidget* owner = nullptr);
    ~Tf_TipOfTheDay() override;

    const TipOfTheDayLogic& Tips() const { return tips_; }
    QTextBrowser& Browser() const { return *browser_; }
    QCheckBox& DontDisplayAgain() const { return *dontDisplay_; }

public slots:
    void NextTip();
    void PreviousTip();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Makes the window a transient of the open modal window, so that the modal window leaves it
    // usable; when that modal window hides, the window is on its own again (or follows the next).
    void FollowModalWindow();
    void ShowTip();
    // Taller, within the screen, until the shown tip needs no scrolling; never smaller.
    void FitTip();

    TGlobal& program_;
    TipOfTheDayLogic tips_;
    int day_ = 0;  // the day it opens on
    QTextBrowser* browser_;
    QCheckBox* dontDisplay_;
    QMetaObject::Connection modalHidden_;
};

// Shows the tip window, or brings the open one forward. Without tip pages nothing is shown and
// nothing reported. The pages come from the "tips" folders of the data folders, by default the
// program's.
void ShowTipOfTheDay(TGlobal& program, const DataFolders& folders, QWidget* owner = nullptr);
void ShowTipOfTheDay(TGlobal& program, QWidget* owner = nullptr);
// The open tip window; null while there is none.
Tf_TipOfTheDay* TipOfTheDayWindow();

}  // namespace zentaro
