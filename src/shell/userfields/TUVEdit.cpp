/*
 * Builds one input control per user field on a scroll box and moves values between the controls
 * and the variables. BuildControls lays the controls out and fills them, StoreValues writes them
 * back, and EditAsText stores first, edits the variables as lines and, after OK, builds the
 * controls again. Each entry of controls_ ties a widget to its field and to the value first shown,
 * which is how an untouched field is told from a changed one. The widgets themselves belong to the
 * scroll box's content widget.
 */
#include "shell/userfields/TUVEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <algorithm>

#include "diagram/qt/QtConversions.h"
#include "model/objects/TUserEdit.h"
#include "model/vars/TListVars.h"
#include "shell/texteditor/TextEditorEntry.h"

namespace zentaro {

namespace {

constexpr int kLeft = 5;
constexpr int kGap = 3;
constexpr int kEditWidth = 121;
constexpr int kListWidth = 145;
constexpr int kCheckBoxExtra = 40;
constexpr int kNoFieldsWidth = 300;

}  // namespace

TUVEdit::TUVEdit(QScrollArea& scrollBox, uint8_t kind, const TProjekt& model)
    : scrollBox_(scrollBox), kind_(kind), model_(model) {}

QWidget& TUVEdit::Content() {
    if (scrollBox_.widget() == nullptr) {
        auto* content = new QWidget;
        content->setObjectName("UserFields");
        scrollBox_.setWidget(content);
    }
    return *scrollBox_.widget();
}

void TUVEdit::BuildControls(TListVars& vars) {
    ClearControls();
    QWidget& content = Content();
    int top = kGap;
    int right = 0;
    // Stacks widgets downwards: one 20 high placed at top 3 moves top to 3 + 20 + 3 = 26. The show
    // call is needed because a child added to a parent that is already visible stays hidden. The
    // widest extent is gathered in right for the content's size.
    auto place = [&](QWidget* widget, int width) {
        widget->setGeometry(kLeft, top, width, widget->sizeHint().height());
        widget->show();
        top += widget->height() + kGap;
        right = std::max(right, kLeft + width);
    };
    auto label = [&](const UserField& field) {
        auto* caption = new QLabel(ToQString(field.caption), &content);
        place(caption, caption->sizeHint().width());
        return caption;
    };
    for (UserField& field : GatherUserFields(model_, kind_)) {
        QWidget* control = nullptr;
        switch (field.type) {
            case TUserEdit::kText: {
                QLabel* caption = label(field);
                auto* edit = new QLineEdit(&content);
                caption->setBuddy(edit);
                place(edit, field.length > 0 ? field.length : kEditWidth);
                control = edit;
                break;
            }
            case TUserEdit::kLogical: {
                auto* check = new QCheckBox(ToQString(field.caption), &content);
                const QFontMetrics metrics(content.font());
                place(check,
                      field.length > 0 ? field.length : metrics.horizontalAdvance(check->text()) + kCheckBoxExtra);
                control = check;
                break;
            }
            case TUserEdit::kEnumeration: {
                QLabel* caption = label(field);
                auto* list = new QComboBox(&content);
                caption->setBuddy(list);
                for (const std::string& item : SplitUserFieldItems(field.items)) {
                    list->addItem(ToQString(item));
                }
                place(list, field.length > 0 ? field.length : kListWidth);
                control = list;
                break;
            }
            default:
                // A field of another type gets no control and no entry, so StoreValues leaves its
                // variable alone.
                continue;
        }
        // The name is read before the field is moved into the entry; after the move, field must
        // not be used.
        control->setObjectName(ToQString(field.name));
        controls_.push_back({control, std::move(field)});
    }
    if (controls_.empty()) {
        auto* none = new QLabel(ToQString(NoUserFieldsText(kind_)), &content);
        none->setObjectName("NoUserFields");
        none->setWordWrap(true);
        // At least 300 wide: a viewport of 400 gives 390, while one of 200 gives 300 and the box
        // scrolls.
        const int width = std::max(scrollBox_.viewport()->width() - 2 * kLeft, kNoFieldsWidth);
        none->setGeometry(kLeft, top, width, none->heightForWidth(width));
        none->show();
        right = kLeft + width;
        top += none->height() + kGap;
    }
    content.resize(right + kLeft, top);
    // Lists get their selection here, as LoadValues sets only line edits and check boxes. This
    // must come first, because LoadValues also records what each list shows.
    for (const Control& control : controls_) {
        if (auto* list = qobject_cast<QComboBox*>(control.widget)) {
            const StringList items = SplitUserFieldItems(control.field.items);
            list->setCurrentIndex(UserFieldSelection(items, vars, control.field));
        }
    }
    LoadValues(vars);
}

void TUVEdit::LoadValues(TListVars& vars) {
    for (Control& control : controls_) {
        if (auto* edit = qobject_cast<QLineEdit*>(control.widget)) {
            edit->setText(ToQString(UserFieldText(vars, control.field)));
        } else if (auto* check = qobject_cast<QCheckBox*>(control.widget)) {
            check->setChecked(UserFieldChecked(vars, control.field));
        }
        // Read back from the control and not from the variable, so StoreValues compares two values
        // of the same form.
        control.shown = ValueOf(control);
    }
}

QString TUVEdit::ValueOf(const Control& control) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(control.widget)) {
        return edit->text();
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(control.widget)) {
        return check->isChecked() ? "1" : "0";
    }
    const auto* list = qobject_cast<const QComboBox*>(control.widget);
    return list != nullptr ? list->currentText() : QString();
}

