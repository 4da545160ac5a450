/*
 * Works the templates editor, its packages page and its export and import dialogs on a model whose
 * custom type set holds one user template, "userCreate". An edit starts in the memo or the
 * properties form, OK stores it in the template, and Save or closing the window writes the user
 * definitions to their file. To prove that something reached the disk, tests load a second TGlobal
 * from the same locations. Modal windows are driven from a zero timer queued before the command
 * that opens them, and prompt answers are set before the action that asks.
 */
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>

#include "generator/manager/TemplateLists.h"
#include "generator/manager/UserEditorCopies.h"
#include "generator/ui/TF_view_sablony.h"
#include "generator/ui/TemplatePackagesPage.h"
#include "generator/ui/TemplatePropertiesForm.h"
#include "generator/ui/Tf_sablony_export.h"
#include "generator/ui/Tf_sablony_import.h"
#include "project/files/TextFile.h"
#include "project/projekt/TProjekt.h"
#include "shell/texteditor/FindDialog.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/MainWindowFixture.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "support/TempFolder.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

class TemplatesEditorTest : public testing::MainWindowFixture {
protected:
    TemplatesEditorTest() {
        // Comes before the template is added, because the custom type set belongs to a database;
        // ExpectSaved later finds the set again by this DATABASEID.
        model.SetDatabase(global->Definitions().TypeSets.GetItem(0)->ID);
        TTemplate& templ = *model.CustomTypeSet()->Templates.AddNew();
        templ.NAME = "userCreate";
        // SelectTemplate searches the list of this level, so a test template with another level
        // would not be found there.
        templ.LEVEL = TTemplate::kUserDatabase;
        templ.CATEGORY = 2;
        templ.VALUE = {"create table x;"};
    }
    // Empties the process-wide dialog entries, so that an editor installed by one test does not
    // reach the next.
    ~TemplatesEditorTest() override { DesignDialogs() = DesignEntries(); }

    // Selects the node of the template as a click would.
    static void SelectTemplate(TF_view_sablony& editor, const std::string& name) {
        // Goes from the name to the template, from there to its node in the manager's tree and on
        // to the widget item, which it makes current. A failed ASSERT ends this helper but not the
        // calling test, which would go on with the old selection.
        TemplateLists lists(editor.Manager().Lists().Definitions(), editor.Manager().Model());
        TTemplate* templ = lists.ForLevel(TTemplate::kUserDatabase)->FindByName(name);
        ASSERT_NE(templ, nullptr);
        QTreeWidgetItem* item = editor.ItemOf(editor.Manager().Tree().NodeOf(templ));
        ASSERT_NE(item, nullptr);
        editor.Tree()->setCurrentItem(item);
    }

    // Loads the definitions as the next start does and looks at "userCreate".
    void ExpectSaved(TGlobal& next, const StringList& text) const {
        next.LoadSettings();
        next.LoadDefinitionFiles();
        // The set is looked up by id because next has its own definition objects; pointers from
        // the fixture's global would show the edit in memory instead of the file.
        const TCustom_Typ_Sady* custom = next.Definitions().CustomTypeSets.FindTypeSet(model.DATABASEID);
        ASSERT_NE(custom, nullptr);
        const TTemplate* saved = custom->Templates.FindByName("userCreate");
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(saved->VALUE, text);
    }

    TProjekt model{*global};
};

TEST_F(TemplatesEditorTest, EditTemplatesOpensTheEditorOnTheActiveModel) {
    InstallTemplatesEditor(*global, {}, {});
    Tf_mdimain window(*global, Tf_mdimain::Options{{}, false});
    window.show();
    IDesignWindow* design = window.OpenFile(SampleCopy("templates.dm2"));
    ASSERT_NE(design, nullptr);
    window.UpdateCommands();
    ASSERT_TRUE(window.Action(Command::BtnEditTemplates)->isEnabled());
    TProjekt* shown = nullptr;
    // Queued first, since trigger() returns when the modal editor has closed.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TF_view_sablony*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        shown = &editor->Manager().Model();
        EXPECT_GT(editor->Tree()->topLevelItemCount(), 9);
        editor->close();
    });
    window.Action(Command::BtnEditTemplates)->trigger();
    EXPECT_EQ(shown, &design->Project());
    // Opened and closed without a change: the model is as it was.
    EXPECT_FALSE(design->Project().IsModified());
}

