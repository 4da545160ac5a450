#include "reveng/ui/InterbaseDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "diagram/qt/QtConversions.h"
#include "project/settings/TGlobal.h"
#include "reveng/access/firebird/FirebirdAliases.h"
#include "reveng/ui/CatalogWidgets.h"
#include "shell/logic/forms/FormStorage.h"

namespace zentaro {

using interbase::CatalogReader;
using interbase::InterbaseFrontEnd;

namespace {

constexpr int kDefaultPanelHeight = 150;

}  // namespace

InterbaseDialog::InterbaseDialog(CatalogReader reader, TGlobal& program, access::LibraryLoader& loader,
                                 SchemaRunHost& host, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      reader_(reader),
      program_(program),
      frontEnd_(reader, program, loader, host),
      Panel3(new QWidget(this)),
      splitter_(new QSplitter(Qt::Vertical, this)),
      cb_typInterbase(new QComboBox(Panel3)),
      e_username(new QLineEdit(Panel3)),
      e_password(new QLineEdit(Panel3)),
      b_login(new QPushButton("Login", Panel3)),
      b_logout(new QPushButton("Logout", Panel3)),
      b_Run(new QPushButton("Run", Panel3)),
      b_help(new QPushButton("Help", Panel3)),
      chl_entity(new QListWidget(this)),
      sb_select(CatalogTickButton("sb_select", "S", "Select all (tick every line)", this)),
      sb_unselect(CatalogTickButton("sb_unselect", "D", "Deselect all (untick every line)", this)),
      sb_invert(CatalogTickButton("sb_invert", "I", "Invert selection (swap every tick)", this)),
      ch_triggry(CatalogOptionBox("ch_triggry", "Load Triggers", true, this)),
      ch_procedures(CatalogOptionBox("ch_procedures", "Load Procedures", true, this)),
      ch_indexy(CatalogOptionBox("ch_indexy", "Indexes", true, this)),
      ch_collation(CatalogOptionBox("ch_collation", "Collation", false, this)),
      ch_character_set(CatalogOptionBox("ch_character_set", "Character Set", false, this)),
      ch_views(CatalogOptionBox("ch_views", "Views", true, this)),
      ch_permiss(CatalogOptionBox("ch_permiss", "Permissions", false, this)),
      ch_uzavrit(reader == CatalogReader::Native
                     ? CatalogOptionBox("ch_uzavrit", "Close when loading finished", false, this)
                     : CatalogOptionBox("ch_uzavrit", "Close when reverse engineering finished", true, this)),
      Memo1(new QPlainTextEdit(this)) {
    const bool native = reader == CatalogReader::Native;
    setWindowTitle(native ? "Interbase reverse engineering via native link (ver. 4,5,6)"
                          : "Interbase 4,5 or 6 reverse engineering via BDE");
    SetHelpContext(native ? 1110 : 600);
    Panel3->setObjectName("Panel3");
    cb_typInterbase->setObjectName("cb_typInterbase");
    e_username->setObjectName("e_username");
    e_password->setObjectName("e_password");
    e_password->setEchoMode(QLineEdit::Password);
    b_login->setObjectName("b_login");
    b_logout->setObjectName("b_logout");
    b_Run->setObjectName("b_Run");
    b_help->setObjectName("b_help");
    chl_entity->setObjectName("chl_entity");
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (const std::string& item : frontEnd_.TypeItems()) {
        cb_typInterbase->addItem(ToQString(item));
    }
    cb_typInterbase->setCurrentIndex(0);

    auto* login = new QFormLayout;
    if (native) {
        e_aliasname = new QLineEdit(Panel3);
        e_aliasname->setObjectName("e_aliasname");
        e_aliasname->setPlaceholderText("host/port:path or alias");
        login->addRow("Database", e_aliasname);
    } else {
        ch_aliasname = new QComboBox(Panel3);
        ch_aliasname->setObjectName("ch_aliasname");
        ch_aliasname->setEditable(true);
        for (const access::FirebirdAlias& alias : access::ReadFirebirdAliases(access::FirebirdConfigFolder())) {
            ch_aliasname->addItem(ToQString(alias.alias));
        }
        login->addRow("Alias", ch_aliasname);
    }
    login->addRow("Interbase Type", cb_typInterbase);
    login->addRow("User Name", e_username);
    login->addRow("Password", e_password);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {b_login, b_logout, b_Run, b_help}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    auto* panelLayout = new QHBoxLayout(Panel3);
    panelLayout->addLayout(login, 1);
    panelLayout->addLayout(buttons);

    auto* pages = new QTabWidget(this);
    auto* entities = new QWidget(pages);
    auto* tickButtons = new QVBoxLayout;
    for (QToolButton* button : {sb_select, sb_unselect, sb_invert}) {
        tickButtons->addWidget(button);
    }
    tickButtons->addStretch();
    auto* entitiesLayout = new QHBoxLayout(entities);
    entitiesLayout->addWidget(chl_entity, 1);
    entitiesLayout->addLayout(tickButtons);
    pages->addTab(entities, "Entities");
    auto* settings = new QWidget(pages);
    auto* group = new QGroupBox("Settings", settings);
    auto* groupLayout = new QVBoxLayout(group);
    for (QCheckBox* box :
         {ch_triggry, ch_procedures, ch_indexy, ch_collation, ch_character_set, ch_views, ch_permiss}) {
        groupLayout->addWidget(box);
    }
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->addWidget(group);
    settingsLayout->addWidget(ch_uzavrit);
    settingsLayout->addStretch();
    pages->addTab(settings, "Settings");

    auto* lower = new QWidget(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(pages, 1);
    lowerLayout->addWidget(Memo1, 1);
    splitter_->addWidget(Panel3);
    splitter_->addWidget(lower);
    splitter_->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter_);
    resize(560, 620);

    connect(b_login, &QPushButton::clicked, this, &InterbaseDialog::Login);
    connect(b_logout, &QPushButton::clicked, this, &InterbaseDialog::Logout);
    connect(b_Run, &QPushButton::clicked, this, &InterbaseDialog::Run);
    connect(b_help, &QPushButton::clicked, this, [this] { ShowHelp(); });
    connect(sb_select, &QToolButton::clicked, this, [this] { frontEnd_.TickAll(); });
    connect(sb_unselect, &QToolButton::clicked, this, [this] { frontEnd_.UntickAll(); });
    connect(sb_invert, &QToolButton::clicked, this, [this] { frontEnd_.InvertTicks(); });
    connect(chl_entity, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_) {
            frontEnd_.SetTicked(chl_entity->row(item), item->checkState() == Qt::Checked);
        }
    });
    frontEnd_.OnChanged = [this] { Refresh(); };
    frontEnd_.ProcessEvents = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    Restore();
    Refresh();
    CenterOnScreen();
}

