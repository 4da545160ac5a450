#pragma once

#include <QWidget>

#include "generator/manager/TemplateFields.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zentaro {

class DateFormatter;
class TListScriptLang;

// The "Properties" tab of the templates editor: shows a template's fields and reads them back.
// Every change the user makes is reported by Changed; filling the controls reports nothing.
class TemplatePropertiesForm : public QWidget {
    Q_OBJECT

public:
    TemplatePropertiesForm(const TListScriptLang& languages, const DateFormatter& dates, QWidget* parent = nullptr);

    // Fields the form does not show (the source, the note, the caret) are kept as given.
    void Show(const TemplateFields& fields);
    void Clear();
    TemplateFields Read() const;
    // The language the "Scripting language" box shows.
    int32_t ChosenLanguage() const;
    void SetEditable(bool editable);

    QLineEdit* NameEdit() const { return name_; }
    QComboBox* CategoryBox() const { return category_; }
    QComboBox* LanguageBox() const { return language_; }
    QCheckBox* EnabledBox() const { return enabled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void Changed();
    void LanguageChanged(int32_t language);

private:
    void FillLocales(const std::string& code);

    const DateFormatter& dates_;
    TemplateFields shown_;
    bool filling_ = false;
    QLineEdit* name_;
    QLineEdit* caption_;
    QComboBox* category_;
    QComboBox* language_;
    QComboBox* locale_;
    QCheckBox* mainScript_;
    QComboBox* event_;
    QCheckBox* enabled_;
    QLineEdit* author_;
    QLineEdit* company_;
    QLineEdit* version_;
    QLineEdit* created_;
    QLineEdit* modified_;
    QLineEdit* package_;
};

// Model texts (Windows-1250) to the controls and back; a character without a Windows-1250 form
// becomes '?'.
QString TemplateText(const std::string& text);
std::string ModelText(const QString& text, bool* lost = nullptr);

}  // namespace zentaro
