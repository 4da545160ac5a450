/*
 * Edits the name, author and note of one gallery item and shows its fragment as a tree. The
 * constructor reads the item's texts into the controls once, and the item stays untouched while
 * the user types. Ok converts the texts, writes them to the item and accepts; Cancel just rejects.
 * EditGalleryItem wraps this in one modal call and reports whether the dialog was confirmed.
 */
#include "editors/gallery/Tf_galer_polozka.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "diagram/qt/QtConversions.h"
#include "editors/common/CtrlDoubleClick.h"
#include "editors/common/NamedControls.h"
#include "editors/common/TypedText.h"
#include "editors/logic/gallery/GalleryItemLogic.h"
#include "project/gallery/TGalerPolozka.h"
#include "project/settings/TGlobal.h"
#include "shell/common/Icons.h"

namespace zentaro {

namespace {

constexpr int32_t kGalleryItemHelpContext = 575;
// The structure tree's pictures by image number.
constexpr const char* kFragmentIcons[] = {"tree-entity",      "tree-dependent-entity", "tree-attribute",
                                          "tree-foreign-key", "tree-primary-key",      "tree-primary-foreign-key"};

// Builds the item for a node and, by recursion, for everything below it. The result has no owner
// until the caller adds it to a parent item or to the tree, which then deletes it. The image
// number indexes kFragmentIcons and must be from 0 to 5; 2, for example, gives "tree-attribute".
QTreeWidgetItem* FragmentItem(const FragmentNode& node) {
    auto* item = new QTreeWidgetItem({ToQString(node.name)});
    item->setIcon(0, ProgramIcon(kFragmentIcons[node.image]));
    item->setData(0, Qt::UserRole, node.image);
    for (const FragmentNode& child : node.children) {
        item->addChild(FragmentItem(child));
    }
    return item;
}

}  // namespace

Tf_galer_polozka::Tf_galer_polozka(TGlobal& program, TGalerPolozka& item, QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      item_(item),
      name_(NamedEdit(this, "e_nazev")),
      author_(NamedEdit(this, "e_autor")),
      note_(new QPlainTextEdit(this)) {
    setWindowTitle("Gallery Item");
    setObjectName("f_galer_polozka");
    SetHelpContext(kGalleryItemHelpContext);
    const GalleryItemTexts texts = ReadGalleryItem(item);
    name_->setText(ToQString(texts.name));
    author_->setText(ToQString(texts.author));
    note_->setObjectName("m_poznamka");
    note_->setPlainText(LinesText(texts.note));
    EditMemoOnCtrlDoubleClick(program, *note_);
    auto* database = NamedEdit(this, "e_database");
    // The database name is worked out from the fragment, so it is for reading only and Ok does not
    // write it back.
    database->setReadOnly(true);
    database->setText(ToQString(item.Fragment.GetDatabaseName(program.Definitions().TypeSets)));

    auto* pages = new QTabWidget(this);
    auto* properties = new QWidget(pages);
    auto* form = new QFormLayout(properties);
    form->addRow("Name", name_);
    form->addRow("Author", author_);
    form->addRow("Database", database);
    form->addRow("Note", note_);
    pages->addTab(properties, "Properties");
    auto* structure = new QTreeWidget(pages);
    structure->setObjectName("tv_structure");
    structure->setHeaderHidden(true);
    for (const FragmentNode& node : FragmentStructure(item.Fragment)) {
        structure->addTopLevelItem(FragmentItem(node));
    }
    // This has to follow the loop, since it expands only the items already in the tree.
    structure->expandAll();
    pages->addTab(structure, "Structure");

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = NamedButton(*buttons, "OK", "b_ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &Tf_galer_polozka::Ok);
    connect(NamedButton(*buttons, "Cancel", "b_cancel"), &QPushButton::clicked, this, &QDialog::reject);
    connect(NamedButton(*buttons, "Help", "b_help"), &QPushButton::clicked, this, [this] { ShowHelp(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(buttons);
    resize(420, 380);
}

void Tf_galer_polozka::Ok() {
    // One converter handles all three texts, so a single warning can cover them. The warning comes
    // after the item has been written and does not keep the dialog open.
    TypedText typed;
    WriteGalleryItem(item_, {typed(name_->text()), typed(author_->text()), typed.Lines(note_->toPlainText())});
    typed.WarnIfLost(program_.GetPrompt());
    accept();
}

bool EditGalleryItem(TGlobal& program, QWidget* owner, TGalerPolozka& item) {
    Tf_galer_polozka dialog(program, item, owner);
    // The result is taken from Accepted() and not from exec(). The gallery window relies on it to
    // decide whether to mark the gallery modified and refill its views.
    dialog.exec();
    return dialog.Accepted();
}

}  // namespace zentaro
