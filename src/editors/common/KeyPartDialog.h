#pragma once

#include <memory>
#include <string>

#include "editors/common/TypedText.h"
#include "shell/forms/TForm_predek.h"

class QPlainTextEdit;
class QTabWidget;

namespace zentaro {

class ColumnPicker;
class TGlobal;
class TProjekt;
class TUVEdit;

// What the index and alternate-key dialogs share: one index or key of the entity dialog on its
// working lists, with its name, its columns and its pages above OK and Cancel; the layout and
// page are kept under the form section.
class KeyPartDialog : public TForm_predek {
    Q_OBJECT

public:
    ~KeyPartDialog() override;

    bool Accepted() const override { return PartAccepted(); }
    void Ok();

protected:
    KeyPartDialog(TGlobal& program, TProjekt& project, std::string section, QWidget* owner);

    // After the pages: the buttons under them, the layout restored.
    void FinishBuild(int width, int height);
    // The controls into the logic's form.
    virtual void PushControls() = 0;
    virtual bool PartOk() = 0;
    virtual bool PartAccepted() const = 0;
    void done(int result) override;

    TGlobal& Program() const { return program_; }
    TProjekt& Project() const { return project_; }
    TypedText& Typed() { return typed_; }
    QTabWidget& Pages() const { return *pages_; }

private:
    TGlobal& program_;
    TProjekt& project_;
    std::string section_;
    TypedText typed_;
    QTabWidget* pages_;
};

}  // namespace zentaro
