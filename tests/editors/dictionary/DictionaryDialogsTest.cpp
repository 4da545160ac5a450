/*
 * Tests the dictionary list, the dialog for a single dictionary type and the list of places where
 * a type is used. The list dialog works on copies, which replace the model's types on OK and are
 * dropped on Cancel, whereas an item dialog built directly on a model type writes into that type
 * on OK. A modal dialog opened by Add or Edit is driven by a handler queued just before the call.
 * Answers to prompts are queued in the same way, and the recorded questions are checked
 * afterwards.
 */
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "editors/dictionary/Tf_dict.h"
#include "editors/dictionary/Tf_dict_pouzito.h"
#include "editors/dictionary/Tf_slov_edit.h"
#include "editors/logic/dictionary/DictionaryFixture.h"
#include "shell/ShellFixture.h"
#include "shell/design/DesignEntries.h"
#include "shell/texteditor/Tf_texteditor.h"
#include "shell/widgets/TImpGrid.h"
#include "support/shell/AltKeys.h"
#include "support/shell/RecordingFileChooser.h"

namespace zentaro::testing {
namespace {

using Rows = std::vector<std::string>;

class DictionaryDialogs : public DictionaryFixture {
protected:
    DictionaryDialogs() { f.Make(); }
    // A test sets this hook to a lambda that refers to one of its local variables, so the hook
    // must not outlast the test.
    ~DictionaryDialogs() override { DesignDialogs().showToDoList = nullptr; }

    TGlobal& Program() { return *f.global; }

    // Joins the three columns of each row into one string in the order shown, so a single
    // comparison covers both contents and sorting.
    static Rows GridRows(const Tf_dict& dialog) {
        Rows rows;
        for (int i = 0; i < dialog.Grid()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog.Grid()->topLevelItem(i);
            rows.push_back((item->text(0) + "|" + item->text(1) + "|" + item->text(2)).toStdString());
        }
        return rows;
    }
    static void Select(Tf_dict& dialog, const QString& name) {
        // Looks for the whole name in column 0 and insists on one hit, so "Code" does not also
        // find "Code1".
        const QList<QTreeWidgetItem*> found = dialog.Grid()->findItems(name, Qt::MatchExactly, 0);
        ASSERT_EQ(found.size(), 1);
        dialog.Grid()->setCurrentItem(found.front());
    }
    static void Click(QWidget& dialog, const char* button) {
        auto* found = dialog.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }
    // Types into the edit as a user does (replacing its text).
    static void Type(QWidget& dialog, const char* edit, const QString& text) {
        auto* found = dialog.findChild<QLineEdit*>(edit);
        ASSERT_NE(found, nullptr) << edit;
        found->selectAll();
        QTest::keyClicks(found, text);
    }
    static QString Text(QWidget& dialog, const char* edit) { return dialog.findChild<QLineEdit*>(edit)->text(); }

