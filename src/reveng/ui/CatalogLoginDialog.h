#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reveng/ui/CatalogSessionView.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QWidget;

namespace zentaro {

class TGlobal;

// A check box of the settings page: its stored name, its caption and its first state.
struct CatalogOption {
    const char* name;
    const char* caption;
    bool on;
};

// What a window of this frame chooses of its controls.
struct CatalogFrame {
    const char* typeName;                  // the type or version list of the login panel
    const char* selectCaption = "S";       // the caption of "Select all"
    bool ownerList = false;                // an owners list beside the tick buttons, above the tables
    std::vector<CatalogOption> options;    // the settings page, in order
    CatalogOption closeBox;                // "Close when … finished"
    std::vector<const char*> storedBoxes;  // the check boxes in the order the form stores them
    int32_t panelHeight;                   // the login panel's height when none is stored
};

// The frame of the reverse-engineering windows that log in to one server: the login panel with
// its buttons, the table list with its tick buttons, the settings page, the log, and the form's
// stored fields. It creates its controls in the order the user tabs through them; the window
// adds its own between. The decisions are the front end's that the window attaches.
class CatalogLoginDialog : public TForm_predek {
    Q_OBJECT

public:
    ~CatalogLoginDialog() override;

    // The form-storage section.
    virtual const char* Section() const = 0;

    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual void Run() = 0;

protected:
    CatalogLoginDialog(TGlobal& program, const CatalogFrame& frame, QWidget* owner);

    // The server field, a line or an editable list, named as the form stores it.
    QWidget* MakeServerField(bool list, const char* name);
    // Adds the user and password rows to the login rows and lays out the window: the tick
    // buttons right of the tables or above them (with the owners), the close box under the
    // options or beside them.
    void Arrange(QFormLayout* login, const char* settingsCaption, bool closeBesideOptions, int width, int height);
    // Shows the session of the front end from now on; ProcessEvents keeps the window painted.
    template <class FrontEnd>
    void Attach(FrontEnd& frontEnd, std::function<std::string(int)> text) {
        view_.Attach(frontEnd, std::move(text), [this] { Refresh(); });
        ticks_ = {[&frontEnd] { frontEnd.TickAll(); }, [&frontEnd] { frontEnd.UntickAll(); },
                  [&frontEnd] { frontEnd.InvertTicks(); }};
    }
    // Leaves the front end without the window; for the window's destructor.
    void Detach();
    // Restores the stored fields, shows the state and centres the window.
    void Open();

    void Refresh();
    // Enables the table list for the state and shows what the window adds.
    virtual void ShowState(bool loggedOut, bool loggedIn) = 0;
    // A refused login's message, with the help page of its cause.
    void ShowLoginError(const std::optional<std::string>& error, int32_t helpContext);
    // The end of Run: the error shown, or the window closed when the user asked for it.
    void Finished(const std::optional<std::string>& error);

    std::string ServerText() const;
    // The server text as the form stores it.
    virtual std::string StoredServerText() const;
    // The front end's options as the settings page ticks them: one field a box, in its order.
    template <class Options, size_t N>
    Options TickedOptions(bool Options::*const (&fields)[N]) const {
        Options options;
        for (size_t i = 0; i < N; ++i) {
            options.*fields[i] = OptionTicked(i);
        }
        return options;
    }
    bool OptionTicked(size_t index) const;
    virtual void Restore();
    virtual void Store();
    void done(int result) override;

    TGlobal& program_;
    QWidget* Panel3;
    QSplitter* splitter_;
    QComboBox* typeBox_;
    QLineEdit* e_username;
    QLineEdit* e_password;
    QPushButton* b_login;
    QPushButton* b_logout;
    QPushButton* b_Run;
    QPushButton* b_help;
    QListWidget* chl_entity;
    QToolButton* sb_select;
    QToolButton* sb_unselect;
    QToolButton* sb_invert;
    QComboBox* cb_users = nullptr;
    QLineEdit* serverLine_ = nullptr;
    QComboBox* serverCombo_ = nullptr;
    // Controls of the window's own that take input only while logged out.
    std::vector<QWidget*> moreLoginControls_;

private:
    // What the tick buttons do: select all, deselect all, invert.
    struct Ticks {
        std::function<void()> all;
        std::function<void()> none;
        std::function<void()> invert;
    };

    QCheckBox* Box(const char* name) const;

    std::vector<QCheckBox*> options_;
    QCheckBox* closeBox_ = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    std::vector<const char*> storedBoxes_;
    int32_t panelHeight_;
    CatalogSessionView view_;
    Ticks ticks_;
};

}  // namespace zentaro
