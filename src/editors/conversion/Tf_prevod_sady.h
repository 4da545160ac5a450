#pragma once

#include <functional>
#include <memory>

#include "shell/forms/TForm_predek.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace zentaro {

class DatabaseConversion;
class TGlobal;
class TProjekt;

// "Conversion To Another Database": the target and the parts to carry over; "Convert" hands the
// converted copy of the model to `open` and closes. The model itself never changes.
class Tf_prevod_sady : public TForm_predek {
    Q_OBJECT

public:
    using OpenModel = std::function<void(std::unique_ptr<TProjekt> model)>;

    Tf_prevod_sady(TGlobal& program, TProjekt& project, OpenModel open, QWidget* owner = nullptr);
    ~Tf_prevod_sady() override;

private:
    void Convert();
    void Setup();
    int32_t ChosenTarget() const;

    TGlobal& program_;
    TProjekt& project_;
    OpenModel open_;
    std::unique_ptr<DatabaseConversion> logic_;
    QComboBox* target_;
    QCheckBox* report_;
    std::vector<std::pair<QCheckBox*, bool*>> parts_;
};

// The dialog for the window's model; the converted model opens in a new window of the main window,
// and "Display Report" shows its log there.
void ShowDatabaseConversion(TGlobal& program, QWidget* owner, TProjekt& project);

}  // namespace zentaro