void TUVEdit::StoreValues(TListVars& vars) const {
    for (const Control& control : controls_) {
        const std::string& name = control.field.name;
        // A variable that does not exist is created only when its control was changed: a field
        // opened empty and left empty adds nothing. An existing variable goes on to be written
        // even if its control is untouched.
        if (!vars.Exists(name) && ValueOf(control) == control.shown) {
            continue;
        }
        if (const auto* edit = qobject_cast<const QLineEdit*>(control.widget)) {
            vars.SetString(name, FromQString(edit->text()));
        } else if (const auto* check = qobject_cast<const QCheckBox*>(control.widget)) {
            vars.SetBoolean(name, check->isChecked());
        } else if (const auto* list = qobject_cast<const QComboBox*>(control.widget)) {
            // A list without items has no selection to store: the variable stays as it was.
            if (list->currentIndex() >= 0) {
                vars.SetString(name, FromQString(list->currentText()));
            }
        }
    }
}

void TUVEdit::ClearControls() {
    // The entries go first, since they point at the widgets deleted below. The content widget
    // itself stays for the next build.
    controls_.clear();
    if (QWidget* content = scrollBox_.widget()) {
        // The labels too: everything on the scroll box, last first.
        const QList<QWidget*> children = content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            delete *it;
        }
    }
}

bool TUVEdit::EditAsText(TGlobal& program, QWidget* form, TListVars& vars) {
    // Input in the controls is put into the variables first, so the text shows it; it stays stored
    // there even when the edit is cancelled.
    StoreValues(vars);
    vars.StoreToLines();
    StringList lines = vars.Lines();
    const bool confirmed = EditTextModal(program, form, lines);
    if (confirmed) {
        vars.SetLines(std::move(lines));
    }
    // Parsed after a cancel too, when the lines are still those StoreToLines wrote; the controls
    // are built again only after OK.
    vars.ParseLines();
    if (confirmed) {
        BuildControls(vars);
    }
    return confirmed;
}

bool TUVEdit::EditAsTextIfCtrl(TGlobal& program, QWidget* form, TListVars& vars) {
    // Without Ctrl held at this moment the right side is not run, so nothing is stored and the
    // answer is false.
    return (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0 && EditAsText(program, form, vars);
}

}  // namespace zentaro
