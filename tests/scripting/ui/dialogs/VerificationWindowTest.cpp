#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "generator/ui/Tf_template.h"
#include "project/projekt/TProjekt.h"
#include "scripting/model/VerifyByScript.h"
#include "scripting/ui/dialogs/DialogWindowFixture.h"
#include "scripting/ui/dialogs/Tf_ExVerify.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "shell/texteditor/Tf_texteditor.h"
#include "support/project/VerificationModels.h"

namespace zentaro {
namespace {

class VerificationWindowTest : public testing::DialogWindowFixture {
protected:
    ~VerificationWindowTest() override { DesignDialogs() = DesignEntries(); }

    TTemplate& Verification(const std::string& main) {
        TTemplate& t = Script("Checks", "function DefineVariables() {}\nfunction Main() {\n" + main + "\n}");
        t.CATEGORY = kVerificationCategory;
        return t;
    }
    // A state of every box, in their order.
    static std::vector<bool> States(const Tf_ExVerify& dialog, const std::function<bool(const QCheckBox&)>& state) {
        std::vector<bool> states;
        for (size_t i = 0; i < kVerifyBoxCount; ++i) {
            states.push_back(state(*dialog.Box(static_cast<VerifyBox>(i))));
        }
        return states;
    }
    static std::vector<bool> Checked(const Tf_ExVerify& dialog) {
        return States(dialog, [](const QCheckBox& box) { return box.isChecked(); });
    }
    static std::vector<bool> Enabled(const Tf_ExVerify& dialog) {
        return States(dialog, [](const QCheckBox& box) { return box.isEnabled(); });
    }

