#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <array>

#include "scripting/dialogs/ExVerify.h"
#include "scripting/ui/dialogs/Tf_ExecScript.h"

class QCheckBox;

namespace zentaro {

// "Model verification": the script dialog with the eight check boxes over the verification
// templates. The log takes the lines in batches and repaints itself without taking user input, so
// long checks stay quick.
class Tf_ExVerify : public Tf_ExecScript, private ExVerifyView {
    Q_OBJECT

public:
    // model: the active model, or none (Run then stays disabled).
    Tf_ExVerify(TGlobal& program, ScriptingContext& context, TProjekt* model);

    ExVerify& Verification() const { return *verification_; }
    using Tf_ExecScript::Model;
    QCheckBox* Box(VerifyBox box) const { return boxes_[static_cast<size_t>(box)]; }

protected:
    void AppendLogLine(const std::string& text) override;
    void ClearLog() override;
    void StateChanged() override;

private:
    void ShowBoxes() override;
    void FlushLog();

    std::array<QCheckBox*, kVerifyBoxCount> boxes_{};
    ExVerify* verification_ = nullptr;
    QStringList pending_;
    QElapsedTimer sinceFlush_;
    QTimer flushLater_;  // the rest of a batch, once the events in progress have returned
};

// Fills the verification entries of the model window and the templates editor.
void InstallVerificationDialog(TGlobal& program, ScriptingContext& context);

}  // namespace zentaro