TEST_F(TemplatesEditorTest, AnEditStoredWithOkAndSavedIsFoundOnTheNextLoad) {
    TF_view_sablony editor(*global, model, prompt, {});
    editor.show();
    SelectTemplate(editor, "userCreate");
    EXPECT_EQ(editor.Memo()->text(), "create table x;");
    // Showing a template in the memo does not count as an edit, so OK stays disabled until the
    // text changes.
    EXPECT_FALSE(editor.Action("OK")->isEnabled());
    editor.Memo()->setText("create table edited;");
    ASSERT_TRUE(editor.Action("OK")->isEnabled());
    editor.Action("OK")->trigger();
    // After OK the edit is in the template in memory and no longer pending; the file is written by
    // Save below.
    EXPECT_FALSE(editor.Manager().Modified());
    editor.Action("Save")->trigger();
    EXPECT_TRUE(prompt.shown.empty());

    // Uses the same locations as the fixture's global but starts without its definitions, so the
    // text it finds can come from the files alone.
    TGlobal next(locations, GlobalServices{prompt, guids, clock, dates, rng});
    ExpectSaved(next, StringList{"create table edited;"});
    EXPECT_TRUE(fs::exists(next.Definitions().UserFile()));
    // The user file lies one folder below root: its parent is that folder, and the parent of that
    // is root.
    EXPECT_EQ(fs::path(next.Definitions().UserFile()).parent_path().parent_path(), root.Path());
}

TEST_F(TemplatesEditorTest, ASaveFailingAtCloseAsksAndNoKeepsTheWindowOpen) {
    TF_view_sablony editor(*global, model, prompt, {});
    editor.show();
    SelectTemplate(editor, "userCreate");
    editor.Properties()->NameEdit()->setText("renamed");
    // QLineEdit::setText does not send textEdited as typing does; emitting Changed makes sure that
    // the editor hears of the new name.
    emit editor.Properties()->Changed();
    editor.Action("OK")->trigger();
    ASSERT_EQ(model.CustomTypeSet()->Templates.FindByName("renamed") != nullptr, true);
    // A directory under the file's name makes the write fail without changing permissions, which
    // would not stop a privileged user.
    fs::create_directories(global->Definitions().UserFile());  // a folder where the file should go

    // Answering No to the failed save keeps the window open and the definitions marked as changed,
    // so the edit is not lost.
    prompt.answers = {PromptAnswer::No};
    editor.close();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].text.find(global->Definitions().UserFile().string()), std::string::npos);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(editor.Manager().UserDefinitionsChanged());

    // The folder still stands in the way, so the second close meets the same failure, and Yes lets
    // the window go without a save.
    prompt.answers = {PromptAnswer::Yes};
    editor.close();
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(TemplatesEditorTest, ClosingTheDiagramWindowClosesTheModelessEditorAsItsOwnCloseDoes) {
    InstallTemplatesEditor(*global, {}, {});
    Tf_mdimain window(*global, Tf_mdimain::Options{{}, false});
    window.show();
    IDesignWindow* design = window.OpenFile(SampleCopy("modeless.dm2"));
    ASSERT_NE(design, nullptr);
    // Gives the opened design the database of the fixture's model, so that its editor shows
    // "userCreate". The modified mark is cleared afterwards, because a modified model could add a
    // question of its own at close.
    design->Project().SetDatabase(model.DATABASEID);
    design->Project().SetModified(false);
    design->Run(DesignAction::ShowTemplatesEditorModeless);
    // A QPointer becomes null when its object is destroyed, so the check after the cancelled close
    // can tell whether the editor survived.
    QPointer<TF_view_sablony> editor = design->Widget()->findChild<TF_view_sablony*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    SelectTemplate(*editor, "userCreate");
    // Two texts keep the two states apart: "stored" goes into the template with OK, while
    // "pending" stays in the memo and makes the close ask.
    editor->Memo()->setText("create table stored;");
    editor->Action("OK")->trigger();
    editor->Memo()->setText("create table pending;");
    // The design widget sits in a frame, and closing the frame is what closing the diagram window
    // means here.
    QPointer<QWidget> frame = design->Widget()->parentWidget();
    ASSERT_NE(frame, nullptr);

    prompt.answers = {PromptAnswer::Cancel};
    // close() returns false when the close was refused; Cancel in the editor's question has to
    // stop the outer window too.
    EXPECT_FALSE(frame->close());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, kCloseWithPendingEditQuestion);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->Manager().Modified());
    EXPECT_EQ(editor->Memo()->text(), "create table pending;");

    // Yes drops the pending edit and the stored one is saved; the model, whose file keeps no user
    // template, has nothing to ask.
    prompt.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(frame->close());
    // The count covers both closes, one question each; a third would mean that the model or the
    // save had asked as well.
    EXPECT_EQ(prompt.shown.size(), 2u);
    TGlobal next(locations, GlobalServices{prompt, guids, clock, dates, rng});
    ExpectSaved(next, StringList{"create table stored;"});
}

