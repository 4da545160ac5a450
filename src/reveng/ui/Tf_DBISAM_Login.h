#pragma once

#include "reveng/connections/dbisam/DbisamEngine.h"
#include "shell/forms/TForm_predek.h"

class QLabel;
class QLineEdit;

namespace zentaro {

// "DBISAM table password": the table's name and a masked password, with OK and Cancel.
class Tf_DBISAM_Login : public TForm_predek, public reveng::DbisamLoginPrompt {
    Q_OBJECT

public:
    explicit Tf_DBISAM_Login(const GlobalSettings& settings, QWidget* owner = nullptr);

    // Shows the table's name, clears the password and gives it the focus.
    void PrepareFor(const std::string& table);
    // The typed password (Windows-1250).
    std::string Password() const;

    // PrepareFor, then the modal dialog; the password when the user pressed OK.
    bool PrepareAndAsk(const std::string& table, std::string& password) override;

private:
    QLabel* TableName;
    QLineEdit* PasswordEdit;
};

}  // namespace zentaro
