/*
 * Runs the shared part of the connection setup dialogs: the buttons, the rows of controls and the
 * tracking of unsaved edits. The Add methods wire their controls to Changed, which turns Apply on
 * unless a FillScope is open. The enabled state of Apply is itself the record of pending edits: OK
 * reads it to decide whether to call Apply, which passes the parameter list to the form's
 * SaveParams and turns the button off. A form therefore loads its controls inside a FillScope, or
 * its own filling would count as an edit.
 */
#include "reveng/ui/setup/Tf_ConSetUp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentaro::reveng {

Tf_ConSetUp::Tf_ConSetUp(const GlobalSettings& settings, StringList& params, const QString& caption)
    : TForm_predek(settings), params_(params), body_(new QVBoxLayout), apply_(nullptr) {
    setWindowTitle(caption);
    setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    // The dialog's layout takes ownership of body_, still empty here; derived constructors fill it
    // later, and it stays above the buttons because it was added first.
    layout->addLayout(body_);
    // In the form from the start: OK is its default button only when made so inside it.
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("BbOk");
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    cancel->setObjectName("BbCancel");
    apply_ = buttons->addButton("Apply", QDialogButtonBox::ApplyRole);
    apply_->setObjectName("BbApply");
    apply_->setEnabled(false);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (apply_->isEnabled()) {
            Apply();
        }
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, &Tf_ConSetUp::Apply);
    layout->addWidget(buttons);
}

void Tf_ConSetUp::PrepareSetUp(const SetUpContext&) {}

void Tf_ConSetUp::LoadParams(const StringList&) {}

void Tf_ConSetUp::SaveParams(StringList&) const {}

void Tf_ConSetUp::Apply() {
    SaveParams(params_);
    apply_->setEnabled(false);
}

void Tf_ConSetUp::Changed() {
    if (!filling_) {
        apply_->setEnabled(true);
    }
}

// The grid joins the body at its first use, so its place among the other things a form puts into
// Body() depends on that moment.
QFormLayout& Tf_ConSetUp::Fields() {
    if (fields_ == nullptr) {
        fields_ = new QFormLayout;
        body_->addLayout(fields_);
    }
    return *fields_;
}

QLineEdit* Tf_ConSetUp::AddEdit(const char* name, const char* caption) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMinimumWidth(260);
    Fields().addRow(caption, edit);
    connect(edit, &QLineEdit::textChanged, this, &Tf_ConSetUp::Changed);
    return edit;
}

// The first item added to an empty combo becomes current and emits currentTextChanged, so filling
// the list outside a FillScope enables Apply.
QComboBox* Tf_ConSetUp::AddCombo(const char* name, const char* caption, bool editable) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(editable);
    Fields().addRow(caption, combo);
    connect(combo, &QComboBox::currentTextChanged, this, &Tf_ConSetUp::Changed);
    return combo;
}

// The grid's field is the row widget that holds the edit and the button, so Fields().labelForField
// needs that widget, not the returned edit.
QLineEdit* Tf_ConSetUp::AddBrowseEdit(const char* name, const char* caption,
                                      std::function<QString(const QString& current)> choose) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMinimumWidth(260);
    auto* browse = new QPushButton("...");
    // An auto-default button takes over Enter from OK while it has the focus.
    browse->setAutoDefault(false);
    browse->setObjectName(QString(name) + "Browse");
    layout->addWidget(edit, 1);
    layout->addWidget(browse);
    Fields().addRow(caption, row);
    connect(edit, &QLineEdit::textChanged, this, &Tf_ConSetUp::Changed);
    connect(browse, &QPushButton::clicked, this, [edit, choose = std::move(choose)] {
        const QString file = choose(edit->text());
        // An empty result, as from a cancelled file dialog, keeps the current text.
        if (!file.isEmpty()) {
            edit->setText(file);
        }
    });
    return edit;
}

QCheckBox* Tf_ConSetUp::AddCheck(const char* name, const char* caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    Fields().addRow(box);
    connect(box, &QCheckBox::toggled, this, &Tf_ConSetUp::Changed);
    return box;
}

}  // namespace zentaro::reveng
