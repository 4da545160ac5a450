/*
 * Edits one user-defined editor through a detached set of fields. The constructor fills the
 * controls from the caller's TUserEdit by way of SetFields, and Fields gathers them again. Ok is
 * the only place that writes to the copy, and only after CheckUserEditor finds no problem. The
 * copy is held by reference, so it must outlive the dialog.
 */
#include "generator/ui/Tf_UserVarEditorEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "generator/manager/UserEditorCopies.h"
#include "generator/ui/TemplatePropertiesForm.h"
#include "model/common/Services.h"
#include "model/objects/TUserEdit.h"

namespace zentaro {

Tf_UserVarEditorEdit::Tf_UserVarEditorEdit(const GlobalSettings& settings, UiPrompt& prompt, TUserEdit& copy,
                                           bool newEditor, QWidget* owner)
    : TForm_predek(settings, owner),
      prompt_(prompt),
      copy_(copy),
      name_(new QLineEdit),
      caption_(new QLineEdit),
      order_(new QLineEdit),
      width_(new QLineEdit),
      type_(new QComboBox),
      level_(new QComboBox),
      owner_(new QComboBox),
      default_(new QLineEdit),
      enabled_(new QCheckBox("Enabled")),
      itemsLabel_(new QLabel("Items")),
      items_(new QLineEdit) {
    setWindowTitle("User-defined editor");
    // The combo index is used directly as the type number, so entries are added in ascending order
    // from 0; the levels below work the same way.
    for (int type = 0; type < 3; ++type) {
        type_->addItem(QString::fromUtf8(std::string(UserEditorTypeName(type))));
    }
    for (int level = 0; level < kUserEditorLevelCount; ++level) {
        level_->addItem(QString::fromUtf8(std::string(UserEditorLevelName(level))));
    }
    owner_->addItems({"Model", "User-defined template"});
    // The enabled state carries meaning beyond the looks: Fields reads the box only while it is
    // enabled.
    owner_->setEnabled(newEditor);

    auto* form = new QFormLayout;
    form->addRow("Variable", name_);
    form->addRow("Description", caption_);
    form->addRow("Order", order_);
    form->addRow("Width", width_);
    form->addRow("Datatype", type_);
    form->addRow("Availability", level_);
    form->addRow("Owner", owner_);
    form->addRow("Default", default_);
    form->addRow("", enabled_);
    form->addRow(itemsLabel_, items_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &Tf_UserVarEditorEdit::Ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Help), &QPushButton::clicked, this, [this] { ShowHelp(); });
    // Items can be typed only for the types that use them; the text stays in place when the type
    // changes, so switching back does not lose it.
    connect(type_, &QComboBox::currentIndexChanged, this, [this](int type) {
        itemsLabel_->setEnabled(UserEditorItemsEnabled(type));
        items_->setEnabled(UserEditorItemsEnabled(type));
    });
    // Comes last, when all the boxes have their entries; before that setCurrentIndex would select
    // nothing.
    SetFields(ShowUserEditor(copy));
}

void Tf_UserVarEditorEdit::SetFields(const UserEditorFields& fields) {
    name_->setText(TemplateText(fields.name));
    caption_->setText(TemplateText(fields.caption));
    order_->setText(TemplateText(fields.order));
    width_->setText(TemplateText(fields.width));
    type_->setCurrentIndex(fields.type);
    level_->setCurrentIndex(fields.level);
    // The box has only entries 0 and 1, so an owner of 2 is shown as entry 1 and one of -1 as
    // entry 0.
    owner_->setCurrentIndex(std::clamp(fields.owner, 0, 1));
    default_->setText(TemplateText(fields.defaultValue));
    enabled_->setChecked(fields.enabled);
    items_->setText(TemplateText(fields.items));
    // Set here as well, because currentIndexChanged stays silent when the index does not change:
    // the box starts at 0, so showing type 0 would leave the items in their old state.
    itemsLabel_->setEnabled(UserEditorItemsEnabled(fields.type));
    items_->setEnabled(UserEditorItemsEnabled(fields.type));
}

// Order and width are passed on as typed text; nothing is parsed here, so a bad number still
// reaches CheckUserEditor in Ok.
UserEditorFields Tf_UserVarEditorEdit::Fields() const {
    UserEditorFields fields;
    fields.name = ModelText(name_->text());
    fields.caption = ModelText(caption_->text());
    fields.order = ModelText(order_->text());
    fields.width = ModelText(width_->text());
    fields.type = type_->currentIndex();
    fields.level = level_->currentIndex();
    // A built-in definition's editor keeps its owner: the box offers only the two others.
    fields.owner = owner_->isEnabled() ? owner_->currentIndex() : copy_.Origin;
    fields.defaultValue = ModelText(default_->text());
    fields.enabled = enabled_->isChecked();
    fields.items = ModelText(items_->text());
    return fields;
}

void Tf_UserVarEditorEdit::Ok() {
    const UserEditorFields fields = Fields();
    if (const std::optional<UserEditorProblem> problem = CheckUserEditor(fields)) {
        prompt_.Ask(problem->message, PromptIcon::Error, PromptButtons::Cancel);
        // Indexed by the problem's focus value, so the sequence must match that enumeration: 0 is
        // the name, 2 the order, 5 the items. A new focus value needs its control here, or the
        // index runs past the array.
        QLineEdit* const controls[] = {name_, caption_, order_, width_, default_, items_};
        controls[static_cast<int>(problem->focus)]->setFocus();
        return;
    }
    // Stored before accept closes the dialog, so a caller that sees it accepted finds the copy
    // already updated.
    StoreUserEditor(fields, copy_);
    accept();
}

}  // namespace zentaro