    TProjekt model{*global};
};

TEST_F(VerificationWindowTest, ANewModelsBoxesAndTheirEnablingRules) {
    Tf_ExVerify dialog(*global, context, &model);
    // Basic, ERD, DFD, DFD against ERD, warnings, hints, duplicate relationships, duplicate entities.
    EXPECT_EQ(Checked(dialog), (std::vector<bool>{true, true, true, true, true, false, true, true}));
    EXPECT_EQ(Enabled(dialog), std::vector<bool>(kVerifyBoxCount, true));

    dialog.Box(VerifyBox::Erd)->click();
    EXPECT_EQ(Enabled(dialog), (std::vector<bool>{true, true, true, true, true, true, false, false}));
    dialog.Box(VerifyBox::Basic)->click();
    EXPECT_EQ(Enabled(dialog), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    dialog.Box(VerifyBox::Basic)->click();
    dialog.Box(VerifyBox::Erd)->click();
    EXPECT_EQ(Enabled(dialog), std::vector<bool>(kVerifyBoxCount, true));
}

TEST_F(VerificationWindowTest, RunsFillTheLogAndNeverChangeTheModelsOptions) {
    Verification(
        "Verify.AddWarning('from the script');\n"
        "Verify.Writeln('basic ' + Verify.BasicVerification);\n"
        "Verify.VerifyBasic();");
    TEntita& empty = *model.Entities.AddNew();
    empty.NAME = "Empty";
    model.SetModified(false);
    const CheckOptions stored = model.Checks;
    Tf_ExVerify dialog(*global, context, &model);
    dialog.Templates()->setCurrentIndex(dialog.Templates()->findText("Checks caption"));
    ASSERT_TRUE(dialog.RunButton()->isEnabled());

    dialog.Box(VerifyBox::Warnings)->click();  // the built-in check's warnings off
    dialog.RunButton()->click();
    EXPECT_EQ(dialog.LogText(), "Warnings - from the script\nbasic true\nErrors - Entity \"Empty\" is empty");

    dialog.Box(VerifyBox::Basic)->click();
    dialog.RunButton()->click();
    // One object for the dialog's life: its lines and counts go on.
    EXPECT_EQ(dialog.Verification().Verify().ErrorCount, 2);
    EXPECT_EQ(dialog.LogText().substr(dialog.LogText().rfind("basic")),
              "basic false\nErrors - Entity \"Empty\" is empty");

    EXPECT_EQ(model.Checks, stored);
    EXPECT_FALSE(model.IsModified());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(escaped.empty());
}

TEST_F(VerificationWindowTest, WithoutAModelRunStaysDisabled) {
    Verification("Verify.VerifyBasic();");
    Tf_ExVerify dialog(*global, context, nullptr);
    dialog.Templates()->setCurrentIndex(dialog.Templates()->findText("Checks caption"));
    EXPECT_EQ(Checked(dialog), (std::vector<bool>{true, true, true, true, true, false, true, true}));
    EXPECT_FALSE(dialog.RunButton()->isEnabled());
    EXPECT_EQ(dialog.LogText(), kVerifyNeedsModelMessage);
    EXPECT_FALSE(dialog.Verification().Run());
    // The line of the refused run comes with the log's next batch.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.LogText() != kVerifyNeedsModelMessage; }));
    EXPECT_EQ(dialog.LogText(), std::string(kVerifyNeedsModelMessage) + "\n" + kVerifyNeedsModelMessage);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(VerificationWindowTest, TheShippedTemplateIsOfferedAndItsLinesShow) {
    testing::BuildFaultyModel(model);
    Tf_ExVerify dialog(*global, context, &model);
    ASSERT_EQ(dialog.Templates()->currentText().toStdString(), "Verification");
    dialog.RunButton()->click();
    const std::string log = dialog.LogText();
    EXPECT_NE(log.find("Errors - Attribute \"Untyped\" in entity \"Keyless\" has neither a data type"),
              std::string::npos);
    EXPECT_NE(log.find("Verification finished: "), std::string::npos);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(VerificationWindowTest, TheMainWindowsButtonOpensTheDialogOnTheActiveModel) {
    InstallVerificationDialog(*global, context);
    Tf_mdimain window(*global, Tf_mdimain::Options{{}, false});
    window.show();
    IDesignWindow* design = window.OpenFile(SampleCopy("verify.dm2"));
    ASSERT_NE(design, nullptr);
    window.UpdateCommands();
    ASSERT_TRUE(window.Action(Command::BtnModelVerification)->isEnabled());
    TProjekt* shown = nullptr;
    testing::OnNextModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<Tf_ExVerify*>(&modal);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->Model();
        dialog->close();
    });
    window.Action(Command::BtnModelVerification)->trigger();
    EXPECT_EQ(shown, &design->Project());
}

TEST_F(VerificationWindowTest, CheckScriptOfTheGenerationDialogShowsTheLinesAndAsks) {
    testing::BuildFaultyModel(model);
    model.FileName = root / "faulty.dm2";
    TTemplate& create = *model.ModelTemplates.AddNew();
    create.NAME = "createdatabase";
    create.LEVEL = TTemplate::kModel;
    create.VALUE = {"create table t (x int);"};
    model.SCRIPTFILENAME = "out.sql";
    model.ScriptsOfModel = ScriptConsent::Allowed;
    ScriptGenerationSetup setup;
    setup.verify = [this](TProjekt& checked, StringList& lines) { return !VerifyByScript(context, checked, lines); };
    Tf_template dialog(*global, nullptr, model, prompt, setup);
    dialog.Job().Choices().CheckScript = true;
    std::string shownLines;
    testing::OnNextModal([&](QWidget& modal) {
        if (auto* editor = dynamic_cast<Tf_texteditor*>(&modal)) {
            shownLines = editor->Text().toStdString();
        }
        modal.close();
    });
    prompt.answers = {PromptAnswer::No};
    dialog.GenerateButton()->click();
    EXPECT_NE(shownLines.find("Errors - Entity \"Empty\" is empty"), std::string::npos);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Project contains errors. Generate anyway ?"}));
    EXPECT_FALSE(std::filesystem::exists(root / "out.sql"));
}

}  // namespace
}  // namespace zentaro
