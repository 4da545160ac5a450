#pragma once

#include "reveng/ui/setup/Tf_ConSetUp.h"

class QLabel;
class QSpinBox;

namespace zentaro::reveng {

// The native connection: one connection string.
class Tf_ConSetUpNat : public Tf_ConSetUp {
public:
    Tf_ConSetUpNat(const GlobalSettings& settings, StringList& params, const char* caption = "Native connection setup",
                   const char* editCaption = "&Connection String :");
    void LoadParams(const StringList& params) override;
    void SaveParams(StringList& params) const override;

protected:
    QLineEdit* EdConString;
};

// The native connection of servers with a port: the server's default port, or another.
class Tf_ConSetUpNatPort : public Tf_ConSetUpNat {
public:
    Tf_ConSetUpNatPort(const GlobalSettings& settings, StringList& params);
    void LoadParams(const StringList& params) override;
    void SaveParams(StringList& params) const override;

private:
    void EnablePort();

    QCheckBox* ChDefPort;
    QSpinBox* EdPort;
    QLabel* LaPort;
};

// The Oracle connection: a service name, the Oracle home, or TCP/IP without a client.
class Tf_ConSetUpOdac : public Tf_ConSetUpNat {
public:
    Tf_ConSetUpOdac(const GlobalSettings& settings, StringList& params);
    void LoadParams(const StringList& params) override;
    void SaveParams(StringList& params) const override;

private:
    void EnableNet();

    QComboBox* CbHome;
    bool homesListed_ = false;
    std::string defaultHome_;
    QCheckBox* CbNet;
    QLineEdit* EdHost;
    QLineEdit* EdPort;
};

}  // namespace zentaro::reveng
