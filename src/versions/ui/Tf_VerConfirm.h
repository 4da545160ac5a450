#pragma once

#include <array>

#include "shell/forms/TForm_predek.h"
#include "versions/manager/VersionManagerHost.h"

class QRadioButton;
class QPushButton;

namespace zentaro {

// The check-in question: four choices, OK, Cancel (when offered) and Help. Choice() is Cancel until
// OK is pressed.
class Tf_VerConfirm : public TForm_predek {
    Q_OBJECT

public:
    Tf_VerConfirm(const GlobalSettings& settings, const CheckInQuestion& question, QWidget* owner = nullptr);

    CheckInChoice Choice() const { return choice_; }
    QRadioButton* Button(CheckInChoice choice) const { return buttons_[static_cast<size_t>(choice)]; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void reject() override;

private:
    std::array<QRadioButton*, 4> buttons_{};
    QPushButton* ok_;
    QPushButton* cancel_;
    bool cancelEnabled_;
    CheckInChoice choice_ = CheckInChoice::Cancel;
};

}  // namespace zentaro
