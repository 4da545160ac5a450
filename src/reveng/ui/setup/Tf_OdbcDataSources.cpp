/*
 * A dialog lists the ODBC data sources of the user and the system and writes changes to the user's
 * own ones through the ini files. The table and sources_ run in parallel, row for row, and a row
 * number is used as an index into the vector. After each successful write Fill reads the files
 * again and rebuilds both, so what is shown comes from disk. A failed write is shown through
 * prompt_ and leaves the list as it was.
 */
#include "reveng/ui/setup/Tf_OdbcDataSources.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

#include "diagram/qt/QtConversions.h"
#include "model/common/Services.h"
#include "model/common/Text.h"

namespace zentaro::reveng {

namespace {

// The name, driver and attributes of one data source, edited in a small box.
bool EditSource(QWidget* owner, OdbcDataSource& source, const StringList& drivers) {
    // The source is changed only after OK; on Cancel it is returned untouched with false.
    QDialog box(owner);
    box.setWindowTitle(source.name.empty() ? "New data source" : "Data source");
    auto* form = new QFormLayout(&box);
    auto* name = new QLineEdit(ToQString(source.name));
    name->setObjectName("EdName");
    auto* driver = new QComboBox;
    driver->setObjectName("CbDriver");
    driver->setEditable(true);
    for (const std::string& d : drivers) {
        driver->addItem(ToQString(d));
    }
    // The box is editable, so a driver missing from the list is still shown and kept, and another
    // can be typed.
    driver->setCurrentText(ToQString(source.driver));
    auto* attributes = new QPlainTextEdit(ToQString(JoinLines(source.attributes)));
    attributes->setObjectName("MeAttributes");
    attributes->setPlaceholderText("Database=/path/to/file.db");
    form->addRow("&Name:", name);
    form->addRow("&Driver:", driver);
    form->addRow("&Attributes (name=value):", attributes);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    if (box.exec() != QDialog::Accepted) {
        return false;
    }
    source.name = TrimBlanks(FromQString(name->text()));
    source.driver = TrimBlanks(FromQString(driver->currentText()));
    source.attributes.clear();
    // Blank lines are dropped and the others trimmed, so an indented "Database=/a.db" followed by
    // an empty line gives the single attribute "Database=/a.db".
    for (const std::string& line : SplitLines(FromQString(attributes->toPlainText()))) {
        if (!TrimBlanks(line).empty()) {
            source.attributes.push_back(TrimBlanks(line));
        }
    }
    return true;
}

}  // namespace

Tf_OdbcDataSources::Tf_OdbcDataSources(const GlobalSettings& settings, UiPrompt& prompt, OdbcIniFiles files)
    : TForm_predek(settings),
      prompt_(prompt),
      files_(std::move(files)),
      list_(new QTableWidget(0, 3)),
      edit_(new QPushButton("&Edit...")),
      remove_(new QPushButton("&Remove")),
      ok_(nullptr) {
    setWindowTitle("ODBC data sources");
    list_->setObjectName("ListSources");
    list_->setHorizontalHeaderLabels({"Name", "Driver", "Kind"});
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(list_, 1);
    auto* side = new QVBoxLayout;
    auto* add = new QPushButton("&Add...");
    add->setObjectName("SbAdd");
    edit_->setObjectName("SbEdit");
    remove_->setObjectName("SbRemove");
    for (QPushButton* button : {add, edit_, remove_}) {
        // Push buttons in a dialog take the Enter key by default once focused; turning that off
        // leaves Enter to the dialog's default button.
        button->setAutoDefault(false);
        side->addWidget(button);
    }
    side->addStretch(1);
    row->addLayout(side);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close);
    // Has to be set before Fill runs below, because Fill ends in EnableButtons, which uses ok_.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this] { Edit(true); });
    connect(edit_, &QPushButton::clicked, this, [this] { Edit(false); });
    connect(remove_, &QPushButton::clicked, this, [this] {
        if (std::optional<std::string> name = Chosen()) {
            Remove(*name);
        }
    });
    connect(list_, &QTableWidget::itemSelectionChanged, this, &Tf_OdbcDataSources::EnableButtons);
    Fill();
    resize(560, 320);
}

// Reads the sources anew and drops the old rows along with their items, so the earlier selection
// is lost. A caller that wants a row selected has to select it afterwards, as Save does.
void Tf_OdbcDataSources::Fill() {
    sources_ = ListOdbcDataSources(files_);
    list_->setRowCount(0);
    for (const OdbcDataSource& source : sources_) {
        const int row = list_->rowCount();
        list_->insertRow(row);
        list_->setItem(row, 0, new QTableWidgetItem(ToQString(source.name)));
        list_->setItem(row, 1, new QTableWidgetItem(ToQString(source.driver)));
        list_->setItem(row, 2, new QTableWidgetItem(source.system ? "System" : "User"));
    }
    EnableButtons();
}

// Qt keeps the current cell apart from the selection, so both are tested: a current row that is
// not selected does not count. The range test covers a selection signal arriving while Fill has
// replaced sources_ but not yet the rows.
std::optional<std::string> Tf_OdbcDataSources::Chosen() const {
    const int row = list_->currentRow();
    if (row < 0 || static_cast<size_t>(row) >= sources_.size() || list_->selectedItems().isEmpty()) {
        return std::nullopt;
    }
    return sources_[static_cast<size_t>(row)].name;
}

void Tf_OdbcDataSources::EnableButtons() {
    const int row = list_->currentRow();
    const bool chosen = Chosen().has_value();
    // Chosen is tested first, which makes the row a valid index. A system source can be picked
    // with OK but not edited or removed.
    const bool user = chosen && !sources_[static_cast<size_t>(row)].system;
    edit_->setEnabled(user);
    remove_->setEnabled(user);
    ok_->setEnabled(chosen);
}

// An empty `replaced` stands for a new source. An exception from the write becomes a message and
// false, which makes Edit open its box again.
bool Tf_OdbcDataSources::Save(const OdbcDataSource& source, const std::string& replaced) {
    try {
        SaveUserDataSource(files_, source, replaced);
    } catch (const std::exception& e) {
        prompt_.ShowError(e.what());
        return false;
    }
    Fill();
    for (size_t i = 0; i < sources_.size(); ++i) {
        // A system source may bear the same name, so only the user's entry is selected.
        if (!sources_[i].system && sources_[i].name == source.name) {
            list_->selectRow(static_cast<int>(i));
        }
    }
    return true;
}

// Nothing is selected again after a removal, so Edit, Remove and OK stay disabled until another
// row is picked.
bool Tf_OdbcDataSources::Remove(const std::string& name) {
    try {
        RemoveUserDataSource(files_, name);
    } catch (const std::exception& e) {
        prompt_.ShowError(e.what());
        return false;
    }
    Fill();
    return true;
}

void Tf_OdbcDataSources::Edit(bool add) {
    OdbcDataSource source;
    std::string replaced;
    if (!add) {
        const int row = list_->currentRow();
        if (!Chosen()) {
            return;
        }
        // A copy is edited, so Cancel leaves the list unchanged. The old name is kept apart
        // because the box overwrites it: renaming "a" to "b" saves source "b" with `replaced`
        // still "a".
        source = sources_[static_cast<size_t>(row)];
        replaced = source.name;
    }
    const StringList drivers = ListOdbcDrivers(files_);
    // After a failed save the box comes back with the values just entered, since they are already
    // in source. The loop ends with a successful save or Cancel.
    while (EditSource(this, source, drivers)) {
        if (Save(source, replaced)) {
            return;
        }
    }
}

}  // namespace zentaro::reveng
