/*
 * Lets the user tick templates and variables and save them to an export file, either loose or as a
 * package. The selection and package data live in choices_; tree items only point at its nodes, so
 * the tree must be rebuilt if those nodes are replaced. Ticks and the package switch are written
 * to choices_ at once, while the text fields are collected by ReadPage when Export starts.
 * showing_ marks ticks set by code, so that they are not taken for the user's.
 */
#include "generator/ui/Tf_sablony_export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "diagram/qt/window/SaveFileDialog.h"
#include "generator/ui/TemplatePropertiesForm.h"
#include "model/common/Services.h"
#include "project/settings/TGlobal.h"
#include "shell/common/Icons.h"

namespace zentaro {

namespace {

// The item must not be null; every item in this tree gets its node when it is created.
const ExportNode* NodeOf(const QTreeWidgetItem* item) {
    return static_cast<const ExportNode*>(item->data(0, Qt::UserRole).value<void*>());
}

// Goes down the whole branch, adding each child before its own children, so the tree keeps the
// order of the nodes.
void AddItems(QTreeWidgetItem* parent, const ExportNode& node) {
    for (const auto& child : node.children) {
        auto* item = new QTreeWidgetItem(parent, {TemplateText(child->text), TemplateText(child->category)});
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(child.get())));
        AddItems(item, *child);
    }
}

}  // namespace

Tf_sablony_export::Tf_sablony_export(TGlobal& program, TProjekt& model, const TPackage* package, UiPrompt& prompt,
                                     QWidget* owner)
    : TForm_predek(program.Settings, owner),
      program_(program),
      prompt_(prompt),
      choices_(program.Definitions(), model, program.Settings.ExpertsOnly, package, program.GetGuidGenerator()),
      pages_(new QTabWidget),
      tree_(new QTreeWidget),
      asPackage_(new QCheckBox("Export as package")),
      packageName_(new QLineEdit),
      author_(new QLineEdit),
      company_(new QLineEdit),
      version_(new QLineEdit),
      modelTemplatesAs_(new QComboBox),
      notes_(new QPlainTextEdit) {
    setWindowTitle("Templates and variables export");
    setSizeGripEnabled(true);
    // Kept as a function so that Export only sees a path or nothing. An empty path from the dialog
    // means it was cancelled and becomes nullopt.
    chooseFile_ = [this](const std::string& proposed) -> std::optional<std::filesystem::path> {
        std::filesystem::path file = ShowSaveFileDialog(this, {"Export", "Template export files (*.te2);;All files (*)",
                                                               "te2", TemplateText(proposed).toStdString()});
        if (file.empty()) {
            return std::nullopt;
        }
        return file;
    };
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(2);
    // Names are shown whole; the category column takes the rest.
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    pages_->addTab(tree_, "Export");
    auto* packagePage = new QWidget;
    auto* form = new QFormLayout(packagePage);
    form->addRow(asPackage_);
    form->addRow("Package name", packageName_);
    form->addRow("Author", author_);
    form->addRow("Company", company_);
    form->addRow("Version", version_);
    form->addRow("Save model templates as", modelTemplatesAs_);
    pages_->addTab(packagePage, "Package");
    pages_->addTab(notes_, "Notes");
    // Entries follow the order of ModelTemplatePlaces, because ReadPage hands back only the chosen
    // index.
    for (const std::string& place : choices_.ModelTemplatePlaces()) {
        modelTemplatesAs_->addItem(TemplateText(place));
    }

    auto* tools = new QHBoxLayout;
    const auto tool = [this, tools](const QIcon& icon, const QString& text, const QString& hint,
                                    const std::function<void()>& run) {
        auto* button = new QToolButton;
        button->setIcon(icon);
        button->setText(text);
        button->setToolTip(hint);
        // A button without an icon shows just its text, as the one-letter selection buttons do.
        button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
        tools->addWidget(button);
        connect(button, &QToolButton::clicked, this, run);
    };
    tool(ThemeIcon("document-save", "save"), "Export", "Export", [this] { Export(); });
    // The selection buttons change choices_ first and then redraw the ticks from it, so the tree
    // never has to work out the result itself.
    tool(QIcon(), "S", "Select all (tick every line)", [this] {
        choices_.SelectAll();
        ShowChecks();
    });
    tool(QIcon(), "D", "Deselect all (untick every line)", [this] {
        choices_.ClearSelection();
        ShowChecks();
    });
    tool(QIcon(), "I", "Invert selection (swap every tick)", [this] {
        choices_.InvertSelection();
        ShowChecks();
    });
    tools->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(pages_);

    connect(asPackage_, &QCheckBox::toggled, this, &Tf_sablony_export::SetPackageMode);
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // showing_ is tested before the node is used, so changes made while the tree is being
        // built are dropped early. Lines that hold no object have no tick to pass on.
        if (const ExportNode* node = NodeOf(item); !showing_ && column == 0 && node->HoldsObject()) {
            node->SetSelected(item->checkState(0) == Qt::Checked);
        }
    });
    packageName_->setText(TemplateText(choices_.packageName));
    author_->setText(TemplateText(choices_.author));
    company_->setText(TemplateText(choices_.company));
    version_->setText(TemplateText(choices_.version));
    notes_->setPlainText(TemplateText(choices_.notes));
    asPackage_->setChecked(choices_.packageMode);
    // Called directly because setChecked(false) on a fresh, unticked box fires no toggled signal,
    // and the package fields would stay enabled.
    SetPackageMode(choices_.packageMode);
    ShowTree();
    resize(620, 520);
}