TEST_F(TemplatesEditorTest, TheCopyListNamesTemplatesByLevelAndCopyTemplateIsPartOfTheEdit) {
    // Added before the editor is built, so that the tree and the copy list show it. It has no
    // text, which makes an unwanted copy into it easy to see.
    TTemplate& other = *model.CustomTypeSet()->Templates.AddNew();
    other.NAME = "userOther";
    other.LEVEL = TTemplate::kUserDatabase;
    other.CATEGORY = 2;
    TF_view_sablony editor(*global, model, prompt, {});
    editor.show();
    QComboBox* copyList = editor.CopyListBox();
    // findText returns -1 when nothing matches, hence the comparison with 0. User templates carry
    // "user" between level and name; the template of the database itself is listed without it.
    const int user = copyList->findText("database.user.userCreate");
    ASSERT_GE(user, 0);
    EXPECT_GE(copyList->findText("database.CREATEDATABASE"), 0);

    SelectTemplate(editor, "userOther");
    copyList->setCurrentIndex(user);
    // Copies name and text into the form and the memo as a pending edit. The template behind them
    // keeps its own name until the edit is stored.
    editor.Action("Copy template")->trigger();
    EXPECT_EQ(editor.Properties()->NameEdit()->text(), QString("userCreate"));
    EXPECT_EQ(editor.Memo()->text(), QString("create table x;"));
    EXPECT_TRUE(editor.Manager().Modified());
    EXPECT_EQ(other.NAME, "userOther");
    // Dropping the pending edit has to leave the template as it was, with its name and its empty
    // text.
    editor.Manager().Revert();
    EXPECT_EQ(other.NAME, "userOther");
    EXPECT_TRUE(other.VALUE.empty());
}

// The search does not go round: once the text is found no further, the editor says so.
TEST_F(TemplatesEditorTest, SearchInTemplateSaysWhenTheTextIsFoundNoFurther) {
    TF_view_sablony editor(*global, model, prompt, {});
    editor.show();
    SelectTemplate(editor, "userCreate");
    editor.Action("Search in template")->trigger();
    // The search window is a child of the editor, so it can be found here without a modal loop.
    auto* find = editor.findChild<FindDialog*>();
    ASSERT_NE(find, nullptr);
    find->SetText("table");
    emit find->FindRequested();
    EXPECT_EQ(editor.Memo()->selectedText(), QString("table"));
    EXPECT_TRUE(prompt.shown.empty());
    // "create table x;" holds "table" once. The first request selected it and the second looks on
    // from there, so it ends in the message.
    emit find->FindRequested();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Cannot find \"table\".");

    // Opened again with nothing selected, the search keeps its text.
    editor.Memo()->setCursorPosition(0, 0);
    // The cursor move above cleared the selection, so there is no selected text to take over and
    // the old search text has to remain.
    editor.Action("Search in template")->trigger();
    EXPECT_EQ(find->Text(), QString("table"));
}

TEST_F(TemplatesEditorTest, UncheckingAPackageAsksAndNoPutsTheMarkBack) {
    // The package has to exist before the editor is built, so that the packages page has an item
    // for it.
    TPackage& package = *global->Definitions().CustomTypeSets.Packages.AddNew();
    package.NAME = "Reports";
    package.ENABLED = true;
    TF_view_sablony editor(*global, model, prompt, {});
    editor.show();
    QTreeWidgetItem* item = editor.PackagesPage()->Tree()->topLevelItem(1)->child(0);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->checkState(0), Qt::Checked);

    prompt.answers = {PromptAnswer::No};
    // Changing the mark asks within this call, and No has put it back by the time the call
    // returns. Putting it back changes the item again but must not ask again, hence one box.
    item->setCheckState(0, Qt::Unchecked);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Are you sure you want to disable package Reports ?");
    EXPECT_EQ(item->checkState(0), Qt::Checked);
    EXPECT_TRUE(package.ENABLED);

    prompt.answers = {PromptAnswer::Yes};
    // With Yes the mark stays off, the package itself is disabled and the user definitions count
    // as changed.
    item->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(package.ENABLED);
    EXPECT_TRUE(editor.Manager().UserDefinitionsChanged());
}