InterbaseDialog::~InterbaseDialog() {
    frontEnd_.OnChanged = {};
    frontEnd_.ProcessEvents = {};
}

const char* InterbaseDialog::Section() const {
    return reader_ == CatalogReader::Native ? "RevEngNatInterb" : "RevEngBDEInterb";
}

std::string InterbaseDialog::DatabaseText() const {
    return FromQString(e_aliasname != nullptr ? e_aliasname->text() : ch_aliasname->currentText());
}

interbase::InterbaseOptions InterbaseDialog::Options() const {
    interbase::InterbaseOptions options;
    options.triggers = ch_triggry->isChecked();
    options.procedures = ch_procedures->isChecked();
    options.indexes = ch_indexy->isChecked();
    options.collation = ch_collation->isChecked();
    options.characterSet = ch_character_set->isChecked();
    options.views = ch_views->isChecked();
    options.permissions = ch_permiss->isChecked();
    return options;
}

void InterbaseDialog::Refresh() {
    const bool loggedOut = frontEnd_.LoginEnabled();
    const bool loggedIn = frontEnd_.SessionEnabled();
    for (QWidget* control :
         {static_cast<QWidget*>(e_aliasname), static_cast<QWidget*>(ch_aliasname), static_cast<QWidget*>(e_username),
          static_cast<QWidget*>(e_password), static_cast<QWidget*>(b_login), static_cast<QWidget*>(cb_typInterbase)}) {
        if (control != nullptr) {
            control->setEnabled(loggedOut);
        }
    }
    for (QWidget* control :
         {static_cast<QWidget*>(b_Run), static_cast<QWidget*>(b_logout), static_cast<QWidget*>(sb_select),
          static_cast<QWidget*>(sb_unselect), static_cast<QWidget*>(sb_invert)}) {
        control->setEnabled(loggedIn);
    }
    // The alias form leaves its list to the user in every state.
    chl_entity->setEnabled(reader_ != CatalogReader::Native || loggedIn);
    FillTables();
    ShowCatalogLog(*Memo1, frontEnd_.LogLines());
}

