/*
 * Moves a template's fields between TemplateFields and a form of Qt controls, converting texts
 * between Windows-1250 and QString on the way. Show keeps the whole record in shown_ and fills the
 * controls; Read starts from that copy and overwrites only what the user can edit, so the rest
 * comes back unchanged. While Show or Clear runs, filling_ holds back Changed, though
 * LanguageChanged still goes out. The two conversion functions at the top are also used by the
 * other dialogs.
 */
#include "generator/ui/TemplatePropertiesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>

#include "generator/manager/TemplateLocales.h"
#include "generator/manager/TemplateTree.h"
#include "model/common/Cp1250.h"
#include "model/common/DisplayTables.h"
#include "model/common/Services.h"
#include "model/objects/TTemplate.h"
#include "project/settings/TListScriptLang.h"

namespace zentaro {

QString TemplateText(const std::string& text) {
    return QString::fromStdString(cp1250::ToUtf8(text));
}

std::string ModelText(const QString& text, bool* lost) {
    bool lossy = false;
    std::string result = cp1250::FromUtf8(text.toStdString(), &lossy);
    // The flag is only ever raised, not reset, so one bool started at false can collect losses
    // over several calls.
    if (lost != nullptr && lossy) {
        *lost = true;
    }
    return result;
}

TemplatePropertiesForm::TemplatePropertiesForm(const TListScriptLang& languages, const DateFormatter& dates,
                                               QWidget* parent)
    : QWidget(parent),
      dates_(dates),
      name_(new QLineEdit),
      caption_(new QLineEdit),
      category_(new QComboBox),
      language_(new QComboBox),
      locale_(new QComboBox),
      mainScript_(new QCheckBox("Executable")),
      event_(new QComboBox),
      enabled_(new QCheckBox("Enabled")),
      author_(new QLineEdit),
      company_(new QLineEdit),
      version_(new QLineEdit),
      created_(new QLineEdit),
      modified_(new QLineEdit),
      package_(new QLineEdit) {
    auto* layout = new QFormLayout(this);
    layout->addRow("Name", name_);
    layout->addRow("Title", caption_);
    layout->addRow("Category", category_);
    layout->addRow("Scripting language", language_);
    layout->addRow("Language", locale_);
    layout->addRow("Event", event_);
    layout->addRow(QString(), mainScript_);
    layout->addRow(QString(), enabled_);
    layout->addRow("Author", author_);
    layout->addRow("Company", company_);
    layout->addRow("Version", version_);
    layout->addRow("Created on", created_);
    layout->addRow("Last modification on", modified_);
    layout->addRow("Package", package_);
    for (QLineEdit* shownOnly : {created_, modified_, package_}) {
        shownOnly->setReadOnly(true);
    }

    // The number is stored as item data, because Show finds the entry by it and Read returns it.
    for (int category = 0; category < TemplateTree::kCategories; ++category) {
        category_->addItem(TemplateText(std::string(TemplateCategoryName(category))), category);
    }
    language_->addItem("Internal script", TTemplate::kNoLanguage);
    for (int i = 0; i < languages.Count(); ++i) {
        language_->addItem(TemplateText(languages.Language(i).first), languages.Language(i).second);
    }
    // The position in this list is the event type itself: Show and Read use the index directly, so
    // 1 is "OnAppStart". Reordering the entries would change the meaning of stored values.
    event_->addItems({"None", "OnAppStart", "OnHTMLTemplateLoad"});

    // Combo boxes and check boxes also signal when code sets them, so the flag is what separates
    // filling from user input.
    auto changed = [this] {
        if (!filling_) {
            emit Changed();
        }
    };
    // textEdited fires for typing but not for setText, so filling the edits is silent even without
    // the flag.
    for (QLineEdit* edit : {name_, caption_, author_, company_, version_}) {
        connect(edit, &QLineEdit::textEdited, this, changed);
    }
    for (QComboBox* box : {category_, locale_, event_}) {
        connect(box, &QComboBox::currentIndexChanged, this, changed);
    }
    // LanguageChanged is sent even while filling_ is set, so a listener also learns of the
    // language that Show or Clear brings up.
    connect(language_, &QComboBox::currentIndexChanged, this, [this, changed] {
        changed();
        emit LanguageChanged(ChosenLanguage());
    });
    for (QCheckBox* box : {mainScript_, enabled_}) {
        connect(box, &QCheckBox::toggled, this, changed);
    }
    // A blank title takes the name when the user goes to it.
    caption_->installEventFilter(this);
}

bool TemplatePropertiesForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == caption_ && event->type() == QEvent::FocusIn && !caption_->isReadOnly() && caption_->isEnabled() &&
        caption_->text().trimmed().isEmpty() && !name_->text().isEmpty()) {
        // setText does not fire textEdited, so Changed has to be sent by hand here.
        caption_->setText(name_->text());
        emit Changed();
    }
    // The event is passed on in every case, so the title still receives the focus normally.
    return QWidget::eventFilter(watched, event);
}

