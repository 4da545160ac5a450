#pragma once

#include <functional>
#include <optional>
#include <string>

#include "reveng/engines/mssql/MssqlFrontEnd.h"
#include "reveng/ui/CatalogLoginDialog.h"

class QComboBox;
class QToolButton;
class QWidget;

namespace zentaro {

class TGlobal;

// The SQL Server reverse engineering through one reader: the server field, the version, the
// login, the owners and tables, the settings, the log and Run. The native window takes a server
// name, the ODBC window a data source, the ADO window a connection string. Its decisions are
// MssqlFrontEnd's.
class MssqlDialog : public CatalogLoginDialog {
    Q_OBJECT

public:
    MssqlDialog(mssql::ReaderKind kind, TGlobal& program, SchemaRunHost& host, mssql::MssqlConnector connector,
                QWidget* owner = nullptr);
    ~MssqlDialog() override;

    mssql::MssqlFrontEnd& FrontEnd() { return frontEnd_; }
    const char* Section() const override;
    // The data-source dialog of the configuration and setup buttons: the chosen name, if any.
    std::function<std::optional<std::string>()> ChooseDataSource;

    void Login() override;
    void Logout() override;
    void Run() override;
    // The configuration (ODBC) or setup (ADO) button.
    void ConfigureSource();

private:
    void ShowState(bool loggedOut, bool loggedIn) override;
    void FillOwners();
    void FillDataSources();
    std::string StoredServerText() const override;
    void Restore() override;
    void Store() override;
    mssql::MssqlOptions Options() const;

    mssql::ReaderKind kind_;
    mssql::MssqlFrontEnd frontEnd_;
    QToolButton* sb_config = nullptr;  // sb_OdbcConfig or sb_setup
    QComboBox* cb_verzeOdbc = nullptr;
};

}  // namespace zentaro
