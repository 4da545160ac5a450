#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "reveng/wizard/RevEngSession.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace zentaro {

class IVariableEditor;
class SchemaRunHost;
class TGlobal;
struct ScriptingContext;

namespace access {
class LibraryLoader;
}

namespace reveng {

class SecretStore;
class SessionPasswords;
class Tf_ConSetUp;
class WizardScriptHost;

// The universal reverse-engineering wizard: a stored connection, a template and its connection,
// the login, the table pick and the log around the four steps of the template's script. The
// decisions are RevEngSession's; the window shows and forwards.
class Tf_RevEng : public TForm_predek {
    Q_OBJECT

public:
    // passwords: the ones kept while the program runs (none: nothing is kept between openings). The
    // wizard opens on the script of the active model's database.
    Tf_RevEng(TGlobal& program, ScriptingContext& context, SchemaRunHost& runHost, access::LibraryLoader& loader,
              SecretStore& secrets, QWidget* owner = nullptr, SessionPasswords* passwords = nullptr);
    ~Tf_RevEng() override;

    RevEngSession& Session() { return *session_; }
    WizardScriptHost& Scripts() { return *scripts_; }
    Tf_ConSetUp* SetupDialog() const { return setup_.get(); }
    // The data-source dialog the ODBC and ADO setup dialogs open; none: they cannot.
    std::function<std::optional<std::string>(QWidget* owner)> manageDataSources;

    // The buttons' actions.
    void SaveAlias();
    // The setup form's values of the working parameters, as an alias keeps them.
    StringList SetupParams();
    void ShowSetup();
    void ConnectStep();
    void ExecuteStep();
    void DisconnectStep();

protected:
    void showEvent(QShowEvent* event) override;
    // Closing asks while a step runs; the window closes once the step has ended.
    void done(int result) override;

private:
    void BuildWindow();
    QWidget* BuildLeftPanel();
    QWidget* BuildTablesPage();
    void Refill();
    void FillAliases();
    void FillTemplates();
    void FillConnectionTypes();
    void FillTables();
    void FillProperties();
    void UpdateSetupForm();
    void UpdateControls();
    void SyncLog();
    void SessionChanged();
    void AfterStep();
    void TickTables(bool selectedOnly, int how);

    TGlobal& program_;
    ScriptingContext& context_;
    access::LibraryLoader& loader_;
    std::unique_ptr<WizardScriptHost> scripts_;
    std::unique_ptr<RevEngSession> session_;
    std::unique_ptr<Tf_ConSetUp> setup_;
    SetUpForm setupKind_ = SetUpForm::None;
    std::unique_ptr<IVariableEditor> settingsEditor_;
    bool filling_ = false;
    bool placed_ = false;
    bool closed_ = false;
    size_t shownLines_ = 0;
    QString lastShownLine_;
    int lastLineStart_ = 0;

    QComboBox* CbAlias;
    QPushButton* SbSaveAlias;
    QComboBox* CbTemplates;
    QComboBox* CbConType;
    QPushButton* SbSetup;
    QLineEdit* EdUser;
    QLineEdit* EdPassword;
    QCheckBox* CbSavePwd;
    QCheckBox* CbSaveXML;
    QPushButton* SbLogin;
    QPushButton* SbRun;
    QPushButton* SbLogout;
    QPushButton* SbHelp;
    QTabWidget* Pages;
    QScrollArea* SettingsArea;
    QCheckBox* CbClose;
    QComboBox* CbCatalog;
    QComboBox* CbSchema;
    QToolButton* SbSelect;
    QToolButton* SbUnselect;
    QToolButton* SbInvert;
    QListWidget* ClTables;
    std::array<QLabel*, 7> properties_{};
    QPlainTextEdit* MeLog;
};

}  // namespace reveng
}  // namespace zentaro