    GlobalFixture f;
};

TEST_F(DictionaryDialogs, AddEditAndDeleteWorkOnCopiesUntilOk) {
    // The last argument is the ID of the type that is selected when the list opens.
    Tf_dict dialog(Program(), p.model, false, code.ID);
    EXPECT_EQ(dialog.SelectedType()->NAME, "Code");
    EXPECT_EQ(GridRows(dialog), (Rows{"Code|Code|VARCHAR(8)", "Money|Money|DECIMAL(12,2)"}));

    OnNextModal([](QWidget& modal) {
        Type(modal, "e_name", "Unit price");
        EXPECT_EQ(Text(modal, "e_nazev_fyz"), "Unit_price");
        Click(modal, "b_ok");
    });
    dialog.Add();
    Select(dialog, "Money");
    OnNextModal([](QWidget& modal) {
        Type(modal, "e_name", "Amount");
        Type(modal, "e_length", "14");
        Click(modal, "b_ok");
    });
    dialog.Edit();
    // The new name moves the row from second place to first (Amount, Code, Unit price), and the
    // selection moves along with it.
    EXPECT_EQ(dialog.SelectedType()->NAME, "Amount");
    Select(dialog, "Code");
    dialog.Delete();
    EXPECT_EQ(GridRows(dialog), (Rows{"Amount|Amount|DECIMAL(14,2)", "Unit price|Unit_price|VARCHAR(20)"}));
    // The model has two types before OK and two after it, so the count alone proves little; the
    // unchanged name of money shows that the edit went to a copy.
    EXPECT_EQ(p.model.DictTypes.Count(), 2);
    EXPECT_EQ(money.NAME, "Money");

    Click(dialog, "b_ok");
    EXPECT_TRUE(dialog.Accepted());
    EXPECT_TRUE(dialog.Changed());
    ASSERT_EQ(p.model.DictTypes.Count(), 2);
    EXPECT_EQ(p.model.DictTypes.GetItem(0)->NAME, "Amount");
    EXPECT_EQ(p.model.DictTypes.GetItem(1)->NAME, "Unit price");
    EXPECT_TRUE(p.model.IsModified());
}

TEST_F(DictionaryDialogs, CancelAfterChangesAsksAndLeavesTheModel) {
    const std::string before = ModelXml();
    Tf_dict dialog(Program(), p.model, false, 0);
    Select(dialog, "Code");
    dialog.Delete();
    // The first Cancel is answered No and leaves the dialog and its changes in place; the second
    // is answered Yes and closes it.
    Prompt().answers = {PromptAnswer::No, PromptAnswer::Yes};
    Click(dialog, "b_cancel");
    EXPECT_EQ(Shown(), Rows{"Discard all the changes ?"});
    Click(dialog, "b_cancel");
    EXPECT_FALSE(dialog.Accepted());
    EXPECT_EQ(ModelXml(), before);
    EXPECT_FALSE(p.model.IsModified());
}

TEST_F(DictionaryDialogs, SaveAndLoadGoThroughTheFileChooser) {
    RecordingFileChooser files;
    files.chosenFile = folder / "Dictionary.dd2";
    Tf_dict dialog(Program(), p.model, false, 0);
    dialog.SetFileChooser(&files);
    Click(dialog, "b_save");
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].start, "Dictionary.dd2");
    EXPECT_TRUE(std::filesystem::exists(files.chosenFile));
    Click(dialog, "b_load");
    // Loading adds to the list and does not replace it. A name that is already there gets a
    // number, so the saved Code comes back as Code1.
    EXPECT_EQ(GridRows(dialog), (Rows{"Code|Code|VARCHAR(8)", "Code1|Code1|VARCHAR(8)", "Money|Money|DECIMAL(12,2)",
                                      "Money1|Money1|DECIMAL(12,2)"}));
    // An empty path is how the chooser reports that the user cancelled: the list keeps its four
    // rows and no message appears.
    files.chosenFile.clear();
    Click(dialog, "b_load");  // cancelled
    EXPECT_EQ(dialog.Grid()->topLevelItemCount(), 4);
    EXPECT_TRUE(Prompt().shown.empty());
}

TEST_F(DictionaryDialogs, FromTheAttributeDialogTheListCannotDeleteLoadOrSave) {
    std::vector<int32_t> toDoKinds;
    {
        // The third argument is true when the list is opened from the attribute dialog. Types can
        // then still be added, but not deleted, loaded, saved or given to-do entries.
        Tf_dict dialog(Program(), p.model, true, 0);
        for (const char* button : {"b_delete", "b_load", "b_save", "b_todo"}) {
            EXPECT_FALSE(dialog.findChild<QPushButton*>(button)->isEnabled()) << button;
        }
        EXPECT_TRUE(dialog.findChild<QPushButton*>("b_add")->isEnabled());
    }
    DesignDialogs().showToDoList = [&toDoKinds](QWidget*, TProjekt&, int32_t kind, int32_t id) {
        // Folds both arguments into one number: kind 3 with ID 0 gives the 300 expected below.
        toDoKinds.push_back(kind * 100 + id);
    };
    Program().ToDoOpen = true;
    // A dialog built while the to-do list is marked as open has the button disabled, so the flag
    // is cleared before the next one is built.
    EXPECT_FALSE(Tf_dict(Program(), p.model, false, 0).findChild<QPushButton*>("b_todo")->isEnabled());
    Program().ToDoOpen = false;
    Tf_dict dialog(Program(), p.model, false, 0);
    Click(dialog, "b_todo");
    EXPECT_EQ(toDoKinds, std::vector<int32_t>{300});
}

