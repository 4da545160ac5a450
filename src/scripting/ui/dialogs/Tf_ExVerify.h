#pragma once

#include <array>

#include "scripting/dialogs/ExVerify.h"
#include "scripting/ui/dialogs/Tf_ExecScript.h"

class QCheckBox;

namespace zentaro {

// "Model verification": the script dialog with the eight check boxes over the verification
// templates.
class Tf_ExVerify : public Tf_ExecScript, private ExVerifyView {
    Q_OBJECT

public:
    // model: the active model, or none (Run then stays disabled).
    Tf_ExVerify(TGlobal& program, ScriptingContext& context, TProjekt* model);

    ExVerify& Verification() const { return *verification_; }
    using Tf_ExecScript::Model;
    QCheckBox* Box(VerifyBox box) const { return boxes_[static_cast<size_t>(box)]; }

protected:
    void StateChanged() override;

private:
    void ShowBoxes() override;

    std::array<QCheckBox*, kVerifyBoxCount> boxes_{};
    ExVerify* verification_ = nullptr;
};

// Fills the verification entries of the model window and the templates editor.
void InstallVerificationDialog(TGlobal& program, ScriptingContext& context);

}  // namespace zentaro
