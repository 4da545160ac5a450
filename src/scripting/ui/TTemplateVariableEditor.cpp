/*
 * Shows template variables as Qt controls and writes what the user enters back into them.
 * BuildControls measures sample widgets, has LayOutVariables compute the places, and creates one
 * widget per place, remembered in rows_. Each change signal leads to ReadValues, which turns the
 * widgets' states into variable values. A width change of the scroll area leads to LayOut, which
 * moves the existing widgets without rebuilding them. Rows refer to variables by index, so the
 * controls have to be built again when the variable list changes.
 */
#include "scripting/ui/TTemplateVariableEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

// The date edit's minimum stands for "no date": it shows as an empty field.
const QDate kNoDate(1752, 9, 14);
// Day 0 of the OLE date count; day 1 is 31 December 1899.
const QDate kOleDayZero(1899, 12, 30);

QString UiText(const std::string& text) {
    return QString::fromStdString(cp1250::ToUtf8(text));
}

std::string ModelText(const QString& text) {
    return cp1250::FromUtf8(text.toStdString());
}

// The time of day is cut off: 2.75 becomes day 2, 1 January 1900. An invalid date, or one not
// after kNoDate, becomes kNoDate and so shows as empty.
QDate DateOfOleDay(double day) {
    const QDate date = kOleDayZero.addDays(static_cast<qint64>(std::floor(day)));
    return date.isValid() && date > kNoDate ? date : kNoDate;
}

// Lays the rows out again when the room beside them changes its width.
class WidthWatch : public QObject {
public:
    WidthWatch(QObject* parent, std::function<void()> changed) : QObject(parent), changed_(std::move(changed)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            // A change of height alone moves no row, so it is not worth a new layout.
            if (resize->size().width() != resize->oldSize().width()) {
                changed_();
            }
        }
        // The event is passed on, so the scroll area still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> changed_;
};

}  // namespace

TTemplateVariableEditor::TTemplateVariableEditor(QScrollArea& scrollArea, TTemplateVariableList& variables,
                                                 const DateFormatter& dates)
    : scrollArea_(&scrollArea), variables_(variables), dates_(dates) {
    // The watch is a child of guard_ and goes with the editor; Qt then drops the filter, so a
    // scroll area that outlives the editor no longer calls into it.
    scrollArea.installEventFilter(new WidthWatch(guard_.get(), [this] { LayOut(); }));
}

QWidget* TTemplateVariableEditor::Content() {
    if (scrollArea_ == nullptr) {
        return nullptr;
    }
    if (scrollArea_->widget() == nullptr) {
        // The content keeps the size that the layout gives it, and the area scrolls when that is
        // larger than the view. With a resizable widget the area would set the size itself.
        scrollArea_->setWidgetResizable(false);
        scrollArea_->setWidget(new QWidget);
    }
    return scrollArea_->widget();
}

// Needs the content widget to exist, so callers go through Content() or check it first. Heights
// come from the size hints of throwaway widgets in the content's font, which lets the layout be
// computed before a real control exists.
VariableEditorMetrics TTemplateVariableEditor::Measure() const {
    QWidget* content = scrollArea_->widget();
    const QFont font = content->font();
    auto heightOf = [&font](QWidget&& widget) {
        widget.setFont(font);
        return widget.sizeHint().height();
    };
    VariableEditorMetrics metrics;
    metrics.labelHeight = heightOf(QLabel("Xg"));
    metrics.editHeight = heightOf(QLineEdit());
    metrics.checkBoxHeight = heightOf(QCheckBox("Xg"));
    metrics.spinEditHeight = heightOf(QSpinBox());
    // The sample gets the calendar popup too, so that it is measured in the form MakeControl
    // builds.
    QDateEdit dateEdit;
    dateEdit.setCalendarPopup(true);
    metrics.dateEditHeight = heightOf(std::move(dateEdit));
    metrics.comboBoxHeight = heightOf(QComboBox());
    metrics.textWidth = [fontMetrics = QFontMetrics(font)](const std::string& text) {
        return fontMetrics.horizontalAdvance(UiText(text));
    };
    // The room with a vertical scroll bar, shown or not: the rows never depend on it.
    metrics.availableWidth =
        scrollArea_->width() - 2 * scrollArea_->frameWidth() - scrollArea_->verticalScrollBar()->sizeHint().width();
    metrics.wrappedHeight = [fontMetrics = QFontMetrics(font)](const std::string& text, int width) {
        return fontMetrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, UiText(text)).height();
    };
    return metrics;
}

