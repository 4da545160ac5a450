/*
 * Holds four setup forms: an ADO connection string, the files and password of an Access database,
 * a list of local DBISAM folders, and the host and database of a remote DBISAM server. Each form's
 * LoadParams and SaveParams use the same parameter names, so a name changed in one must be changed
 * in the other. Controls made by the Add methods report their edits by themselves; the folder list
 * is not wired to Changed, so the code that alters it makes the call. The remote form's user and
 * password fields serve its test box and are not saved.
 */
#include "reveng/ui/setup/Tf_ConSetUpOther.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "model/common/Services.h"
#include "reveng/connections/CommaText.h"
#include "reveng/wizard/SetUpStrings.h"

namespace zentaro::reveng {

namespace {

constexpr const char* kDbisamUnavailable = "The DBISAM engine is not available on this system.";

// The button has no parent yet; the layout it is put into gives it one. With auto-default off,
// Enter still goes to OK when such a button has the focus.
QPushButton* FormButton(const char* name, const char* caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

Tf_ConSetUpAdo::Tf_ConSetUpAdo(const SetUpServices& services, StringList& params)
    : Tf_ConSetUp(services.settings, params, "Connection via ADO"),
      EdConString(AddEdit("EdConString", "Connection string :")) {
    EdConString->setPlaceholderText("DSN=name;UID=user or Driver={driver};Server=host;Database=name");
    QPushButton* properties = FormButton("SbProperties", "&Data link properties");
    properties->setEnabled(static_cast<bool>(services.manageDataSources));
    Fields().addRow(properties);
    // The click handler keeps its own copy of the function, so it does not depend on the services
    // object after construction.
    auto choose = services.manageDataSources;
    connect(properties, &QPushButton::clicked, this, [this, choose] {
        // The chosen source replaces the whole connection string: for a source named Sales the
        // edit becomes DSN=Sales, and options typed before are lost. With nothing chosen the text
        // stays.
        if (std::optional<std::string> source = choose(this)) {
            EdConString->setText(ToQString("DSN=" + *source));
        }
        Changed();
    });
}

void Tf_ConSetUpAdo::LoadParams(const StringList& params) {
    const FillScope filling(*this);
    EdConString->setText(ToQString(ValueOfName(params, "AdoConString")));
}

void Tf_ConSetUpAdo::SaveParams(StringList& params) const {
    SetParamValue(params, "AdoConString", FromQString(EdConString->text()));
}

// The browse functions capture this while the members are still being initialised, which is
// allowed because they run only on a click. The current path is passed to the file dialog as its
// starting point.
Tf_ConSetUpDAO::Tf_ConSetUpDAO(const SetUpServices& services, StringList& params)
    : Tf_ConSetUp(services.settings, params, "MS Access native connection setup"),
      EdDatabaseName(AddBrowseEdit("EdDatabaseName", "MS Access database :",
                                   [this](const QString& current) {
                                       return QFileDialog::getOpenFileName(
                                           this, QString(), current, "Access databases (*.mdb *.mde);;All files (*)");
                                   })),
      EdWorkgroup(AddBrowseEdit("EdWorkgroup", "Workgroup information file :",
                                [this](const QString& current) {
                                    return QFileDialog::getOpenFileName(
                                        this, QString(), current,
                                        "Workgroup information file system (system.mdw);;Workgroup information files "
                                        "(*.mdw);;All files (*)");
                                })),
      EdDbPwd(AddEdit("EdDbPwd", "Database password :")) {
    // Only the display is masked; text() still returns the characters typed, and SaveParams stores
    // those.
    EdDbPwd->setEchoMode(QLineEdit::Password);
}

void Tf_ConSetUpDAO::LoadParams(const StringList& params) {
    const FillScope filling(*this);
    EdDatabaseName->setText(ToQString(ValueOfName(params, "DbName")));
    EdDbPwd->setText(ToQString(ValueOfName(params, "DbPwd")));
    EdWorkgroup->setText(ToQString(ValueOfName(params, "SystemDb")));
}

void Tf_ConSetUpDAO::SaveParams(StringList& params) const {
    SetParamValue(params, "DbName", FromQString(EdDatabaseName->text()));
    SetParamValue(params, "DbPwd", FromQString(EdDbPwd->text()));
    SetParamValue(params, "SystemDb", FromQString(EdWorkgroup->text()));
}

// This form puts its list and buttons straight into Body() and never calls Fields(), so it has no
// field grid.
Tf_ConSetUpDBISAM::Tf_ConSetUpDBISAM(const SetUpServices& services, StringList& params)
    : Tf_ConSetUp(services.settings, params, "Local connection setup"),
      LbPaths(new QListWidget),
      SbAdd(FormButton("SbAdd", "&Add")),
      SbDelete(FormButton("SbDelete", "&Delete")) {
    LbPaths->setObjectName("LbPaths");
    // Several rows can be selected at once, which is why DeleteSelected goes through the whole
    // list.
    LbPaths->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* row = new QHBoxLayout;
    row->addWidget(LbPaths, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(SbAdd);
    buttons->addWidget(SbDelete);
    buttons->addStretch(1);
    row->addLayout(buttons);
    Body().addLayout(row);
    connect(SbAdd, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this);
        if (!folder.isEmpty()) {
            AddPath(FromQString(folder));
        }
    });
    connect(SbDelete, &QPushButton::clicked, this, &Tf_ConSetUpDBISAM::DeleteSelected);
    connect(LbPaths, &QListWidget::itemSelectionChanged, this, &Tf_ConSetUpDBISAM::EnableDelete);
    EnableDelete();
}

// The list widget is the only store of the folders, so they are copied out of it for AddFolder to
// judge the new one. Only when that returns true does the folder get a row and count as an edit.
void Tf_ConSetUpDBISAM::AddPath(const std::string& folder) {
    StringList folders;
    for (int i = 0; i < LbPaths->count(); ++i) {
        folders.push_back(FromQString(LbPaths->item(i)->text()));
    }
    if (AddFolder(folders, folder)) {
        LbPaths->addItem(ToQString(folder));
        Changed();
    }
}

void Tf_ConSetUpDBISAM::DeleteSelected() {
    // Going from the last row to the first keeps the rows still to be checked in place. With rows
    // 1 and 2 of 0 to 2 selected, row 2 goes first, then row 1; counting upwards, removing row 1
    // would move row 2 into its place and skip it.
    for (int i = LbPaths->count() - 1; i >= 0; --i) {
        if (LbPaths->item(i)->isSelected()) {
            // takeItem hands the item over to the caller, so it has to be deleted here.
            delete LbPaths->takeItem(i);
        }
    }
    Changed();
    EnableDelete();
}

void Tf_ConSetUpDBISAM::EnableDelete() {
    SbDelete->setEnabled(!LbPaths->selectedItems().isEmpty());
}

void Tf_ConSetUpDBISAM::LoadParams(const StringList& params) {
    const FillScope filling(*this);
    // Loading replaces the rows, so a second load does not double them.
    LbPaths->clear();
    for (const std::string& folder : FromCommaText(ValueOfName(params, "Paths"))) {
        LbPaths->addItem(ToQString(folder));
    }
    // Set directly, because emptying the list need not emit itemSelectionChanged; with no row
    // selected, Delete is turned off.
    EnableDelete();
}

void Tf_ConSetUpDBISAM::SaveParams(StringList& params) const {
    StringList folders;
    for (int i = 0; i < LbPaths->count(); ++i) {
        folders.push_back(FromQString(LbPaths->item(i)->text()));
    }
    // A list without folders is written as empty text and does not go through ToCommaText.
    SetParamValue(params, "Paths", folders.empty() ? std::string() : ToCommaText(folders));
}

// The host and database rows come from the Add methods, so editing them enables Apply. The user
// and password edits are created bare and have no link to Changed, so typing in them leaves Apply
// as it is.
Tf_ConSetUpDBISAMRemote::Tf_ConSetUpDBISAMRemote(const SetUpServices& services, StringList& params)
    : Tf_ConSetUp(services.settings, params, "Remote connection setup"),
      prompt_(services.prompt),
      EdHost(AddEdit("EdHost", "&Host :")),
      CbDatabases(AddCombo("CbDatabases", "&Database :", true)),
      EdUser(new QLineEdit),
      EdPwd(new QLineEdit),
      SbConnect(FormButton("SbConnect", "Co&nnect")),
      SbDisconnect(FormButton("SbDisconnect", "D&isconnect")),
      LaStav(new QLabel) {
    auto* test = new QGroupBox("Test remote server connection and load available databases.");
    auto* fields = new QFormLayout(test);
    EdUser->setObjectName("EdUser");
    EdPwd->setObjectName("EdPwd");
    EdPwd->setEchoMode(QLineEdit::Password);
    LaStav->setObjectName("LaStav");
    fields->addRow("&User:", EdUser);
    fields->addRow("&Password:", EdPwd);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SbConnect);
    buttons->addWidget(SbDisconnect);
    buttons->addWidget(LaStav, 1);
    fields->addRow(buttons);
    // AddEdit has already placed the field grid in the body, so the test box stands below the host
    // and database rows.
    Body().addWidget(test);
    connect(SbConnect, &QPushButton::clicked, this, &Tf_ConSetUpDBISAMRemote::TestConnect);
    connect(SbDisconnect, &QPushButton::clicked, this, [this] { SbDisconnect->setEnabled(false); });
    LaStav->setText("disconnected");
    LaStav->setStyleSheet("color: maroon");
    SbDisconnect->setEnabled(false);
}

// The test fields take the wizard's login before each showing, replacing whatever was typed there
// last time. No FillScope is needed, as neither edit is wired to Changed.
void Tf_ConSetUpDBISAMRemote::PrepareSetUp(const SetUpContext& wizard) {
    EdUser->setText(ToQString(wizard.user));
    EdPwd->setText(ToQString(wizard.password));
}

// No connection is tried: the same message goes into the status label and into an error prompt,
// and the host, database and login fields are left as they are.
void Tf_ConSetUpDBISAMRemote::TestConnect() {
    // The test session of the remote server needs the engine, which this system does not have.
    LaStav->setText(kDbisamUnavailable);
    LaStav->setStyleSheet("color: maroon");
    prompt_.Ask(kDbisamUnavailable, PromptIcon::Error, PromptButtons::Cancel);
}

void Tf_ConSetUpDBISAMRemote::LoadParams(const StringList& params) {
    const FillScope filling(*this);
    EdHost->setText(ToQString(ValueOfName(params, "Host")));
    // The combo is editable and nothing here adds items to it, so the name is set as edit text;
    // selecting by index would find no entry. currentText in SaveParams reads the same text back.
    CbDatabases->setEditText(ToQString(ValueOfName(params, "Database")));
}

void Tf_ConSetUpDBISAMRemote::SaveParams(StringList& params) const {
    SetParamValue(params, "Host", FromQString(EdHost->text()));
    SetParamValue(params, "Database", FromQString(CbDatabases->currentText()));
}

}  // namespace zentaro::reveng
