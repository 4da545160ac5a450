#pragma once

#include <string>

#include "model/common/Services.h"
#include "model/common/Text.h"
#include "reveng/connections/dbisam/DbisamEngine.h"

namespace zentaro::reveng {

// The DBISAM session shared by both DBISAM kinds (local tables in folders, or a server), with the
// table-password dialog and the passwords that proved good.
class TDBISAMConnection {
public:
    TDBISAMConnection(DbisamEngine& engine, DbisamLoginPrompt* login, UiPrompt& prompt, bool local)
        : engine_(engine), login_(login), prompt_(prompt), local_(local) {}

    bool Local() const { return local_; }
    DbisamEngine& Engine() { return engine_; }
    DbisamLoginPrompt* Login() { return login_; }
    UiPrompt& Prompt() { return prompt_; }

    // The folders of the local tables (Windows-1250 paths).
    StringList Paths;
    // Set by a query: every command but SHOW TABLES asks for table passwords.
    bool CheckPasswords = false;
    StringList GoodPasswords;
    // What was last typed into the password dialog.
    std::string TypedPassword;

    void Open(const DbisamSessionSettings& settings) { engine_.OpenSession(settings); }
    void Close();

private:
    DbisamEngine& engine_;
    DbisamLoginPrompt* login_;
    UiPrompt& prompt_;
    bool local_;
};

}  // namespace zentaro::reveng
