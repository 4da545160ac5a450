/*
 * Three connection forms turn their fields into one connection string. A change in a field runs
 * Rebuild, which writes the result into a text field of its own, and SaveParams stores that text
 * under ConString. LoadParams goes the other way and parses the stored string back into the
 * fields, with building_ holding Rebuild back so that half-filled fields do not produce a string.
 * For InterBase, PrepareSetUp has to run before LoadParams, because a stored port is shown under
 * the rules it sets.
 */
#include "reveng/ui/setup/Tf_ConSetUpServers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "diagram/qt/QtConversions.h"
#include "reveng/connections/CommaText.h"

namespace zentaro::reveng {

namespace {

constexpr int kDb2DefaultPort = 50000;

// The two or three protocol buttons in a row.
QButtonGroup* ProtocolButtons(QFormLayout& fields, const char* caption, bool withSpx, QWidget* owner) {
    // The button ids count up from 0 in the order of the names and are cast straight to
    // IbProtocol, so the names must stay in the order of that enum. Without SPX the group ends at
    // id 1, and asking it for a higher id gives a null button.
    auto* group = new QButtonGroup(owner);
    auto* row = new QHBoxLayout;
    int id = 0;
    for (const char* name : {"TCP/IP", "NetBEUI", "SPX/IPX"}) {
        if (id == 2 && !withSpx) {
            break;
        }
        auto* button = new QRadioButton(name);
        button->setObjectName(QString("Rb") + QString::number(id));
        group->addButton(button, id++);
        row->addWidget(button);
    }
    group->button(0)->setChecked(true);
    fields.addRow(caption, row);
    return group;
}

}  // namespace

// The widgets set to null here are created in the body, after the port row has been added, so that
// the rows follow in the order seen on the form. The signals are connected once the defaults are
// in place.
Tf_ConSetUpDB2::Tf_ConSetUpDB2(const SetUpServices& services, StringList& params)
    : Tf_ConSetUp(services.settings, params, "DB2"),
      EdDatabaseName(AddEdit("EdDatabaseName", "Database name :")),
      EdHostName(AddEdit("EdHostName", "Host name :")),
      SePortNo(new QSpinBox),
      CbUseServiceName(nullptr),
      EdServiceName(nullptr),
      EdProtocol(nullptr),
      EdConnectionString(nullptr) {
    SePortNo->setObjectName("SePortNo");
    SePortNo->setRange(0, 65535);
    SePortNo->setValue(kDb2DefaultPort);
    Fields().addRow("Port :", SePortNo);
    CbUseServiceName = AddCheck("CbUseServiceName", "Use service name instead of port number");
    EdServiceName = AddEdit("EdServiceName", "Service name :");
    EdProtocol = AddEdit("EdProtocol", "Protocol :");
    EdProtocol->setText("TCPIP");
    EdConnectionString = AddEdit("EdConnectionString", "Connection string:");
    // The connection string field is left out on purpose of this loop: text typed into it stands
    // until another field changes, and then Rebuild replaces it.
    for (QLineEdit* edit : {EdDatabaseName, EdHostName, EdServiceName, EdProtocol}) {
        connect(edit, &QLineEdit::textChanged, this, &Tf_ConSetUpDB2::Rebuild);
    }
    connect(SePortNo, &QSpinBox::valueChanged, this, &Tf_ConSetUpDB2::Rebuild);
    connect(CbUseServiceName, &QCheckBox::toggled, this, [this] {
        EnableService();
        Rebuild();
    });
    // No toggled signal has fired yet, so the first state is set by hand: port enabled, service
    // name disabled, and a string built from port 50000 and protocol TCPIP.
    EnableService();
    Rebuild();
}

// Keeps the port and the service name exclusive: whichever the check box does not select is greyed
// out together with its label, but keeps its value.
void Tf_ConSetUpDB2::EnableService() {
    const bool service = CbUseServiceName->isChecked();
    EdServiceName->setEnabled(service);
    SePortNo->setEnabled(!service);
    Fields().labelForField(EdServiceName)->setEnabled(service);
    Fields().labelForField(SePortNo)->setEnabled(!service);
}

// Reads the fields afresh on each call, so it can serve signals with different arguments. Both the
// port and the service name are handed over, and the flag tells the builder which was selected.
void Tf_ConSetUpDB2::Rebuild() {
    if (building_) {
        return;
    }
    const Db2Setup setup{FromQString(EdDatabaseName->text()), FromQString(EdHostName->text()),
                         SePortNo->text().toStdString(),      CbUseServiceName->isChecked(),
                         FromQString(EdServiceName->text()),  FromQString(EdProtocol->text())};
    EdConnectionString->setText(ToQString(BuildDb2String(setup)));
}

// Without a stored string the form keeps its defaults. Otherwise the protocol now on the form is
// given to the parser along with the text, while the other members of that starting setup are left
// at their defaults.
void Tf_ConSetUpDB2::LoadParams(const StringList& params) {
    const std::string text = ValueOfName(params, "ConString");
    if (text.empty()) {
        return;
    }
    const FillScope filling(*this);
    Db2Setup current;
    current.protocol = FromQString(EdProtocol->text());
    const Db2Setup setup = ParseDb2String(text, current);
    // Every setter below can emit a change signal. Without the flag the first one would build a
    // string from the new database name and the old host.
    building_ = true;
    EdDatabaseName->setText(ToQString(setup.database));
    EdHostName->setText(ToQString(setup.host));
    EdServiceName->setText(ToQString(setup.serviceName));
    // A port that is empty or not a number becomes 0, and the spin box clamps the rest to its
    // range, so 70000 would show as 65535.
    SePortNo->setValue(ToQString(setup.port).toInt());
    EdProtocol->setText(ToQString(setup.protocol));
    CbUseServiceName->setChecked(setup.useServiceName);
    building_ = false;
    EnableService();
    // The string field gets what BuildDb2String makes of the parsed fields, not a copy of the
    // stored text.
    Rebuild();
}

// Stores just the string field, so the other fields count only through what Rebuild has put there,
// and a string typed by hand is saved as it stands.
void Tf_ConSetUpDB2::SaveParams(StringList& params) const {
    SetParamValue(params, "ConString", FromQString(EdConnectionString->text()));
}

Tf_ConSetUpInformix::Tf_ConSetUpInformix(const SetUpServices& services, StringList& params)
    : Tf_ConSetUp(services.settings, params, "Informix"),
      CbServerName(AddCombo("CbServerName", "Server name:", true)),
      EdHostName(AddEdit("EdHostName", "Host name:")),
      EdServiceName(AddEdit("EdServiceName", "Service:")),
      CbProtocol(AddCombo("CbProtocol", "Protocol:", false)),
      EdDatabaseName(AddEdit("EdDatabaseName", "Database name:")),
      EdConString(AddEdit("EdConString", "Connection string:")) {
    // No server is registered on this system: every server is typed with its host and service.
    for (const char* protocol :
         {"olipcnmp", "olsocspx", "olsoctcp", "onipcnmp", "onsocspx", "onsoctcp", "seipcpip", "sesocspx", "sesoctcp"}) {
        CbProtocol->addItem(protocol);
    }
    // Chosen before the signals are connected, and no Rebuild follows, so no string is built until
    // a field changes.
    CbProtocol->setCurrentText("olsoctcp");
    connect(CbServerName, &QComboBox::currentTextChanged, this, &Tf_ConSetUpInformix::Rebuild);
    connect(CbProtocol, &QComboBox::currentTextChanged, this, &Tf_ConSetUpInformix::Rebuild);
    for (QLineEdit* edit : {EdHostName, EdServiceName, EdDatabaseName}) {
        connect(edit, &QLineEdit::textChanged, this, &Tf_ConSetUpInformix::Rebuild);
    }
}

void Tf_ConSetUpInformix::Rebuild() {
    if (building_) {
        return;
    }
    EdConString->setText(ToQString(BuildInformixString(
        {FromQString(CbServerName->currentText()), FromQString(EdHostName->text()), FromQString(EdServiceName->text()),
         FromQString(CbProtocol->currentText()), FromQString(EdDatabaseName->text())})));
}

// An empty stored string is parsed too, so the form is refilled in that case as well. The stored
// text itself goes back into the string field without being rebuilt, and Apply ends up disabled
// because the form now shows what is stored.
void Tf_ConSetUpInformix::LoadParams(const StringList& params) {
    const FillScope filling(*this);
    const std::string text = ValueOfName(params, "ConString");
    const InformixSetup setup = ParseInformixString(text);
    building_ = true;
    CbServerName->setEditText(ToQString(setup.server));
    EdHostName->setText(ToQString(setup.host));
    EdServiceName->setText(ToQString(setup.service));
    // A string without a protocol leaves the current choice in place instead of clearing it.
    if (!setup.protocol.empty()) {
        CbProtocol->setCurrentText(ToQString(setup.protocol));
    }
    EdDatabaseName->setText(ToQString(setup.database));
    EdConString->setText(ToQString(text));
    building_ = false;
    ApplyButton()->setEnabled(false);
}

void Tf_ConSetUpInformix::SaveParams(StringList& params) const {
    SetParamValue(params, "ConString", FromQString(EdConString->text()));
}

// One class serves both databases. For Firebird the two port widgets stay null, so code that
// touches them must first test CbPort or firebird_; for InterBase the alias list stays empty and
// its box disabled.
Tf_ConSetUpIB::Tf_ConSetUpIB(const SetUpServices& services, StringList& params, bool firebird,
                             const std::filesystem::path& firebirdFolder)
    : Tf_ConSetUp(services.settings, params, firebird ? "Firebird" : "Interbase"),
      firebird_(firebird),
      computer_(ComputerName()),
      EdServer(AddEdit("EdServer", "Server :")),
      RgProtokol(ProtocolButtons(Fields(), firebird ? " Protocol :" : " Protokol : ", !firebird, this)) {
    if (!firebird_) {
        CbPort = AddCheck("CbPort", "on port :");
        EdPort = AddEdit("EdPort", "Port :");
        connect(CbPort, &QCheckBox::toggled, this, [this] {
            EnablePort();
            Rebuild();
        });
        connect(EdPort, &QLineEdit::textChanged, this, &Tf_ConSetUpIB::Rebuild);
    }
    CbAlias = AddCombo("CbAlias", "Alias : ", false);
    const QString filter =
        firebird_ ? "Firebird files (*.fdb *.gdb);;All files (*)" : "Interbase files (*.gdb);;All files (*)";
    // Browsing starts at the current file, or at the Firebird folder when there is none. A
    // cancelled dialog returns an empty name, and then the alias selection is left alone.
    EdFileName = AddBrowseEdit("EdFileName", "File :", [this, filter, firebirdFolder](const QString& current) {
        const QString start = current.isEmpty() ? QString::fromStdString(firebirdFolder.string()) : current;
        const QString file = QFileDialog::getOpenFileName(this, QString(), start, filter);
        if (!file.isEmpty()) {
            SelectAliasOf(FromQString(file));
        }
        return file;
    });
    // With Firebird the path cannot be typed; it comes from an alias, the file dialog or the
    // stored string.
    EdFileName->setReadOnly(firebird_);
    EdConString = AddEdit("EdConString", firebird_ ? "Connection String:" : "Connection string:");

    if (firebird_) {
        aliases_ = access::ReadFirebirdAliases(firebirdFolder);
        EdServer->setText(ToQString(computer_));
    }
    {
        // Items are added in the order of aliases_, so a combo index is also an index into that
        // vector; ChooseAlias and SelectAliasOf depend on this. The index signal is connected
        // further down, hence the direct call to ChooseAlias.
        const FillScope filling(*this);
        for (const access::FirebirdAlias& alias : aliases_) {
            CbAlias->addItem(ToQString(alias.alias));
        }
        CbAlias->setEnabled(CbAlias->count() > 0);
        CbAlias->setCurrentIndex(CbAlias->count() > 0 ? 0 : -1);
        ChooseAlias(CbAlias->currentIndex());
    }
    connect(CbAlias, &QComboBox::currentIndexChanged, this, &Tf_ConSetUpIB::ChooseAlias);
    connect(EdServer, &QLineEdit::textChanged, this, &Tf_ConSetUpIB::Rebuild);
    connect(EdFileName, &QLineEdit::textChanged, this, &Tf_ConSetUpIB::Rebuild);
    connect(RgProtokol, &QButtonGroup::idClicked, this, &Tf_ConSetUpIB::Rebuild);
    EnablePort();
    Rebuild();
}

// The group reports -1 when no button is checked, which is raised to 0, the first protocol.
IbProtocol Tf_ConSetUpIB::Protocol() const {
    return static_cast<IbProtocol>(std::max(RgProtokol->checkedId(), 0));
}

// An index outside the list, such as the -1 of an empty box, clears the file name. Once the
// signals are connected, the changed text also triggers Rebuild.
void Tf_ConSetUpIB::ChooseAlias(int index) {
    const bool known = index >= 0 && static_cast<size_t>(index) < aliases_.size();
    EdFileName->setText(known ? ToQString(aliases_[static_cast<size_t>(index)].path) : QString());
}

// The path must match exactly, including case; otherwise no alias is selected. The combo's signals
// are blocked because an index of -1 would make ChooseAlias erase the very file name this call is
// matching.
void Tf_ConSetUpIB::SelectAliasOf(const std::string& file) {
    const FillScope filling(*this);
    auto found = std::find_if(aliases_.begin(), aliases_.end(),
                              [&file](const access::FirebirdAlias& a) { return a.path == file; });
    const QSignalBlocker quiet(CbAlias);
    CbAlias->setCurrentIndex(found == aliases_.end() ? -1 : static_cast<int>(found - aliases_.begin()));
}

// Where the rules forbid a port, its old value is removed as well as disabled. Blocking CbPort
// keeps its toggled handler from calling this method again, but clearing EdPort still emits a
// signal, so a caller that wants no rebuild must set building_ first.
void Tf_ConSetUpIB::EnablePort() {
    if (CbPort == nullptr) {
        return;
    }
    if (!rules_.portAllowed) {
        const QSignalBlocker quiet(CbPort);
        CbPort->setChecked(false);
        EdPort->clear();
    }
    CbPort->setEnabled(rules_.portAllowed);
    EdPort->setEnabled(rules_.portAllowed && CbPort->isChecked());
}

// The return for Firebird also protects the button lookup below, since that group lacks the SPX
// button.
void Tf_ConSetUpIB::PrepareSetUp(const SetUpContext& wizard) {
    if (firebird_) {
        return;
    }
    rules_ = InterbaseRules(wizard.databaseId);
    setWindowTitle(ToQString(rules_.caption));
    RgProtokol->button(static_cast<int>(IbProtocol::Spx))->setEnabled(rules_.spxAllowed);
    // A disabled button can stay checked, so the choice is moved to the first protocol when SPX is
    // not allowed.
    if (!rules_.spxAllowed && Protocol() == IbProtocol::Spx) {
        RgProtokol->button(0)->setChecked(true);
    }
    building_ = true;
    EnablePort();
    building_ = false;
}

void Tf_ConSetUpIB::Rebuild() {
    if (building_) {
        return;
    }
    const std::string server = FromQString(EdServer->text());
    const std::string file = FromQString(EdFileName->text());
    std::string text;
    if (firebird_) {
        text = BuildFirebirdString(server, Protocol(), file, computer_);
    } else {
        // The port counts only if it is both ticked and allowed by the rules.
        text = BuildInterbaseString(
            {server, Protocol(), CbPort->isChecked() && rules_.portAllowed, FromQString(EdPort->text()), file},
            computer_);
    }
    EdConString->setText(ToQString(text));
}

void Tf_ConSetUpIB::LoadParams(const StringList& params) {
    const std::string text = ValueOfName(params, "ConString");
    if (text.empty()) {
        Rebuild();
        return;
    }
    const FillScope filling(*this);
    const IbSetup setup = firebird_ ? ParseFirebirdString(text) : ParseInterbaseString(text, computer_);
    building_ = true;
    EdServer->setText(ToQString(setup.server));
    // A protocol for which this form has no button leaves the checked one as it is.
    if (QAbstractButton* button = RgProtokol->button(static_cast<int>(setup.protocol))) {
        button->setChecked(true);
    }
    if (CbPort != nullptr && rules_.portAllowed) {
        CbPort->setChecked(setup.usePort);
        EdPort->setText(ToQString(setup.port));
    }
    EdFileName->setText(ToQString(setup.file));
    // The alias follows the file here, not the reverse: the path from the string is kept even if
    // no alias has it.
    SelectAliasOf(setup.file);
    EdConString->setText(ToQString(text));
    building_ = false;
    EnablePort();
}

void Tf_ConSetUpIB::SaveParams(StringList& params) const {
    SetParamValue(params, "ConString", FromQString(EdConString->text()));
}

}  // namespace zentaro::reveng