TEST_F(DictionaryDialogs, EditAndDeleteNeedARow) {
    Tf_dict dialog(Program(), p.model, false, 0);
    auto enabled = [&dialog](const char* button) { return dialog.findChild<QPushButton*>(button)->isEnabled(); };
    EXPECT_TRUE(enabled("b_edit"));
    EXPECT_TRUE(enabled("b_delete"));
    Prompt().answers = {PromptAnswer::Yes, PromptAnswer::Yes};  // in use: delete anyway
    Select(dialog, "Code");
    dialog.Delete();
    // One row is left, so editing stays possible. Only when the last row has gone are Edit and
    // Delete switched off, while Add remains.
    EXPECT_TRUE(enabled("b_edit"));
    Select(dialog, "Money");
    dialog.Delete();
    ASSERT_EQ(dialog.Grid()->topLevelItemCount(), 0);
    EXPECT_FALSE(enabled("b_edit"));
    EXPECT_FALSE(enabled("b_delete"));
    EXPECT_TRUE(enabled("b_add"));
}

TEST_F(DictionaryDialogs, TheItemDialogShowsWidthAndScaleAsTheDataTypeHasThem) {
    Tf_slov_edit item(Program(), p.model, money);
    auto* type = item.findChild<QComboBox*>("C_type");
    auto* width = item.findChild<QLineEdit*>("e_length");
    auto* scale = item.findChild<QLineEdit*>("e_decim");
    // The form layout hides a whole row, caption included, and isRowVisible can be asked without
    // showing the dialog.
    auto* form = static_cast<QFormLayout*>(width->parentWidget()->layout());
    EXPECT_EQ(type->currentText(), "Number");
    EXPECT_TRUE(form->isRowVisible(width));
    EXPECT_TRUE(form->isRowVisible(scale));
    // The dialog edits an existing type here, so OK and Add is not on offer.
    EXPECT_FALSE(item.findChild<QPushButton*>("b_okadd")->isEnabled());
    type->setCurrentIndex(type->findText("Integer"));
    EXPECT_FALSE(form->isRowVisible(width));
    EXPECT_FALSE(form->isRowVisible(scale));
    type->setCurrentIndex(type->findText("String"));
    EXPECT_TRUE(form->isRowVisible(width));
    // Going through Integer to String gives the width 20, as for a new string type, and not the 12
    // that money had.
    EXPECT_EQ(width->text(), "20");
    // A length that is not a whole number stops OK with one message. After the correction to 30
    // the second OK goes through and writes to money itself.
    Type(item, "e_length", "x");
    Click(item, "b_ok");
    EXPECT_EQ(Shown(), Rows{"Length must be an integer."});
    EXPECT_TRUE(item.isVisible() || !item.Accepted());
    Type(item, "e_length", "30");
    Click(item, "b_ok");
    EXPECT_TRUE(item.Accepted());
    EXPECT_EQ(money.DATATYPEID, kStringType);
    EXPECT_EQ(money.LENGTH, 30);
}

// Alt+C moved the focus between the check and Cancel, and never cancelled.
TEST_F(DictionaryDialogs, TheItemDialogAnswersEachAltKeyWithOneControl) {
    Tf_slov_edit item(Program(), p.model, money);
    item.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&item));
    EXPECT_EQ(SharedAltKeysOnEachPage(item), (std::map<std::string, std::vector<std::vector<std::string>>>{}));
}

TEST_F(DictionaryDialogs, CharactersWithoutAWindows1250FormBecomeQuestionMarksAndTheUserIsTold) {
    Tf_slov_edit item(Program(), p.model, money);
    // Typed through an input method: key clicks carry ASCII only.
    item.findChild<QLineEdit*>("e_name")->setText(QString::fromUtf8("Price \u2192 net \u010d"));
    Click(item, "b_ok");
    EXPECT_EQ(Shown(), Rows{"Characters that the model's Windows-1250 texts cannot hold became '?'."});
    // The model holds Windows-1250 bytes: the arrow has no code there and becomes '?', while the c
    // with caron fits and is stored as the single byte E8.
    EXPECT_EQ(money.NAME, "Price ? net \xe8");
}

