#pragma once

#include <QString>
#include <functional>
#include <string>

#include "shell/forms/TForm_predek.h"
#include "versions/manager/NewProjectForm.h"

class QLineEdit;
class QRadioButton;

namespace zentaro {

class UiPrompt;

// "New project": the project file, chosen with a save dialog, and the number the versions start
// from. OK with no file says "File name missing." and stays open.
class Tf_verzovani_edit : public TForm_predek {
    Q_OBJECT

public:
    Tf_verzovani_edit(const GlobalSettings& settings, UiPrompt& prompt, QWidget* owner = nullptr);

    NewProjectAnswers Answers() const;
    // The save dialog; replaceable for tests. Answers the chosen path, or empty.
    std::function<QString(QWidget* parent)> chooseFile;

    QLineEdit* FileEdit() const { return fileName_; }
    QRadioButton* StartAtZero() const { return zero_; }
    QRadioButton* StartAtOne() const { return one_; }

private:
    void Browse();
    void Confirm();

    UiPrompt& prompt_;
    std::string modelsFolder_;
    QLineEdit* fileName_;
    QRadioButton* zero_;
    QRadioButton* one_;
};

}  // namespace zentaro
