#pragma once

#include "reveng/ui/setup/Tf_ConSetUp.h"

namespace zentaro::reveng {

// The ODBC connection: a data source of the driver manager's list.
class Tf_ConSetUpOdbc : public Tf_ConSetUp {
public:
    Tf_ConSetUpOdbc(const SetUpServices& services, StringList& params);
    void PrepareSetUp(const SetUpContext& wizard) override;
    void LoadParams(const StringList& params) override;
    void SaveParams(StringList& params) const override;

    // Lists the data sources again, keeping the chosen one when it is still there.
    void ListDataSources();

private:
    SetUpServices services_;
    QComboBox* CbDSN;
    QPushButton* SbODBC;
};

// The own ODBC layer's connection: a data source and the ODBC version.
class Tf_ConSetUpOdbcKV : public Tf_ConSetUpOdbc {
public:
    Tf_ConSetUpOdbcKV(const SetUpServices& services, StringList& params);
    void LoadParams(const StringList& params) override;
    void SaveParams(StringList& params) const override;

private:
    QComboBox* CbVerze;
};

}  // namespace zentaro::reveng