void InterbaseDialog::FillTables() {
    filling_ = true;
    ShowCatalogTables(
        *chl_entity, frontEnd_.TableCount(), [this](int i) { return frontEnd_.TableName(i); },
        [this](int i) { return frontEnd_.IsTicked(i); });
    filling_ = false;
}

void InterbaseDialog::Login() {
    if (const auto error = frontEnd_.Login(DatabaseText(), FromQString(e_username->text()),
                                           FromQString(e_password->text()), cb_typInterbase->currentIndex())) {
        program_.GetPrompt().AskWithHelp(*error, PromptIcon::Error, PromptButtons::Ok, frontEnd_.LoginErrorHelp());
    }
}

void InterbaseDialog::Logout() {
    frontEnd_.Logout();
}

void InterbaseDialog::Run() {
    if (const auto error = frontEnd_.Run(Options(), cb_typInterbase->currentIndex())) {
        program_.GetPrompt().ShowError(*error);
        return;
    }
    QCoreApplication::processEvents();
    if (ch_uzavrit->isChecked()) {
        accept();
    }
}

void InterbaseDialog::Restore() {
    const FormStorage storage(program_.UserSettings(), Section());
    if (const auto database = storage.Read(e_aliasname != nullptr ? "e_aliasname.Text" : "ch_aliasname.Text")) {
        if (e_aliasname != nullptr) {
            e_aliasname->setText(ToQString(*database));
        } else {
            ch_aliasname->setCurrentText(ToQString(*database));
        }
    }
    if (const auto user = storage.Read("e_username.Text")) {
        e_username->setText(ToQString(*user));
    }
    for (QCheckBox* box :
         {ch_collation, ch_character_set, ch_indexy, ch_procedures, ch_triggry, ch_uzavrit, ch_views, ch_permiss}) {
        const int32_t stored = storage.ReadInteger(FromQString(box->objectName()) + ".Checked", -1);
        if (stored >= 0) {
            box->setChecked(stored != 0);
        }
    }
    const int32_t panelHeight = storage.ReadInteger("Panel3.Height", kDefaultPanelHeight);
    splitter_->setSizes({panelHeight, std::max(1, height() - panelHeight)});
}

void InterbaseDialog::Store() {
    FormStorage::Values values;
    values.push_back({e_aliasname != nullptr ? "e_aliasname.Text" : "ch_aliasname.Text", DatabaseText()});
    values.push_back({"e_username.Text", FromQString(e_username->text())});
    for (QCheckBox* box :
         {ch_collation, ch_character_set, ch_indexy, ch_procedures, ch_triggry, ch_uzavrit, ch_views, ch_permiss}) {
        values.push_back({FromQString(box->objectName()) + ".Checked", box->isChecked() ? "1" : "0"});
    }
    values.push_back({"Panel3.Height", std::to_string(splitter_->sizes().value(0, kDefaultPanelHeight))});
    FormStorage(program_.UserSettings(), Section()).Write(values);
}

void InterbaseDialog::done(int result) {
    Store();
    TForm_predek::done(result);
}

}  // namespace zentaro