TEST_F(DictionaryDialogs, CtrlDoubleClickOnAMemoOpensTheTextEditor) {
    money.DESCRIPTION = "old";
    Tf_slov_edit item(Program(), p.model, money);
    item.Pages()->setCurrentIndex(2);
    auto* memo = item.findChild<QPlainTextEdit*>("m_description");
    OnNextModal([](QWidget& modal) {
        auto& editor = dynamic_cast<Tf_texteditor&>(modal);
        EXPECT_TRUE(editor.Text().startsWith("old"));
        editor.SetText("new\nlines");
        // Closing the editor with its OK button is what brings the new text back into the memo.
        modal.findChild<QPushButton*>("okButton")->click();
    });
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    EXPECT_EQ(memo->toPlainText(), "new\nlines");
    // A plain double click only selects.
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    Click(item, "b_ok");
    // The memo separates lines with a line feed alone; the text is stored in the model with
    // carriage return and line feed.
    EXPECT_EQ(money.DESCRIPTION, "new\r\nlines");
}

// Both share one settings key, whose names differ only by case.
TEST_F(DictionaryDialogs, TheListKeepsItsSortColumnAndTheItemDialogItsPlaceAndPage) {
    {
        Tf_dict dialog(Program(), p.model, false, 0);
        // Stands in for a click on the header of the data type column. Sorted by it, DECIMAL comes
        // before VARCHAR, so Money moves ahead of Code.
        emit dialog.Grid()->header()->sectionClicked(2);
        Tf_slov_edit item(Program(), p.model, money);
        item.setGeometry(40, 50, 500, 520);
        item.Pages()->setCurrentIndex(3);
        // Both dialogs are closed and destroyed in this scope, so their settings are stored before
        // the next pair is built. Cancel keeps the place, page and sort column too.
        Click(item, "b_cancel");
        Click(dialog, "b_cancel");
    }
    Tf_dict dialog(Program(), p.model, false, 0);
    EXPECT_EQ(GridRows(dialog), (Rows{"Money|Money|DECIMAL(12,2)", "Code|Code|VARCHAR(8)"}));
    Tf_slov_edit item(Program(), p.model, money);
    EXPECT_EQ(item.Pages()->currentIndex(), 3);
    EXPECT_EQ(item.size(), QSize(500, 520));
}

TEST_F(DictionaryDialogs, UsedInListsTheAttributes) {
    Tf_dict_pouzito usedIn(Program(), p.model, money);
    EXPECT_EQ(usedIn.windowTitle(), "Money - Used in");
    // Row 0 is taken by the headings, so a count of 2 means one attribute. Cell takes the column
    // first and then the row.
    ASSERT_EQ(usedIn.Grid()->RowCount(), 2);
    EXPECT_EQ(usedIn.Grid()->Cell(1, 1), "Customer");
    EXPECT_EQ(usedIn.Grid()->Cell(2, 1), "Balance");
}

// The list and the item dialog each come back at the size they were closed with.
TEST_F(DictionaryDialogs, TheListAndTheItemDialogEachKeepTheirSize) {
    // The two sizes differ on purpose of the check: a dialog that came back at the other one's
    // size would fail.
    const QSize list(700, 420);
    const QSize item(520, 380);
    {
        Tf_dict dialog(Program(), p.model, false, code.ID);
        dialog.show();
        dialog.resize(list);
        // The item dialog is resized and then cancelled, which shows that its size is kept even
        // when nothing was edited.
        OnNextModal([&item](QWidget& modal) {
            modal.resize(item);
            Click(modal, "b_cancel");
        });
        dialog.Edit();
        dialog.close();
    }
    Tf_dict dialog(Program(), p.model, false, code.ID);
    dialog.show();
    EXPECT_EQ(dialog.size(), list);
    QSize shown;
    OnNextModal([&shown](QWidget& modal) {
        shown = modal.size();
        Click(modal, "b_cancel");
    });
    dialog.Edit();
    EXPECT_EQ(shown, item);
}

}  // namespace
}  // namespace zentaro::testing
