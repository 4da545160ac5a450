#pragma once

#include <string>

#include "editors/common/TypedText.h"
#include "shell/forms/TForm_predek_edit.h"

class QDialogButtonBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace zentaro {

class TGlobal;

// The editors of the data-flow diagram's objects: the master object on a working copy (the base
// writes it back on OK), a first page with its name and fields of its own above the
// "Description" and "Notes" pages, OK and Cancel.
class DfdObjectDialog : public TForm_predek_edit {
    Q_OBJECT

protected:
    DfdObjectDialog(TGlobal& program, const char* title, const char* name, QWidget* owner);

    // The first page's rows, under the name.
    QFormLayout& Fields() const { return *fields_; }
    QTabWidget& Pages() const { return *pages_; }
    QDialogButtonBox& Buttons() const { return *buttons_; }
    QLineEdit& Name() const { return *name_; }
    // The two memos hold texts with CR LF line breaks.
    void ShowTexts(const std::string& description, const std::string& notes);
    void StoreTexts(std::string& description, std::string& notes);
    // The same for text lists.
    void ShowTexts(const StringList& description, const StringList& notes);
    void StoreTexts(StringList& description, StringList& notes);
    TypedText& Typed() { return typed_; }
    TGlobal& Program() const { return program_; }

private:
    TGlobal& program_;
    TypedText typed_;
    QTabWidget* pages_;
    QFormLayout* fields_;
    QLineEdit* name_;
    QPlainTextEdit* description_;
    QPlainTextEdit* notes_;
    QDialogButtonBox* buttons_;
};

}  // namespace zentaro
