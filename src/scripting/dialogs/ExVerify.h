#pragma once

#include <array>
#include <cstddef>

#include "project/verify/TVerify.h"
#include "scripting/dialogs/ExecScript.h"

namespace zentaro {

inline constexpr const char* kVerifyNeedsModelMessage =
    "Open a model to verify it: the verification runs on the active model.";

// The eight check boxes of the verification dialog, in their order.
enum class VerifyBox : size_t {
    Basic,     // "Execute basic model verification"
    Erd,       // "Verify ERD"
    Dfd,       // "Verify DFD"
    ErdDfd,    // "Verify DFD against the ERD"
    Warnings,  // "Show warnings"
    Hints,     // "Show hints"
    DuplRel,   // "Duplicate relationships"
    DuplEnt,   // "Duplicate entities"
};
inline constexpr size_t kVerifyBoxCount = 8;

// What the verification dialog's decisions need of their window beyond the script dialog's.
class ExVerifyView {
public:
    virtual ~ExVerifyView() = default;
    // The boxes' checked and enabled states changed (read them from the dialog).
    virtual void ShowBoxes() = 0;
};

// The decisions of the "Model verification" dialog: the verification templates, the eight check
// boxes with their enabling rules, and one "Verify" object for the dialog's life, fed from the
// boxes before each run and writing into the log. The model's stored options are never changed.
class ExVerify : public ExecScript {
public:
    ExVerify(Setup setup, ExVerifyView& verifyView);

    bool Checked(VerifyBox box) const { return checked_[Index(box)]; }
    // Never during a run.
    bool Enabled(VerifyBox box) const { return enabled_[Index(box)] && !Running(); }
    // The user (un)checked a box.
    void SetChecked(VerifyBox box, bool checked);

    TVerify& Verify() { return verify_; }
    // Runs need the active model.
    bool RunEnabled() const override { return ExecScript::RunEnabled() && Model() != nullptr; }
    // What the log says when the dialog opens; empty: nothing.
    const char* OpeningNotice() const { return Model() == nullptr ? kVerifyNeedsModelMessage : ""; }

protected:
    bool AcceptTemplate(const TTemplate& candidate) override;
    void PrepareRun(bool definition) override;
    void RegisterScriptObjects(ScriptObjects& objects) override;
    void RunWithoutScript() override {}
    bool RunRefused() override;

private:
    static size_t Index(VerifyBox box) { return static_cast<size_t>(box); }
    void ApplyRules();
    void LoadBoxes();
    void BindVerify();

    ExVerifyView& verifyView_;
    TVerify verify_;
    std::array<bool, kVerifyBoxCount> checked_{};
    std::array<bool, kVerifyBoxCount> enabled_{};
};

}  // namespace zentaro
