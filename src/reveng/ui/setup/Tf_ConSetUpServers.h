#pragma once

#include <vector>

#include "reveng/access/firebird/FirebirdAliases.h"
#include "reveng/ui/setup/Tf_ConSetUp.h"
#include "reveng/wizard/SetUpStrings.h"

class QButtonGroup;
class QRadioButton;
class QSpinBox;

namespace zentaro::reveng {

// DB2: database, host, port or service name and protocol, built into the connection string,
// which can also be typed.
class Tf_ConSetUpDB2 : public Tf_ConSetUp {
public:
    Tf_ConSetUpDB2(const SetUpServices& services, StringList& params);
    void LoadParams(const StringList& params) override;
    void SaveParams(StringList& params) const override;

private:
    void Rebuild();
    void EnableService();

    QLineEdit* EdDatabaseName;
    QLineEdit* EdHostName;
    QSpinBox* SePortNo;
    QCheckBox* CbUseServiceName;
    QLineEdit* EdServiceName;
    QLineEdit* EdProtocol;
    QLineEdit* EdConnectionString;
    bool building_ = false;
};

// Informix: server, host, service, protocol and database built into the connection string.
class Tf_ConSetUpInformix : public Tf_ConSetUp {
public:
    Tf_ConSetUpInformix(const SetUpServices& services, StringList& params);
    void LoadParams(const StringList& params) override;
    void SaveParams(StringList& params) const override;

private:
    void Rebuild();

    QComboBox* CbServerName;
    QLineEdit* EdHostName;
    QLineEdit* EdServiceName;
    QComboBox* CbProtocol;
    QLineEdit* EdDatabaseName;
    QLineEdit* EdConString;
    bool building_ = false;
};

// InterBase and Firebird: server, protocol, alias and file built into the connection string;
// InterBase 7 also takes a port.
class Tf_ConSetUpIB : public Tf_ConSetUp {
public:
    // Firebird: two protocols, the aliases of databases.conf in `firebirdFolder`, no port.
    Tf_ConSetUpIB(const SetUpServices& services, StringList& params, bool firebird,
                  const std::filesystem::path& firebirdFolder = {});
    void PrepareSetUp(const SetUpContext& wizard) override;
    void LoadParams(const StringList& params) override;
    void SaveParams(StringList& params) const override;

private:
    void Rebuild();
    void EnablePort();
    void ChooseAlias(int index);
    void SelectAliasOf(const std::string& file);
    IbProtocol Protocol() const;

    bool firebird_;
    std::string computer_;
    IbFormRules rules_;
    std::vector<access::FirebirdAlias> aliases_;
    QLineEdit* EdServer;
    QButtonGroup* RgProtokol;
    QCheckBox* CbPort = nullptr;
    QLineEdit* EdPort = nullptr;
    QComboBox* CbAlias;
    QLineEdit* EdFileName;
    QLineEdit* EdConString;
    bool building_ = false;
};

}  // namespace zentaro::reveng
