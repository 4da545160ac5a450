#pragma once

#include <memory>
#include <string>

#include "reveng/engines/interbase/InterbaseFrontEnd.h"
#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QWidget;

namespace zentaro {

class TGlobal;

// The InterBase reverse engineering: a login area, the table list, the settings, the log and
// Run. The native form takes a database text, the alias form an alias of the server's
// databases.conf or any connection text. Its decisions are InterbaseFrontEnd's.
class InterbaseDialog : public TForm_predek {
    Q_OBJECT

public:
    InterbaseDialog(interbase::CatalogReader reader, TGlobal& program, access::LibraryLoader& loader,
                    SchemaRunHost& host, QWidget* owner = nullptr);
    ~InterbaseDialog() override;

    interbase::InterbaseFrontEnd& FrontEnd() { return frontEnd_; }
    // The form-storage section.
    const char* Section() const;

    void Login();
    void Logout();
    void Run();

protected:
    void done(int result) override;

private:
    void Refresh();
    void FillTables();
    void Restore();
    void Store();
    std::string DatabaseText() const;
    interbase::InterbaseOptions Options() const;

    interbase::CatalogReader reader_;
    TGlobal& program_;
    interbase::InterbaseFrontEnd frontEnd_;
    bool filling_ = false;

    QWidget* Panel3;
    QSplitter* splitter_;
    QLineEdit* e_aliasname = nullptr;
    QComboBox* ch_aliasname = nullptr;
    QComboBox* cb_typInterbase;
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
    QCheckBox* ch_triggry;
    QCheckBox* ch_procedures;
    QCheckBox* ch_indexy;
    QCheckBox* ch_collation;
    QCheckBox* ch_character_set;
    QCheckBox* ch_views;
    QCheckBox* ch_permiss;
    QCheckBox* ch_uzavrit;
    QPlainTextEdit* Memo1;
};

}  // namespace zentaro
