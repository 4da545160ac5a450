/*
 * Provides the setup forms built around one connection string, alone, with a port, or with the
 * Oracle settings. The two larger forms derive from Tf_ConSetUpNat and call its LoadParams and
 * SaveParams for the string, then handle their own parameters. Each also has a check box that
 * decides which fields are usable, and a method that brings those fields into line with it.
 * Disabled fields keep their contents and are still read on saving.
 */
#include "reveng/ui/setup/Tf_ConSetUpNat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "diagram/qt/QtConversions.h"
#include "reveng/connections/CommaText.h"
#include "reveng/wizard/SetUpStrings.h"

namespace zentaro::reveng {

Tf_ConSetUpNat::Tf_ConSetUpNat(const GlobalSettings& settings, StringList& params, const char* caption,
                               const char* editCaption)
    : Tf_ConSetUp(settings, params, caption), EdConString(AddEdit("EdConString", editCaption)) {}

void Tf_ConSetUpNat::LoadParams(const StringList& params) {
    const FillScope filling(*this);
    EdConString->setText(ToQString(ValueOfName(params, "ConString")));
}

void Tf_ConSetUpNat::SaveParams(StringList& params) const {
    SetParamValue(params, "ConString", FromQString(EdConString->text()));
}

// The port row is built by hand because it needs a spin box, so its label, its buddy and its link
// to Changed are set here instead of by an Add method.
Tf_ConSetUpNatPort::Tf_ConSetUpNatPort(const GlobalSettings& settings, StringList& params)
    : Tf_ConSetUpNat(settings, params),
      ChDefPort(AddCheck("ChDefPort", "Use &default server port")),
      EdPort(new QSpinBox),
      LaPort(new QLabel("Other &port:")) {
    EdPort->setObjectName("EdPort");
    EdPort->setRange(0, 65535);  // every TCP port
    EdPort->setButtonSymbols(QAbstractSpinBox::NoButtons);
    LaPort->setBuddy(EdPort);
    Fields().addRow(LaPort, EdPort);
    ChDefPort->setChecked(true);
    connect(ChDefPort, &QCheckBox::toggled, this, &Tf_ConSetUpNatPort::EnablePort);
    connect(EdPort, &QSpinBox::valueChanged, this, &Tf_ConSetUpNatPort::Changed);
    // The box was ticked before its signal was connected to EnablePort, so the first state has to
    // be set by a direct call.
    EnablePort();
}

void Tf_ConSetUpNatPort::EnablePort() {
    EdPort->setEnabled(!ChDefPort->isChecked());
    LaPort->setEnabled(!ChDefPort->isChecked());
}

void Tf_ConSetUpNatPort::LoadParams(const StringList& params) {
    Tf_ConSetUpNat::LoadParams(params);
    // The base method's FillScope ended when it returned, so the port controls need one of their
    // own.
    const FillScope filling(*this);
    const PortSetup setup = LoadPortSetup(params);
    // Text that is no number becomes 0, and the spin box holds the value within its range: 70000
    // would show as 65535.
    EdPort->setValue(ToQString(setup.port).toInt());
    ChDefPort->setChecked(setup.defaultPort);
    EnablePort();
}

void Tf_ConSetUpNatPort::SaveParams(StringList& params) const {
    SavePortSetup({ChDefPort->isChecked(), EdPort->text().toStdString()}, params);
    Tf_ConSetUpNat::SaveParams(params);
}

// The rows appear in the order in which the header declares the members, since initialisers run in
// that order: home, TCP/IP box, host, port, all below the base form's service name.
Tf_ConSetUpOdac::Tf_ConSetUpOdac(const GlobalSettings& settings, StringList& params)
    : Tf_ConSetUpNat(settings, params, "ODAC connection setup", "&Service Name :"),
      CbHome(AddCombo("CbHome", "Home :", false)),
      CbNet(AddCheck("CbNet", "Connection via &TCP/IP (without client)")),
      EdHost(AddEdit("EdHost", "&Host:")),
      EdPort(AddEdit("EdPort", "&Port:")) {
    // No Oracle home is registered on this system: the client's default home is the only one.
    CbHome->addItem("Default");
    CbHome->setEnabled(homesListed_);
    CbHome->setCurrentIndex(0);
    connect(CbNet, &QCheckBox::toggled, this, &Tf_ConSetUpOdac::EnableNet);
    EnableNet();
}

// The labels are looked up in the grid because AddEdit returns only the edit. Host and port can be
// typed only while the TCP/IP box is ticked.
void Tf_ConSetUpOdac::EnableNet() {
    const bool on = CbNet->isChecked();
    EdHost->setEnabled(on);
    EdPort->setEnabled(on);
    for (QWidget* field : {static_cast<QWidget*>(EdHost), static_cast<QWidget*>(EdPort)}) {
        if (QWidget* label = Fields().labelForField(field)) {
            label->setEnabled(on);
        }
    }
}

void Tf_ConSetUpOdac::LoadParams(const StringList& params) {
    Tf_ConSetUpNat::LoadParams(params);
    const FillScope filling(*this);
    EdHost->setText(ToQString(ValueOfName(params, "Host")));
    EdPort->setText(ToQString(ValueOfName(params, "Port")));
    // Only the text -1 ticks the box, and SaveParams writes -1 or 0; a missing or different value
    // leaves it clear.
    CbNet->setChecked(ValueOfName(params, "Net") == "-1");
    std::string home = ValueOfName(params, "Home");
    if (home.empty()) {
        home = defaultHome_;
    }
    const int index = CbHome->findText(ToQString(home));
    // A home that is not in the list gives index -1, which is replaced by the first entry so that
    // the combo keeps a selection.
    CbHome->setCurrentIndex(index >= 0 ? index : 0);
    EnableNet();
}

void Tf_ConSetUpOdac::SaveParams(StringList& params) const {
    Tf_ConSetUpNat::SaveParams(params);
    SetParamValue(params, "Host", FromQString(EdHost->text()));
    SetParamValue(params, "Port", FromQString(EdPort->text()));
    SetParamValue(params, "Net", CbNet->isChecked() ? "-1" : "0");
    SetParamValue(params, "Home", FromQString(CbHome->currentText()));
    SetParamValue(params, "HomeId", std::to_string(OdacHomeId(CbHome->currentIndex(), homesListed_)));
}

}  // namespace zentaro::reveng