void TemplatePropertiesForm::FillLocales(const std::string& code) {
    locale_->clear();
    for (const LocaleChoice& choice : LocaleChoices(code)) {
        locale_->addItem(TemplateText(choice.text), TemplateText(choice.code));
    }
}

void TemplatePropertiesForm::Show(const TemplateFields& fields) {
    filling_ = true;
    // Kept for Read, which takes the fields without an editable control from here.
    shown_ = fields;
    name_->setText(TemplateText(fields.name));
    caption_->setText(TemplateText(fields.caption));
    category_->setCurrentIndex(category_->findData(fields.category));
    // A language missing from the settings gets an entry labelled with its number, for example
    // "42" for 42. Without it the box would be blank and Read would return kNoLanguage, losing the
    // template's value. The entry stays in the box for later templates, where findData finds it
    // again.
    const int language = language_->findData(fields.language);
    if (language < 0) {
        language_->addItem(QString::number(fields.language), fields.language);
    }
    language_->setCurrentIndex(language_->findData(fields.language));
    // The list is rebuilt for this template's code, so it must come before the selection below.
    FillLocales(fields.languageCode);
    // MatchFixedString ignores case, so a stored "EN" selects an entry "en"; Read then returns the
    // entry's spelling.
    locale_->setCurrentIndex(locale_->findData(TemplateText(fields.languageCode), Qt::UserRole, Qt::MatchFixedString));
    mainScript_->setChecked(fields.mainScript);
    // With three events, 0 to 2 select an entry; another value leaves the box blank.
    event_->setCurrentIndex(fields.eventType >= 0 && fields.eventType < event_->count() ? fields.eventType : -1);
    enabled_->setChecked(fields.enabled);
    author_->setText(TemplateText(fields.author));
    company_->setText(TemplateText(fields.company));
    version_->setText(TemplateText(fields.version));
    created_->setText(TemplateText(dates_.ShortDate(fields.created)));
    modified_->setText(TemplateText(dates_.ShortDate(fields.modified)));
    package_->setText(TemplateText(fields.package));
    filling_ = false;
}

// Also resets shown_, so a Read after this carries nothing over from the template shown before.
void TemplatePropertiesForm::Clear() {
    filling_ = true;
    shown_ = TemplateFields{};
    for (QLineEdit* edit : {name_, caption_, author_, company_, version_, created_, modified_, package_}) {
        edit->clear();
    }
    for (QComboBox* box : {category_, language_, locale_, event_}) {
        box->setCurrentIndex(-1);
    }
    mainScript_->setChecked(false);
    enabled_->setChecked(false);
    filling_ = false;
}

TemplateFields TemplatePropertiesForm::Read() const {
    // Source, note, dates, package and whatever else has no editable control come from the last
    // Show.
    TemplateFields fields = shown_;
    fields.name = ModelText(name_->text());
    fields.caption = ModelText(caption_->text());
    // An empty box has no data, and toInt would turn that into 0, a real category; -1 keeps "none
    // chosen" apart.
    fields.category = category_->currentIndex() >= 0 ? category_->currentData().toInt() : -1;
    fields.language = ChosenLanguage();
    fields.languageCode = locale_->currentIndex() >= 0 ? ModelText(locale_->currentData().toString()) : std::string();
    fields.mainScript = mainScript_->isChecked();
    fields.eventType = event_->currentIndex();
    fields.enabled = enabled_->isChecked();
    fields.author = ModelText(author_->text());
    fields.company = ModelText(company_->text());
    fields.version = ModelText(version_->text());
    return fields;
}

// A blank box counts as the internal script, so callers always get a usable language number.
int32_t TemplatePropertiesForm::ChosenLanguage() const {
    return language_->currentIndex() >= 0 ? language_->currentData().toInt() : TTemplate::kNoLanguage;
}

void TemplatePropertiesForm::SetEditable(bool editable) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{name_, caption_, category_, language_, locale_, mainScript_, event_, enabled_,
                                         author_, company_, version_, created_, modified_}) {
        // Disabling a control does not touch its value, so Read still returns what was shown.
        control->setEnabled(editable);
    }
}

}  // namespace zentaro