void Tf_sablony_export::ShowTree() {
    // Filling in item data fires itemChanged too, so the handler has to be held off while the
    // items are made.
    showing_ = true;
    tree_->clear();
    for (const auto& root : choices_.Tree()) {
        auto* item = new QTreeWidgetItem(tree_, {TemplateText(root->text)});
        item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(root.get())));
        AddItems(item, *root);
    }
    showing_ = false;
    // Comes after the flag is cleared, since ShowChecks raises and clears it itself; calling it
    // earlier would end the protection too soon.
    ShowChecks();
    // Ticked items come into view.
    for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
        // An item without a check box reports Unchecked, so plain group lines do not match here.
        if ((*it)->checkState(0) == Qt::Checked) {
            // Every ancestor has to be open for a line to be visible: a ticked item two levels
            // below its root opens its parent and the root.
            for (QTreeWidgetItem* up = (*it)->parent(); up != nullptr; up = up->parent()) {
                up->setExpanded(true);
            }
        }
    }
}

void Tf_sablony_export::ShowChecks() {
    showing_ = true;
    for (QTreeWidgetItemIterator it(tree_); *it != nullptr; ++it) {
        // Only nodes that hold an object get a check state, and setting it is what makes Qt draw
        // the box; the others stay plain headings.
        if (const ExportNode* node = NodeOf(*it); node->HoldsObject()) {
            (*it)->setCheckState(0, node->Selected() ? Qt::Checked : Qt::Unchecked);
        }
    }
    showing_ = false;
}

// Disabling the fields keeps their text, so switching the mode off and on again loses nothing the
// user typed.
void Tf_sablony_export::SetPackageMode(bool on) {
    choices_.packageMode = on;
    for (QWidget* field :
         {static_cast<QWidget*>(packageName_), static_cast<QWidget*>(author_), static_cast<QWidget*>(company_),
          static_cast<QWidget*>(version_), static_cast<QWidget*>(modelTemplatesAs_)}) {
        field->setEnabled(on);
    }
}

void Tf_sablony_export::ReadPage() {
    choices_.packageName = ModelText(packageName_->text());
    choices_.author = ModelText(author_->text());
    choices_.company = ModelText(company_->text());
    choices_.version = ModelText(version_->text());
    // The text control separates lines with a single \n, while the notes are stored with \r\n:
    // "a\nb" becomes "a\r\nb".
    choices_.notes = ModelText(notes_->toPlainText().replace('\n', "\r\n"));
    // An index into ModelTemplatePlaces, or -1 if that list is empty.
    choices_.modelTemplatesAs = modelTemplatesAs_->currentIndex();
}

void Tf_sablony_export::Export() {
    // Must come first: the check, the proposed file name and the save all work on choices_, not on
    // the controls.
    ReadPage();
    if (const std::optional<std::string> problem = choices_.Check()) {
        prompt_.Ask(*problem, PromptIcon::Error, PromptButtons::Cancel);
        // Tab 1 is "Package", by the order of the addTab calls; it is brought forward so that the
        // focused name field can be seen.
        pages_->setCurrentIndex(1);
        packageName_->setFocus();
        return;
    }
    // A cancelled file dialog ends the export without a message. The dialog stays open after a
    // save as well, so another selection can be exported right away.
    if (const std::optional<std::filesystem::path> file = chooseFile_(choices_.ProposedFileName())) {
        try {
            choices_.Save(*file, program_.Settings.XmlHeader);
        } catch (const std::exception& error) {
            // A failed save is reported here instead of leaving the button's handler as an
            // exception; choices_ and the controls stay as they are for another try.
            prompt_.ShowError(error.what());
        }
    }
}

}  // namespace zentaro
