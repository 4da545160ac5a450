/*
 * Lets the user pick an ODBC data source, and in the derived form an ODBC version too. The
 * constructor reads the names through a TOdbcEnv before LoadParams can run, because LoadParams
 * only selects among names already listed. The names are read again whenever the data-source
 * dialog closes.
 */
#include "reveng/ui/setup/Tf_ConSetUpOdbc.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <exception>

#include "diagram/qt/QtConversions.h"
#include "reveng/access/odbc/TOdbcEnv.h"
#include "reveng/connections/CommaText.h"
#include "reveng/wizard/SetUpStrings.h"

namespace zentaro::reveng {

Tf_ConSetUpOdbc::Tf_ConSetUpOdbc(const SetUpServices& services, StringList& params)
    : Tf_ConSetUp(services.settings, params, "ODBC connection setup"),
      services_(services),
      CbDSN(AddCombo("CbDSN", "DSN:", false)),
      SbODBC(new QPushButton("ODBC data source administrator")) {
    SbODBC->setObjectName("SbODBC");
    SbODBC->setAutoDefault(false);
    // Calling an empty std::function throws, so without the dialog the button stays disabled.
    SbODBC->setEnabled(static_cast<bool>(services_.manageDataSources));
    Fields().addRow(SbODBC);
    connect(SbODBC, &QPushButton::clicked, this, [this] {
        services_.manageDataSources(this);
        ListDataSources();
    });
    ListDataSources();
}

// The current name must be read before the list is cleared. The FillScope keeps the clearing and
// refilling from enabling Apply. A failure is shown to the user and the form stays open with the
// names read so far.
void Tf_ConSetUpOdbc::ListDataSources() {
    const FillScope filling(*this);
    const QString chosen = CbDSN->currentText();
    CbDSN->clear();
    try {
        access::TOdbcEnv env(std::make_shared<access::OdbcLibraries>(services_.loader, services_.prompt),
                             services_.prompt);
        env.SetActive(true);
        for (const std::string& name : env.DataSources()) {
            CbDSN->addItem(ToQString(name));
        }
    } catch (const std::exception& e) {
        services_.prompt.ShowError(e.what());
    }
    // Adding items has made the first one current, so the earlier choice is put back. If that name
    // is gone, findText returns -1 and nothing is selected.
    CbDSN->setCurrentIndex(CbDSN->findText(chosen));
}

void Tf_ConSetUpOdbc::PrepareSetUp(const SetUpContext&) {}

void Tf_ConSetUpOdbc::LoadParams(const StringList& params) {
    const FillScope filling(*this);
    const int index = CbDSN->findText(ToQString(ValueOfName(params, "DSN")));
    // A name that is not listed leaves the present selection alone.
    if (index >= 0) {
        CbDSN->setCurrentIndex(index);
    }
}

void Tf_ConSetUpOdbc::SaveParams(StringList& params) const {
    SetParamValue(params, "DSN", FromQString(CbDSN->currentText()));
}

Tf_ConSetUpOdbcKV::Tf_ConSetUpOdbcKV(const SetUpServices& services, StringList& params)
    : Tf_ConSetUpOdbc(services, params), CbVerze(AddCombo("CbVerze", "ODBC version:", false)) {
    const FillScope filling(*this);
    CbVerze->addItem("Version 2", 2);
    CbVerze->addItem("Version 3", 3);
    CbVerze->setCurrentIndex(1);
}

void Tf_ConSetUpOdbcKV::LoadParams(const StringList& params) {
    Tf_ConSetUpOdbc::LoadParams(params);
    const OdbcVersionChoice choice = LoadOdbcVersion(params);
    {
        const FillScope filling(*this);
        // Selection goes by item data, not position: version 3 is found at index 1, and SaveParams
        // writes the data 3 back.
        CbVerze->setCurrentIndex(CbVerze->findData(choice.version));
    }
    // This must come after the inner block, since Changed does nothing while a FillScope is open.
    // It lets OK store the version when loading reports it as changed.
    if (choice.changed) {
        Changed();
    }
}

void Tf_ConSetUpOdbcKV::SaveParams(StringList& params) const {
    Tf_ConSetUpOdbc::SaveParams(params);
    SetParamValue(params, "Version", std::to_string(CbVerze->currentData().toInt()));
}

}  // namespace zentaro::reveng
