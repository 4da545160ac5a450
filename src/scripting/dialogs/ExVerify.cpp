/*
 * Adds the check boxes and the "Verify" script object to the script dialog. The boxes start from
 * the model's options; before a real run their ticks are copied into verify_, which the script
 * reaches by name and whose output goes to the log.
 */
#include "scripting/dialogs/ExVerify.h"

#include "model/common/Cp1250.h"
#include "model/objects/TTemplate.h"
#include "project/projekt/TProjekt.h"
#include "scripting/dialogs/ExecScriptView.h"
#include "scripting/model/VerifyByScript.h"
#include "scripting/runner/ScriptObjects.h"

namespace zentaro {

// LoadBoxes ends in ShowBoxes, so the view is called before this constructor has returned.
ExVerify::ExVerify(Setup setup, ExVerifyView& verifyView) : ExecScript(std::move(setup)), verifyView_(verifyView) {
    LoadBoxes();
}

bool ExVerify::AcceptTemplate(const TTemplate& candidate) {
    return candidate.MAINSCRIPT && candidate.ENABLED && candidate.CATEGORY == kVerificationCategory;
}

void ExVerify::SetChecked(VerifyBox box, bool checked) {
    if (Running()) {
        return;
    }
    checked_[Index(box)] = checked;
    ApplyRules();
}

// Only the enabled states change; a disabled box keeps its tick. With Basic ticked and Erd not,
// the five dependent boxes are enabled and the two duplicate boxes are not.
void ExVerify::ApplyRules() {
    const bool basic = Checked(VerifyBox::Basic);
    enabled_.fill(true);
    for (const VerifyBox dependent :
         {VerifyBox::Erd, VerifyBox::Dfd, VerifyBox::ErdDfd, VerifyBox::Warnings, VerifyBox::Hints}) {
        enabled_[Index(dependent)] = basic;
    }
    const bool duplicates = basic && Checked(VerifyBox::Erd);
    enabled_[Index(VerifyBox::DuplRel)] = duplicates;
    enabled_[Index(VerifyBox::DuplEnt)] = duplicates;
    verifyView_.ShowBoxes();
}

// The active model's options; without one a new model's.
void ExVerify::LoadBoxes() {
    const CheckOptions options = Model() != nullptr ? Model()->Checks : CheckOptions{};
    // The values must stand in the order of VerifyBox, which supplies the index.
    checked_ = {options.lValidBasic,  options.lValidERD, options.lValidDFD,    options.lValidErdDfd,
                options.ValidWarning, options.ValidHint, options.ValidDuplRel, options.ValidDuplEnt};
    ApplyRules();
}

void ExVerify::PrepareRun(bool definition) {
    ExecScript::PrepareRun(definition);
    // Choosing another scripted version runs this pass, so the boxes go back to the model's
    // options.
    if (definition) {
        LoadBoxes();
        return;
    }
    BindVerify();
    verify_.BasicVerification = Checked(VerifyBox::Basic);
    verify_.ErdChecks = Checked(VerifyBox::Erd);
    verify_.DfdChecks = Checked(VerifyBox::Dfd);
    verify_.DfdAgainstErd = Checked(VerifyBox::ErdDfd);
    verify_.ShowWarnings = Checked(VerifyBox::Warnings);
    verify_.ShowHints = Checked(VerifyBox::Hints);
    verify_.DuplicateRelations = Checked(VerifyBox::DuplRel);
    verify_.DuplicateEntities = Checked(VerifyBox::DuplEnt);
}

void ExVerify::BindVerify() {
    verify_.Model = Model();
    verify_.OnWriteln = [this](TVerify&, const std::string& text) { View().AppendLogLine(cp1250::ToUtf8(text)); };
    verify_.OnWrite = [this](TVerify&, const std::string& text) {
        // Each write becomes a line of its own, so an empty one is dropped here, while OnWriteln
        // keeps it as a blank line.
        if (!text.empty()) {
            View().AppendLogLine(cp1250::ToUtf8(text));
        }
    };
    verify_.OnClear = [this](TVerify&) { View().ClearLog(); };
}

// Run asks this before it starts; true cancels the run, with the reason already in the log.
bool ExVerify::RunRefused() {
    if (Model() != nullptr) {
        return false;
    }
    View().AppendLogLine(kVerifyNeedsModelMessage);
    return true;
}

void ExVerify::RegisterScriptObjects(ScriptObjects& objects) {
    ExecScript::RegisterScriptObjects(objects);
    objects.Name("Verify", &verify_);
}

}  // namespace zentaro
