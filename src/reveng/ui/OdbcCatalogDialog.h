#pragma once

#include <functional>
#include <optional>
#include <string>

#include "reveng/engines/odbccatalog/OdbcCatalogFrontEnd.h"
#include "reveng/ui/CatalogSessionView.h"
#include "shell/forms/TForm_predek.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zentaro {

class TGlobal;

// Reverse engineering of any data source through its catalogue functions: the connection, the
// table list, the log and Run. Its decisions are OdbcCatalogFrontEnd's.
class OdbcCatalogDialog : public TForm_predek {
    Q_OBJECT

public:
    OdbcCatalogDialog(TGlobal& program, access::LibraryLoader& loader, SchemaRunHost& host, QWidget* owner = nullptr);
    ~OdbcCatalogDialog() override;

    odbccatalog::OdbcCatalogFrontEnd& FrontEnd() { return frontEnd_; }
    static const char* Section() { return "ERAdo"; }
    // Picks a data source for "..." and answers its name: the wizard's data-source dialog unless
    // replaced.
    std::function<std::optional<std::string>()> ChooseDataSource;

    void Configure();
    void Login();
    void Logout();
    void Run();

protected:
    void done(int result) override;

private:
    void Refresh();
    void Restore();
    void Store();

    TGlobal& program_;
    odbccatalog::OdbcCatalogFrontEnd frontEnd_;
    bool waitCursor_ = false;

    QLineEdit* e_alias;
    QToolButton* sb_config;
    QLineEdit* e_username;
    QLineEdit* e_password;
    QPushButton* b_login;
    QPushButton* b_logout;
    QPushButton* b_run;
    QListWidget* lcb_tables;
    QPlainTextEdit* Memo1;
    CatalogSessionView view_;
};

}  // namespace zentaro