// Each control gets its initial value before its change signal is connected. Otherwise filling the
// controls would already call ReadValues, while rows_ is only partly built.
QWidget* TTemplateVariableEditor::MakeControl(const VariableControlPlace& place, const TTemplateVariable& variable,
                                              QWidget* parent) {
    const VariableControlState state = ControlStateOf(variable, dates_);
    auto changed = [this] { ReadValues(); };
    QWidget* widget = nullptr;
    switch (place.control) {
        case VariableControl::Label:
            widget = new QLabel(UiText(variable.Caption), parent);
            break;
        case VariableControl::Edit: {
            auto* edit = new QLineEdit(UiText(state.text), parent);
            QObject::connect(edit, &QLineEdit::textChanged, guard_.get(), changed);
            widget = edit;
            break;
        }
        case VariableControl::CheckBox: {
            auto* box = new QCheckBox(UiText(variable.Caption), parent);
            box->setChecked(state.checked);
            QObject::connect(box, &QCheckBox::toggled, guard_.get(), changed);
            widget = box;
            break;
        }
        case VariableControl::SpinEdit: {
            auto* spin = new QSpinBox(parent);
            // A spin box starts with the range 0 to 99 and would clamp other values, so the range
            // is opened before the value is set.
            spin->setRange(INT_MIN, INT_MAX);
            spin->setValue(state.number);
            QObject::connect(spin, &QSpinBox::valueChanged, guard_.get(), changed);
            widget = spin;
            break;
        }
        case VariableControl::DateEdit: {
            auto* edit = new QDateEdit(parent);
            edit->setCalendarPopup(true);
            edit->setMinimumDate(kNoDate);
            // Qt shows the special text while the date equals the minimum, which is why the
            // minimum has to be kNoDate itself.
            edit->setSpecialValueText(" ");
            edit->setDate(state.date ? DateOfOleDay(*state.date) : kNoDate);
            QObject::connect(edit, &QDateEdit::dateChanged, guard_.get(), changed);
            widget = edit;
            break;
        }
        case VariableControl::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(false);
            for (const TTemplateVariable::Item& item : variable.Items) {
                combo->addItem(UiText(item.text), item.data);
            }
            combo->setCurrentIndex(state.selected);
            QObject::connect(combo, &QComboBox::currentIndexChanged, guard_.get(), changed);
            widget = combo;
            break;
        }
    }
    Place(*widget, place);
    // A child added to a parent that is already visible stays hidden until it is shown.
    widget->show();
    return widget;
}

// A negative width or height in a place means the widget's own size hint. A label wraps only when
// the layout gives it a height, and wrapping is set first because it changes the size hint.
void TTemplateVariableEditor::Place(QWidget& widget, const VariableControlPlace& place) {
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setWordWrap(place.height >= 0);
    }
    widget.move(place.left, place.top);
    widget.resize(place.width >= 0 ? place.width : widget.sizeHint().width(),
                  place.height >= 0 ? place.height : widget.sizeHint().height());
}

void TTemplateVariableEditor::LayOut() {
    QWidget* content = scrollArea_ != nullptr ? scrollArea_->widget() : nullptr;
    if (content == nullptr || rows_.empty()) {
        return;
    }
    const VariableEditorLayout layout = LayOutVariables(variables_, Measure());
    if (layout.places.size() != rows_.size()) {
        return;  // the variables changed since: the next build places them
    }
    int right = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].widget != nullptr) {
            Place(*rows_[i].widget, layout.places[i]);
            right = std::max(right, rows_[i].widget->geometry().right());
        }
    }
    // The widest row decides the width, plus a margin of 20: a control at left 100 with width 200
    // has its right edge at 299, so the content becomes 319 wide.
    content->resize(right + 20, layout.nextTop);
}

// Starts from an empty content widget, so calling it again replaces the rows instead of adding to
// them.
void TTemplateVariableEditor::BuildControls() {
    Clear();
    QWidget* content = Content();
    if (content == nullptr) {
        return;
    }
    const VariableEditorLayout layout = LayOutVariables(variables_, Measure());
    int right = 0;
    for (const VariableControlPlace& place : layout.places) {
        QWidget* widget = MakeControl(place, *variables_.GetItem(place.variable), content);
        rows_.push_back({place.variable, place.control, widget});
        right = std::max(right, widget->geometry().right());
    }
    content->resize(right + 20, layout.nextTop);
}

// Fills just the field that belongs to the row's control and leaves the others at their defaults.
// The casts rely on MakeControl having created the widget for the same control kind that the row
// stores.
VariableControlState TTemplateVariableEditor::StateOf(const Row& row) const {
    VariableControlState state;
    QWidget* widget = row.widget;
    switch (row.control) {
        case VariableControl::Label:
            break;
        case VariableControl::Edit:
            state.text = ModelText(static_cast<QLineEdit*>(widget)->text());
            break;
        case VariableControl::CheckBox:
            state.checked = static_cast<QCheckBox*>(widget)->isChecked();
            break;
        case VariableControl::SpinEdit:
            state.number = static_cast<QSpinBox*>(widget)->value();
            break;
        case VariableControl::DateEdit: {
            const QDate date = static_cast<QDateEdit*>(widget)->date();
            // kNoDate leaves state.date unset, the reverse of what MakeControl does with a missing
            // date.
            if (date != kNoDate) {
                state.date = static_cast<double>(kOleDayZero.daysTo(date));
            }
            break;
        }
        case VariableControl::ComboBox:
            state.selected = static_cast<QComboBox*>(widget)->currentIndex();
            break;
    }
    return state;
}

// Reads all rows, whichever control changed. Labels, destroyed widgets and variables that are gone
// are passed over, and a state that yields no value leaves the variable's old one in place.
void TTemplateVariableEditor::ReadValues() {
    for (const Row& row : rows_) {
        TTemplateVariable* variable = variables_.GetItem(row.variable);
        if (row.control == VariableControl::Label || row.widget == nullptr || variable == nullptr) {
            continue;
        }
        if (std::optional<Variant> value = VariableValueOf(variable->Kind, StateOf(row))) {
            variable->Value = std::move(*value);
        }
    }
}

void TTemplateVariableEditor::Clear() {
    // The rows go before the widgets, so a signal sent during deletion finds nothing to read.
    rows_.clear();
    if (scrollArea_ == nullptr || scrollArea_->widget() == nullptr) {
        return;
    }
    // Direct children are enough, as each deletes its own children; a recursive list would hold
    // pointers that die during the loop.
    const QList<QWidget*> children = scrollArea_->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
}

}  // namespace zentaro
