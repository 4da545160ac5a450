#pragma once

#include <QDialog>
#include <cstdint>

namespace zentaro {

struct GlobalSettings;

// The base of the program's windows and dialogs. Every form is a window of its own that its
// caller frees; the owner given is its parent, so that it stays above the window that opened it
// and a click on that window never hides it. The form takes the program-wide font ("GlobalFont") of
// the settings it is made with; the splash, made before the settings exist, keeps its own.
// Accepted and Changed are read by the caller after a modal form closed.
class TForm_predek : public QDialog {
    Q_OBJECT

public:
    explicit TForm_predek(const GlobalSettings& settings, QWidget* owner = nullptr);

    // The user closed the form with OK.
    virtual bool Accepted() const { return accepted_; }
    // The form committed changes to the model.
    virtual bool Changed() const { return changed_; }

    int32_t HelpContext() const { return helpContext_; }
    void SetHelpContext(int32_t context) { helpContext_ = context; }
    // Opens the help page of the form's context.
    void ShowHelp() const;
    void CenterOnScreen();

protected:
    struct OwnFont {};
    explicit TForm_predek(OwnFont);

    void SetAccepted(bool accepted) { accepted_ = accepted; }
    void SetChanged(bool changed) { changed_ = changed; }
    // A form closed with OK (QDialog::Accepted) counts as accepted.
    void done(int result) override;
    // F1 opens the form's help page, when it has one.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool accepted_ = false;
    bool changed_ = false;
    int32_t helpContext_ = 0;
};

}  // namespace zentaro
