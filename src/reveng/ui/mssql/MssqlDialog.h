#pragma once

#include <functional>
#include <optional>
#include <string>

#include "reveng/engines/mssql/MssqlFrontEnd.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QWidget;

namespace zentaro {

class TGlobal;

// The SQL Server reverse engineering through one reader: the server field, the version, the
// login, the owners and tables, the settings, the log and Run. The native window takes a server
// name, the ODBC window a data source, the ADO window a connection string. Its decisions are
// MssqlFrontEnd's.
class MssqlDialog : public TForm_predek {
    Q_OBJECT

public:
    MssqlDialog(mssql::ReaderKind kind, TGlobal& program, SchemaRunHost& host, mssql::MssqlConnector connector,
                QWidget* owner = nullptr);
    ~MssqlDialog() override;

    mssql::MssqlFrontEnd& FrontEnd() { return frontEnd_; }
    // The form-storage section.
    const char* Section() const;
    // The data-source dialog of the configuration and setup buttons: the chosen name, if any.
    std::function<std::optional<std::string>()> ChooseDataSource;

    void Login();
    void Logout();
    void Run();
    // The configuration (ODBC) or setup (ADO) button.
    void ConfigureSource();

protected:
    void done(int result) override;

private:
    void Refresh();
    void FillTables();
    void FillOwners();
    void FillDataSources();
    void Restore();
    void Store();
    std::string ServerText() const;
    mssql::MssqlOptions Options() const;
    const char* ServerKey() const;

    mssql::ReaderKind kind_;
    TGlobal& program_;
    mssql::MssqlFrontEnd frontEnd_;
    bool filling_ = false;

    QWidget* Panel3;
    QSplitter* splitter_;
    QLineEdit* e_AliasName = nullptr;
    QComboBox* ch_aliasname = nullptr;
    QToolButton* sb_config = nullptr;  // sb_OdbcConfig or sb_setup
    QComboBox* cb_VerzeMSSQL;
    QComboBox* cb_verzeOdbc = nullptr;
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
    QComboBox* cb_users;
    QCheckBox* ch_triggry;
    QCheckBox* ch_procedures;
    QCheckBox* ch_indexy;
    QCheckBox* ch_views;
    QCheckBox* ch_permiss;
    QCheckBox* ch_zavrit;
    QPlainTextEdit* Memo1;
};

}  // namespace zentaro
