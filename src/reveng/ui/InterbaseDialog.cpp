/*
 * Specialises the shared login window for Interbase in two forms, chosen by reader_: the native
 * one takes the database as free text, the other offers an editable list of aliases. The
 * constructor adds its own fields and then calls Arrange, Attach and Open. Login, Logout and Run
 * pass the control values to frontEnd_, and its changes return through Refresh to ShowState. The
 * form also decides the settings section, so each keeps its own stored fields.
 */
#include "reveng/ui/InterbaseDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>

#include "diagram/qt/QtConversions.h"
#include "project/settings/TGlobal.h"
#include "reveng/access/firebird/FirebirdAliases.h"
#include "shell/logic/forms/FormStorage.h"

namespace zentaro {

using interbase::CatalogReader;

namespace {

using interbase::InterbaseOptions;
// The fields of the settings page's boxes, in its order.
constexpr bool InterbaseOptions::*kInterbaseOptionFields[] = {
    &InterbaseOptions::triggers,   &InterbaseOptions::procedures,   &InterbaseOptions::indexes,
    &InterbaseOptions::collation,  &InterbaseOptions::characterSet, &InterbaseOptions::views,
    &InterbaseOptions::permissions};

constexpr const char* kTypeIndexName = "cb_typInterbase.ItemIndex";

// The options must stand in the order of kInterbaseOptionFields, since they are paired by index:
// box 2, "ch_indexy", sets indexes. storedBoxes is looked up by name and may be in another order;
// "ch_uzavrit" is found there as the close box.
CatalogFrame InterbaseFrame(CatalogReader reader) {
    const bool native = reader == CatalogReader::Native;
    return {.typeName = "cb_typInterbase",
            .options = {{"ch_triggry", "Load Triggers", true},
                        {"ch_procedures", "Load Procedures", true},
                        {"ch_indexy", "Indexes", true},
                        {"ch_collation", "Collation", false},
                        {"ch_character_set", "Character Set", false},
                        {"ch_views", "Views", true},
                        {"ch_permiss", "Permissions", false}},
            .closeBox = native ? CatalogOption{"ch_uzavrit", "Close when loading finished", false}
                               : CatalogOption{"ch_uzavrit", "Close when reverse engineering finished", true},
            .storedBoxes = {"ch_collation", "ch_character_set", "ch_indexy", "ch_procedures", "ch_triggry",
                            "ch_uzavrit", "ch_views", "ch_permiss"},
            .panelHeight = 150};
}

}  // namespace

// The base class is built before frontEnd_, so the front end can only be attached in this body.
InterbaseDialog::InterbaseDialog(CatalogReader reader, TGlobal& program, access::LibraryLoader& loader,
                                 SchemaRunHost& host, QWidget* owner)
    : CatalogLoginDialog(program, InterbaseFrame(reader), owner),
      reader_(reader),
      frontEnd_(reader, program, loader, host) {
    const bool native = reader == CatalogReader::Native;
    setWindowTitle(native ? "Interbase reverse engineering via native link (ver. 4,5,6)"
                          : "Interbase 4,5 or 6 reverse engineering via BDE");
    SetHelpContext(native ? 1110 : 600);
    for (const std::string& item : frontEnd_.TypeItems()) {
        typeBox_->addItem(ToQString(item));
    }
    typeBox_->setCurrentIndex(0);

    auto* login = new QFormLayout;
    if (native) {
        MakeServerField(false, "e_aliasname");
        serverLine_->setPlaceholderText("host/port:path or alias");
        login->addRow("Database", serverLine_);
    } else {
        MakeServerField(true, "ch_aliasname");
        // The list is editable, so an alias can still be typed when none is read.
        for (const access::FirebirdAlias& alias : access::ReadFirebirdAliases(access::FirebirdConfigFolder())) {
            serverCombo_->addItem(ToQString(alias.alias));
        }
        login->addRow("Alias", serverCombo_);
    }
    login->addRow("Interbase Type", typeBox_);
    Arrange(login, "Settings", false, 560, 620);
    Attach(frontEnd_, [this](int i) { return frontEnd_.TableName(i); });
    // Open calls Restore, Section and ShowState, which are virtual. In this constructor's body
    // they resolve to this class, whose members are already built; a further derived class's
    // overrides would not be reached.
    Open();
}

// Runs while frontEnd_ still exists, as members are destroyed after this body. Otherwise the front
// end would keep callbacks into a window that is going away.
InterbaseDialog::~InterbaseDialog() {
    Detach();
}

const char* InterbaseDialog::Section() const {
    return reader_ == CatalogReader::Native ? "RevEngNatInterb" : "RevEngBDEInterb";
}

// The type item goes with the other stored fields.
void InterbaseDialog::Restore() {
    CatalogLoginDialog::Restore();
    const FormStorage storage(program_.UserSettings(), Section());
    // Passes -1 when no index is stored and leaves the choice of the starting row to the front
    // end.
    typeBox_->setCurrentIndex(frontEnd_.StartTypeIndex(storage.ReadInteger(kTypeIndexName, -1)));
}

void InterbaseDialog::Store() {
    CatalogLoginDialog::Store();
    FormStorage(program_.UserSettings(), Section()).Write({{kTypeIndexName, std::to_string(typeBox_->currentIndex())}});
}

interbase::InterbaseOptions InterbaseDialog::Options() const {
    // The array's length sets how many boxes are read: seven fields for the seven options of
    // InterbaseFrame. A field without a box would make OptionTicked throw.
    return TickedOptions(kInterbaseOptionFields);
}

void InterbaseDialog::ShowState(bool /*loggedOut*/, bool loggedIn) {
    // The alias form leaves its list to the user in every state.
    chl_entity->setEnabled(reader_ != CatalogReader::Native || loggedIn);
}

void InterbaseDialog::Login() {
    const auto error = frontEnd_.Login(ServerText(), FromQString(e_username->text()), FromQString(e_password->text()),
                                       typeBox_->currentIndex());
    // The help number is asked for after the attempt, so it can follow the cause; without an error
    // it goes unused.
    ShowLoginError(error, frontEnd_.LoginErrorHelp());
}

void InterbaseDialog::Logout() {
    frontEnd_.Logout();
}

void InterbaseDialog::Run() {
    // Options and type are read at the click, so changes made after the login still count.
    Finished(frontEnd_.Run(Options(), typeBox_->currentIndex()));
}

}  // namespace zentaro
