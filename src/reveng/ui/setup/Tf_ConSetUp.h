#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/common/Text.h"
#include "reveng/wizard/ConnectionTypes.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace zentaro {

struct GlobalSettings;
class UiPrompt;

namespace access {
class LibraryLoader;
}

namespace reveng {

// What a setup dialog learns of the wizard before each showing.
struct SetUpContext {
    int32_t databaseId = 0;
    std::string user;
    std::string password;
};

// The common frame of the connection setup dialogs: the form's own controls above OK, Cancel and
// Apply. It edits the wizard's working parameter list: Apply (and OK with changes pending) writes
// the controls into it; Cancel keeps what was applied.
class Tf_ConSetUp : public TForm_predek {
    Q_OBJECT

public:
    Tf_ConSetUp(const GlobalSettings& settings, StringList& params, const QString& caption);

    // Called before each showing.
    virtual void PrepareSetUp(const SetUpContext& wizard);
    // The controls from a list, and into one.
    virtual void LoadParams(const StringList& params);
    virtual void SaveParams(StringList& params) const;

    QPushButton* ApplyButton() const { return apply_; }
    void Apply();

protected:
    // Where a form puts its controls.
    QVBoxLayout& Body() const { return *body_; }
    // A row of the form's field grid (made on first use); every change of the control counts.
    QLineEdit* AddEdit(const char* name, const char* caption);
    QComboBox* AddCombo(const char* name, const char* caption, bool editable);
    QCheckBox* AddCheck(const char* name, const char* caption);
    // An edit with a browse button; a file chosen by `choose` (given the current text) replaces the text.
    QLineEdit* AddBrowseEdit(const char* name, const char* caption,
                             std::function<QString(const QString& current)> choose);
    QFormLayout& Fields();
    // A change of a control: Apply becomes usable. Changes while the form fills itself do not count.
    void Changed();
    bool Filling() const { return filling_; }
    // Suspends Changed while the form fills its controls from a list.
    struct FillScope {
        explicit FillScope(Tf_ConSetUp& form) : form_(form), was_(form.filling_) { form.filling_ = true; }
        ~FillScope() { form_.filling_ = was_; }
        Tf_ConSetUp& form_;
        bool was_;
    };

private:
    StringList& params_;
    QVBoxLayout* body_;
    QFormLayout* fields_ = nullptr;
    QPushButton* apply_;
    bool filling_ = false;
};

// What the setup dialogs need of the program.
struct SetUpServices {
    const GlobalSettings& settings;
    UiPrompt& prompt;
    access::LibraryLoader& loader;
    // The data-source dialog, modal over the owner: the data source chosen there, if any; none:
    // the ODBC and ADO forms cannot open it.
    std::function<std::optional<std::string>(QWidget* owner)> manageDataSources;
};

// The setup dialog of a kind, editing the list; none for SetUpForm::None.
std::unique_ptr<Tf_ConSetUp> CreateSetUpForm(SetUpForm kind, const SetUpServices& services, StringList& params);

}  // namespace reveng
}  // namespace zentaro
