#pragma once

#include "reveng/ui/setup/Tf_ConSetUp.h"

class QLabel;
class QListWidget;

namespace zentaro::reveng {

// The ADO connection: a connection string made by the data-source dialog.
class Tf_ConSetUpAdo : public Tf_ConSetUp {
public:
    Tf_ConSetUpAdo(const SetUpServices& services, StringList& params);
    void LoadParams(const StringList& params) override;
    void SaveParams(StringList& params) const override;

private:
    QLineEdit* EdConString;
};

// The MS Access connection: the database file, its password and the workgroup file.
class Tf_ConSetUpDAO : public Tf_ConSetUp {
public:
    Tf_ConSetUpDAO(const SetUpServices& services, StringList& params);
    void LoadParams(const StringList& params) override;
    void SaveParams(StringList& params) const override;

private:
    QLineEdit* EdDatabaseName;
    QLineEdit* EdWorkgroup;
    QLineEdit* EdDbPwd;
};

// The local DBISAM connection: the folders of its tables.
class Tf_ConSetUpDBISAM : public Tf_ConSetUp {
public:
    Tf_ConSetUpDBISAM(const SetUpServices& services, StringList& params);
    void LoadParams(const StringList& params) override;
    void SaveParams(StringList& params) const override;
    // Appends the folder unless it is listed.
    void AddPath(const std::string& folder);
    void DeleteSelected();

private:
    void EnableDelete();

    QListWidget* LbPaths;
    QPushButton* SbAdd;
    QPushButton* SbDelete;
};

// The remote DBISAM connection: host and database, with a test of the server.
class Tf_ConSetUpDBISAMRemote : public Tf_ConSetUp {
public:
    Tf_ConSetUpDBISAMRemote(const SetUpServices& services, StringList& params);
    void PrepareSetUp(const SetUpContext& wizard) override;
    void LoadParams(const StringList& params) override;
    void SaveParams(StringList& params) const override;
    void TestConnect();

private:
    UiPrompt& prompt_;
    QLineEdit* EdHost;
    QComboBox* CbDatabases;
    QLineEdit* EdUser;
    QLineEdit* EdPwd;
    QPushButton* SbConnect;
    QPushButton* SbDisconnect;
    QLabel* LaStav;
};

}  // namespace zentaro::reveng