TEST_F(TemplatesEditorTest, ExportTemplatesWritesTheFileChosenInTheSaveDialog) {
    TF_view_sablony editor(*global, model, prompt, {});
    editor.show();
    const fs::path file = root / "chosen.te2";
    // Differs from the empty name expected below, so the later comparison also proves that the
    // chooser was called.
    std::string proposed = "not asked";
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Tf_sablony_export*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Replaces the file dialog, which would wait for a user. The references it captures stay
        // valid because the dialog closes before this test's locals end.
        dialog->SetFileChooser([&](const std::string& name) -> std::optional<fs::path> {
            proposed = name;
            return file;
        });
        // Finds the buttons by caption and clicks them in the order of this list, "S" before
        // "Export".
        for (const char* text : {"S", "Export"}) {
            for (QToolButton* button : dialog->findChildren<QToolButton*>()) {
                if (button->text() == text) {
                    button->click();
                }
            }
        }
        // Export leaves its dialog open; without the close below, trigger() would not return.
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
    });
    editor.Action("Export templates")->trigger();
    EXPECT_EQ(proposed, "");
    const std::string text = testing::ReadFile(file);
    // rfind with start position 0 gives 0 when the text begins with the sought string, so this
    // checks the head of the file and not just that it occurs.
    EXPECT_EQ(text.rfind(global->Settings.XmlHeader + "\r\n<EXPORT>\r\n", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find("<NAME>userCreate</NAME>"), std::string::npos);
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(TemplatesEditorTest, TheImportShowsTheFileByGroupAndCategoryAndLeavesUntickedOnesOut) {
    const std::string definition = model.CustomTypeSet()->NAME;
    testing::TempFolder folder;
    // Builds the XML of one template from a name and a category, the two things the import tree
    // shows for it.
    const auto templ = [](const char* name, int category) {
        return std::string("<TEMPLATE><NAME>") + name + "</NAME><ENABLED>1</ENABLED><LANGUAGEWIN>---</LANGUAGEWIN>" +
               "<CATEGORY>" + std::to_string(category) + "</CATEGORY></TEMPLATE>";
    };
    // The server entry carries the model's DATABASEID, so the import puts the templates into the
    // custom type set that is checked below.
    SaveTextFileAtomically(folder / "two.te2", "<EXPORT><USERTEMPLATES><SERVERS><SERVER><DATABASEID>" +
                                                   std::to_string(model.DATABASEID) + "</DATABASEID><TEMPLATES>" +
                                                   templ("wanted", 3) + templ("unwanted", 1) +
                                                   "</TEMPLATES></SERVER></SERVERS></USERTEMPLATES></EXPORT>");
    UserEditorCopies copies(model);
    Tf_sablony_import dialog(*global, model, copies, prompt, {});
    ASSERT_TRUE(dialog.Load(folder / "two.te2"));

    QTreeWidget* tree = dialog.Tree();
    ASSERT_EQ(tree->topLevelItem(0)->text(0), "Templates");
    QTreeWidgetItem* group = tree->topLevelItem(0)->child(0);
    EXPECT_EQ(group->text(0), "User-defined database templates");
    ASSERT_EQ(group->childCount(), 1);
    QTreeWidgetItem* database = group->child(0);
    EXPECT_EQ(database->text(0), TemplateText(definition));
    ASSERT_EQ(database->childCount(), 2);
    EXPECT_EQ(database->child(0)->text(0), "wanted");
    // The second column shows the category as words: the 3 given to "wanted" appears as "HTML
    // reports".
    EXPECT_EQ(database->child(0)->text(1), "HTML reports");
    // Templates come up ticked, so leaving one out takes an explicit untick.
    EXPECT_EQ(database->child(1)->checkState(0), Qt::Checked);
    database->child(1)->setCheckState(0, Qt::Unchecked);

    dialog.RunImport();
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, kImportedMessage);
    EXPECT_NE(model.CustomTypeSet()->Templates.FindByName("wanted"), nullptr);
    EXPECT_EQ(model.CustomTypeSet()->Templates.FindByName("unwanted"), nullptr);
    EXPECT_TRUE(dialog.Imported());
    // A finished import empties the tree, so the same templates cannot be imported again by a
    // second press.
    EXPECT_EQ(tree->topLevelItemCount(), 0);

    // Forgets the import's message, so the next count covers the bad file alone.
    prompt.shown.clear();
    // Well-formed XML, but its root is SERVERS and not EXPORT, so Load returns false and names the
    // problem in a box.
    SaveTextFileAtomically(folder / "bad.te2", "<SERVERS></SERVERS>");
    EXPECT_FALSE(dialog.Load(folder / "bad.te2"));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_NE(prompt.shown[0].text.find("is not a template exchange file."), std::string::npos);
}

}  // namespace
}  // namespace zentaro
