#pragma once

#include <string>

#include "reveng/engines/interbase/InterbaseFrontEnd.h"
#include "reveng/ui/CatalogLoginDialog.h"

class QWidget;

namespace zentaro {

class TGlobal;

// The InterBase reverse engineering: a login area, the table list, the settings, the log and
// Run. The native form takes a database text, the alias form an alias of the server's
// databases.conf or any connection text. Its decisions are InterbaseFrontEnd's.
class InterbaseDialog : public CatalogLoginDialog {
    Q_OBJECT

public:
    InterbaseDialog(interbase::CatalogReader reader, TGlobal& program, access::LibraryLoader& loader,
                    SchemaRunHost& host, QWidget* owner = nullptr);
    ~InterbaseDialog() override;

    interbase::InterbaseFrontEnd& FrontEnd() { return frontEnd_; }
    const char* Section() const override;

    void Login() override;
    void Logout() override;
    void Run() override;

private:
    void ShowState(bool loggedOut, bool loggedIn) override;
    interbase::InterbaseOptions Options() const;
    void Restore() override;
    void Store() override;

    interbase::CatalogReader reader_;
    interbase::InterbaseFrontEnd frontEnd_;
};

}  // namespace zentaro
