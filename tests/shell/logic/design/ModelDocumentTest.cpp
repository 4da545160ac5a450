/*
 * Drives a ModelDocument through a DocumentFixture that supplies scripted prompt answers and a
 * chosen file, and records questions, file requests, caption and scroll position. The usual path
 * is to adjust the fixture, open or show a model, act on the document, then compare what was
 * asked, what the view was told and what the project and the disk now hold. Settings that a model
 * picks up on opening or creation, such as the font, the lock setting and the shown submodel, must
 * be in place before that step. Close and save decisions, view switches and automatic layout run
 * as parameterized tables; locking, scrolling, tools and captions have tests of their own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "DocumentFixture.h"
#include "diagram/shapes/tgraph_entita.h"
#include "project/editing/ModelEditing.h"
#include "project/global/TListModels.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/FileLock.h"
#include "support/DispatchCalls.h"
#include "support/LockProbe.h"
#include "versions/list/TListVerze.h"
#include "versions/list/TVerze.h"

namespace zentaro::testing {
namespace {

// Reads in binary mode so that line ends are not translated and two results can be compared byte
// for byte. A file that cannot be opened gives an empty string, because the iterator then equals
// the end at once.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The path is known only while the test runs, as it lies in the fixture's folder, so the text
// carries a placeholder that the test body fills in.
const char* const kSaveQuestion = "Save changes to file {file} ?";
const char* const kBusyQuestion = "Application is busy.\r\nExit without saving changes ?";
const char* const kVersionQuestion =
    "You are in the version manager !!!\r\nAre you sure you want to save\r\nthe model into the current version ?";

// A shown model with unsaved changes.
void OpenChanged(DocumentFixture& f) {
    // The flag has to be one that marks the model modified. Shadow, for example, would leave it
    // unchanged, as the ViewToggle table below shows.
    f.Open().ChangeViewFlag(ViewFlag::DisplayIndexes, true);
}

// A new model that has no file yet, changed.
void NewChanged(DocumentFixture& f) {
    // Replaces whatever the fixture showed before. The flag is then set directly, which is enough
    // for the close and save decisions and leaves the model empty.
    f.Show(ModelDocument::NewModel(f.environment, kTestDatabaseId));
    f.document->Controller().SetModified(true);
}

// One row of the decision table. The fields are used in their order here: prepare the fixture,
// queue the answers, act, then compare result, questions and modified flag, and run the extra
// check last.
struct DecisionCase {
    const char* name;
    std::function<void(DocumentFixture&)> prepare;
    // Empty where no question is expected.
    std::vector<PromptAnswer> answers;
    std::function<bool(ModelDocument&)> act;
    bool result;
    std::vector<std::string> questions;  // "{file}" stands for the model's file
    bool modifiedAfter;
    // Rows with nothing more to verify leave this out. It needs a callable default, since calling
    // an empty std::function throws.
    std::function<void(DocumentFixture&)> check = [](DocumentFixture&) {};
};

class Decisions : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(Decisions, AskWhatTheyShouldAndLeaveTheModelAsTheyShould) {
    const DecisionCase& c = GetParam();
    DocumentFixture f;
    // Set before the row prepares its model. The row SaveWithoutANameCancelled expects this folder
    // as the start of the file request.
    f.environment.filesFolder = f.folder / "models";
    c.prepare(f);
    // Queued after prepare, so nothing asked while the model is opened can use up an answer meant
    // for the act.
    f.p.global.prompt.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(c.act(*f.document), c.result);
    std::vector<std::string> questions;
    // Takes a copy, because the placeholder is replaced in place and the row itself is shared and
    // constant.
    for (std::string question : c.questions) {
        const size_t at = question.find("{file}");
        // For kSaveQuestion the placeholder is found at 21 and its 6 characters give way to the
        // full path of shop.dm2. Questions without it, such as the busy one, are compared as they
        // stand.
        if (at != std::string::npos) {
            question.replace(at, 6, f.document->Project().FileName.string());
        }
        questions.push_back(question);
    }
    // Compares number, order and text, so a row with no questions also fails when an unexpected
    // prompt appears.
    EXPECT_EQ(f.Questions(), questions);
    EXPECT_EQ(f.document->Project().IsModified(), c.modifiedAfter);
    // Runs after the comparisons, so it may change state again. The busy rows use it to lower the
    // busy flag before the fixture goes away.
    c.check(f);
}

const auto kQueryClose = [](ModelDocument& d) { return d.QueryClose(); };
const auto kSave = [](ModelDocument& d) { return d.Save(); };

// The name of a row becomes part of its test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Decisions,
    ::testing::Values(
        DecisionCase{"CloseUnchanged", [](DocumentFixture& f) { f.Open(); }, {}, kQueryClose, true, {}, false},
        DecisionCase{
            "CloseChangedYesSaves", OpenChanged, {PromptAnswer::Yes}, kQueryClose, true, {kSaveQuestion}, false},
        DecisionCase{
            "CloseChangedNoDiscards", OpenChanged, {PromptAnswer::No}, kQueryClose, true, {kSaveQuestion}, true},
        DecisionCase{
            "CloseChangedCancelStays", OpenChanged, {PromptAnswer::Cancel}, kQueryClose, false, {kSaveQuestion}, true},
        DecisionCase{"CloseNewChangedNamesTheModelAsItsCaptionDoesAndSaysItIsUnsaved",
                     NewChanged,
                     {PromptAnswer::Cancel},
                     kQueryClose,
                     false,
                     {"The model Model1 has not been saved yet. Save it to a file ?"},
                     true},
        DecisionCase{"CloseAcceptedIsNotAskedAgain",
                     [](DocumentFixture& f) {
                         OpenChanged(f);
                         // An accepted close is remembered: QueryClose then passes without a
                         // prompt although the model is still marked modified.
                         f.document->CloseAccepted();
                     },
                     {},
                     kQueryClose,
                     true,
                     {},
                     true},
        DecisionCase{"CloseBusyNoStays",
                     [](DocumentFixture& f) {
                         OpenChanged(f);
                         // Busy is raised after the change, so the model is both modified and
                         // busy. Only the busy question comes up, and No to it keeps the document
                         // open.
                         f.document->Controller().SetBusy(true);
                     },
                     {PromptAnswer::No},
                     kQueryClose,
                     false,
                     {kBusyQuestion},
                     true,
                     [](DocumentFixture& f) { f.document->Controller().SetBusy(false); }},
        DecisionCase{"CloseBusyYesLeavesUnsaved",
                     [](DocumentFixture& f) {
                         OpenChanged(f);
                         // Yes here agrees to leave without saving, so the close goes through
                         // while the modified flag stays set.
                         f.document->Controller().SetBusy(true);
                     },
                     {PromptAnswer::Yes},
                     kQueryClose,
                     true,
                     {kBusyQuestion},
                     true,
                     [](DocumentFixture& f) { f.document->Controller().SetBusy(false); }},
        DecisionCase{"VersionManagerClosesWithoutAsking",
                     [](DocumentFixture& f) {
                         OpenChanged(f);
                         // In this mode a close is not held up by unsaved changes: no question is
                         // asked, and the flag is left as it was.
                         f.document->SetVersionManagerMode(true);
                     },
                     {},
                     kQueryClose,
                     true,
                     {},
                     true},
        DecisionCase{"VersionManagerSaveNoKeepsTheChanges",
                     [](DocumentFixture& f) {
                         OpenChanged(f);
                         // Saving is what needs consent in this mode. No makes Save return false
                         // and leaves the changes pending.
                         f.document->SetVersionManagerMode(true);
                     },
                     {PromptAnswer::No},
                     kSave,
                     false,
                     {kVersionQuestion},
                     true},
        DecisionCase{"VersionManagerSaveYesAddsNoRecentFile",
                     [](DocumentFixture& f) {
                         OpenChanged(f);
                         // The same question answered with Yes: the save goes through and clears
                         // the flag.
                         f.document->SetVersionManagerMode(true);
                     },
                     {PromptAnswer::Yes},
                     kSave,
                     true,
                     {kVersionQuestion},
                     false,
                     [](DocumentFixture& f) {
                         // An ordinary save adds the file here, as the next row shows. A save from
                         // the version manager must not.
                         EXPECT_TRUE(f.environment.recentFiles.empty());
                         EXPECT_TRUE(f.document->IsVersionModel());
                     }},
        DecisionCase{"SaveKeepsTheNameAndAddsARecentFile",
                     OpenChanged,
                     {},
                     kSave,
                     true,
                     {},
                     false,
                     [](DocumentFixture& f) {
                         // The model already has a file name, so Save must not open a file dialog.
                         EXPECT_TRUE(f.files.requests.empty());
                         EXPECT_EQ(f.environment.recentFiles, std::vector{f.folder / "shop.dm2"});
                         // The caption is the bare path again; the trailing " *" of a modified
                         // model has gone with the save.
                         EXPECT_EQ(f.view.caption, (f.folder / "shop.dm2").string());
                     }},
        DecisionCase{"SaveWithoutANameCancelled",
                     NewChanged,
                     {},
                     kSave,
                     false,
                     {},
                     true,
                     [](DocumentFixture& f) {
                         // Stops the check here if there was no request, since the next line reads
                         // the first element.
                         ASSERT_EQ(f.files.requests.size(), 1u);
                         // The last field is the files folder that the test body set, used because
                         // the model has no file whose folder could serve.
                         EXPECT_EQ(f.files.requests[0],
                                   (FileRequest{"", "Data Model (*.dm2);;XML Model (*.dmx);;Any File (*)", "dm2",
                                                f.folder / "models"}));
                         // A cancelled dialog leaves the model unnamed, so the next Save would
                         // have to ask for a name again.
                         EXPECT_TRUE(f.document->Project().FileName.empty());
                         EXPECT_TRUE(f.environment.recentFiles.empty());
                     }},
        DecisionCase{"SaveWithoutANameTakesTheChosenOne",
                     [](DocumentFixture& f) {
                         NewChanged(f);
                         // Plays the user's choice in the file dialog. Rows that leave it unset
                         // get a cancelled dialog.
                         f.files.chosenFile = f.folder / "new.dm2";
                     },
                     {},
                     kSave,
                     true,
                     {},
                     false,
                     [](DocumentFixture& f) {
                         EXPECT_EQ(f.document->Project().FileName, f.folder / "new.dm2");
                         EXPECT_TRUE(std::filesystem::exists(f.folder / "new.dm2"));
                         EXPECT_EQ(f.environment.recentFiles, std::vector{f.folder / "new.dm2"});
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NewModel, AnEmptyModelOnItsDatabaseWithTheProgramsFontAndColourNotModified) {
    DocumentFixture f;
    // Colour and font are set before NewModel, because the model takes them over when it is
    // created.
    f.p.global.defaultColor = 0x00C0FFEE;
    f.environment.modelFont = Font{"Tahoma", 9};
    ModelDocument& d = f.Show(ModelDocument::NewModel(f.environment, kTestDatabaseId));
    EXPECT_EQ(d.Project().DATABASEID, kTestDatabaseId);
    EXPECT_EQ(d.GetTypeSetName(), f.p.definition.NAME);
    // The one default colour reaches both the shown submodel and the project's own DFD setting;
    // the font below is spread in the same way.
    EXPECT_EQ(d.CurrentSubmodel()->COLOR, 0x00C0FFEEu);
    EXPECT_EQ(d.Project().DfdColor, 0x00C0FFEEu);
    EXPECT_EQ(d.Project().FONT.name, "Tahoma");
    EXPECT_EQ(d.Project().DfdFont.name, "Tahoma");
    EXPECT_EQ(d.CurrentSubmodel()->FONT.name, "Tahoma");
    EXPECT_EQ(d.Controller().Shapes().Count(), 0);
    EXPECT_TRUE(d.Project().Generation.LTABLESGENER) << "a create script";
    EXPECT_FALSE(d.Project().Generation.LDROPTABLESGENER);
    // Filling in the defaults must not count as a change, otherwise closing an untouched new model
    // would ask to save it.
    EXPECT_FALSE(d.Project().IsModified());
    EXPECT_TRUE(d.QueryClose());
    // NewModel signals this id with an exception, whereas LoadModel reports a bad file in a prompt
    // and returns null.
    EXPECT_THROW(ModelDocument::NewModel(f.environment, 4711), std::exception);
}

TEST(NewModel, ModelsWithoutAFileAreCaptionedByNumberUntilSaved) {
    DocumentFixture f;
    f.Show(ModelDocument::NewModel(f.environment, kTestDatabaseId));
    EXPECT_EQ(f.view.caption, "Model1");
    // The second new model gets the next number, 2, and does not take over the 1 of the first.
    ModelDocument& d = f.Show(ModelDocument::NewModel(f.environment, kTestDatabaseId));
    d.Controller().SetModified(true);
    // The modified mark follows the number just as it follows a path: "Model2" becomes "Model2 *".
    EXPECT_EQ(f.view.caption, "Model2 *");
    f.files.chosenFile = f.folder / "two.dm2";
    // Once saved, the model goes by its path, and both the number and the mark disappear.
    ASSERT_TRUE(d.Save());
    EXPECT_EQ(f.view.caption, (f.folder / "two.dm2").string());
}

// A checked-out version is captioned by its number and name; without a name no blanks trail.
TEST(VersionModel, IsCaptionedByItsNumberAndNameWithoutTrailingBlanks) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    TListVerze list(f.p.global);
    TVerze& version = *list.AddNew();
    // Only the number is set at first. The caption is then "1.0", without the two blanks that
    // would separate it from a name.
    version.VERFULL = "1.0";
    d.SetVersion(version.GetDispatch(), &list);
    EXPECT_EQ(f.view.caption, "1.0");
    d.Controller().SetModified(true);
    EXPECT_EQ(f.view.caption, "1.0 *");
    version.NAME = "Release";
    // The name was written straight into the version, so the caption is rebuilt by an explicit
    // call. Number, two blanks, name and mark give "1.0  Release *".
    d.RefreshCaption();
    EXPECT_EQ(f.view.caption, "1.0  Release *");
    d.Controller().SetModified(false);
}

TEST(LoadModel, AMissingOrDamagedFileIsReportedAndLeavesNoModel) {
    DocumentFixture f;
    // Counted before both attempts and compared after them, so a model left registered by a failed
    // load would show.
    const int open = f.p.global.OpenModels().Count();
    EXPECT_EQ(ModelDocument::LoadModel(f.p.global, f.folder / "nothing.dm2"), nullptr);
    EXPECT_EQ(f.Questions(),
              std::vector<std::string>{"File " + (f.folder / "nothing.dm2").string() + " doesn't exist."});
    // There is nothing to decide, so the message offers a single button.
    EXPECT_EQ(f.p.global.prompt.shown[0].buttons, PromptButtons::Cancel);
    // This file exists, so the load gets past the missing-file case and has to fail on the
    // content.
    WriteFile(f.folder / "bad.dm2", "not a model");
    EXPECT_EQ(ModelDocument::LoadModel(f.p.global, f.folder / "bad.dm2"), nullptr);
    EXPECT_EQ(f.p.global.OpenModels().Count(), open);
}

TEST(LoadModel, ADmrFileIsSavedBesideItAsDM2) {
    DocumentFixture f;
    ModelDocument& d = f.Open("old.dmr");
    // Taken before the save, to prove below that the old file stays as it was, byte for byte.
    const std::string before = Bytes(f.folder / "old.dmr");
    // The model goes by the new name right after loading, before anything has been saved there.
    // That is why Save needs no dialog.
    EXPECT_EQ(d.Project().FileName, f.folder / "old.DM2");
    d.Controller().SetModified(true);
    ASSERT_TRUE(d.Save());
    EXPECT_TRUE(f.files.requests.empty());
    EXPECT_TRUE(std::filesystem::exists(f.folder / "old.DM2"));
    EXPECT_EQ(Bytes(f.folder / "old.dmr"), before);
    EXPECT_FALSE(d.Project().IsModified());
}

TEST(LoadModel, AnXmlFileStaysTheModelsFileAndIsSavedAsXml) {
    DocumentFixture f;
    ModelDocument& d = f.Open("shop.DMX");
    // The name keeps its upper-case extension, and that extension still selects the XML form when
    // the model is saved.
    EXPECT_EQ(d.Project().FileName, f.folder / "shop.DMX");
    EXPECT_EQ(f.view.caption, (f.folder / "shop.DMX").string());
    // Compares against the setting and not against true, so the check holds whether locking is on
    // or off: an XML model is locked exactly when locking is enabled.
    EXPECT_EQ(d.Project().LockActive(), d.Project().LockEnabled);
    d.Controller().SetModified(true);
    ASSERT_TRUE(d.Save());
    EXPECT_TRUE(f.files.requests.empty());
    // Finding the element as plain text shows that the file was written as XML and not in the
    // binary form.
    EXPECT_NE(Bytes(f.folder / "shop.DMX").find("<MODEL>"), std::string::npos);
    EXPECT_EQ(f.environment.recentFiles, std::vector{f.folder / "shop.DMX"});
    // Save As offers both forms and starts with the model's own.
    EXPECT_FALSE(d.SaveAs());
    // No file was chosen, so SaveAs returned false, yet the request was recorded and can be
    // examined.
    ASSERT_EQ(f.files.requests.size(), 1u);
    EXPECT_EQ(f.files.requests[0].filter, ModelDocument::kSaveAsFilter);
    // The suffix is offered in lower case although the model's own file ends in DMX.
    EXPECT_EQ(f.files.requests[0].defaultSuffix, "dmx");
}

// A model without a file (a converted one) starts in the folder it was given, else in the files
// folder; once it has a file, in that file's folder.
TEST(Files, SaveAsStartsInTheModelsFolderTheGivenOneOrTheFilesFolder) {
    DocumentFixture f;
    // A project that was built and not loaded, so it has no file name that could supply a folder.
    ModelDocument& d = f.Show(std::make_unique<TProjekt>(f.p.global));
    const std::filesystem::path source = f.folder / "source";
    std::filesystem::create_directories(source);
    EXPECT_FALSE(d.SaveAs());
    ASSERT_EQ(f.files.requests.size(), 1u);
    EXPECT_EQ(f.files.requests.back().start, f.environment.FilesFolder());
    // Makes sure the two folders differ. If they were the same, the next step would pass even if
    // SetSaveFolder did nothing.
    EXPECT_NE(f.environment.FilesFolder(), source);

    // The given folder now wins over the files folder, as long as the model has no file.
    d.SetSaveFolder(source);
    EXPECT_FALSE(d.SaveAs());
    EXPECT_EQ(f.files.requests.back().start, source);

    // This save succeeds and gives the model a file. From then on that file's folder comes before
    // the given one.
    f.files.chosenFile = f.folder / "saved.dm2";
    ASSERT_TRUE(d.SaveAs());
    // An empty choice cancels the next dialog, which is opened only to see where it would start.
    f.files.chosenFile.clear();
    EXPECT_FALSE(d.SaveAs());
    EXPECT_EQ(f.files.requests.back().start, f.folder.Path());
}

TEST(AdoptBuiltModel, AModelBuiltElsewhereTakesItsDatabaseDefaultsAndTheProgramsFont) {
    DocumentFixture f;
    f.environment.modelFont = Font{"Tahoma", 9};
    auto model = std::make_unique<TProjekt>(f.p.global);
    model->SetDatabase(kTestDatabaseId);
    ModelBuilder(*model).Entity("Imported");
    // Emptied on purpose, so that the default expected below can only come from AdoptBuiltModel.
    model->DEFAULTPHRELNAME.clear();
    // Called before the model is shown, so the diagram is built with the font and defaults already
    // in place.
    ModelDocument::AdoptBuiltModel(*model, f.environment);
    ModelDocument& d = f.Show(std::move(model));
    EXPECT_EQ(d.Project().DEFAULTPHRELNAME, "fk_%childtablename%_%parenttablename%");
    EXPECT_EQ(d.Project().FONT.name, "Tahoma");
    EXPECT_EQ(d.CurrentSubmodel()->FONT.name, "Tahoma");
    EXPECT_EQ(f.Shapes(graph_kind::kEntity), 1);
    // The entity was added in code, yet an adopted model starts out as unchanged, like one that
    // was just opened.
    EXPECT_FALSE(d.Project().IsModified());
}

TEST(InitFromProject, TheMainModelShowsEveryObjectAndTheModelIsNotModified) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    EXPECT_EQ(f.Shapes(graph_kind::kEntity), 3);
    EXPECT_EQ(f.Shapes(graph_kind::kRelationship), 2);
    EXPECT_EQ(f.Shapes(graph_kind::kNote), 1);
    EXPECT_EQ(f.Shapes(graph_kind::kTitleBlock), 1);
    // Id 0 stands for the main model; named submodels such as Orders have ids of their own.
    EXPECT_EQ(d.CurrentSubmodelId(), 0);
    EXPECT_EQ(d.Kind(), DiagramKind::Erd);
    EXPECT_FALSE(d.Project().IsModified());
    // The document registers itself with the project. Redraw, save and close requests made on the
    // project reach it by this way.
    EXPECT_EQ(d.Project().Observer(), &d);
    EXPECT_EQ(f.view.caption, (f.folder / "shop.dm2").string());
}

TEST(InitFromProject, TheShownSubmodelComesBackWithItsOwnShapes) {
    DocumentFixture f;
    // Set on the fixture's own model before Open, which takes that model over as it stands.
    f.p.model.IDSUBMOD = f.p.model.Submodels.FindByName("Orders")->ID;
    ModelDocument& d = f.Open();
    EXPECT_EQ(d.CurrentSubmodelId(), f.p.model.IDSUBMOD);
    // Orders holds a part of the whole: 2 of the 3 entities, 1 of the 2 relationships and no note.
    EXPECT_EQ(f.Shapes(graph_kind::kEntity), 2);
    EXPECT_EQ(f.Shapes(graph_kind::kRelationship), 1);
    EXPECT_EQ(f.Shapes(graph_kind::kNote), 0);
    d.SwitchSubmodel(0);
    EXPECT_EQ(f.Shapes(graph_kind::kEntity), 3);
    // Switching also writes the choice back into the project, so the model knows which submodel to
    // show next time.
    EXPECT_EQ(d.Project().IDSUBMOD, 0);
}

struct ToggleCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*toggle)(ModelDocument&);
    bool marksModified;
};

class ViewToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(ViewToggle, MarksTheModelModifiedOnlyWhereItShould) {
    DocumentFixture f;
    // Open leaves the model unmodified, so a flag found after the toggle was set by the toggle
    // alone.
    ModelDocument& d = f.Open();
    GetParam().toggle(d);
    EXPECT_EQ(d.Project().IsModified(), GetParam().marksModified);
}

// Indexes, physical view, display level and zoom mark the model; line style, shadow, names,
// highlighting, column alignment and dictionary types do not. The two "Same" rows pass the current
// value back and show that a change to the same value is no change.
INSTANTIATE_TEST_SUITE_P(
    Toggles, ViewToggle,
    ::testing::Values(
        ToggleCase{"DisplayIndexes", [](ModelDocument& d) { d.ChangeViewFlag(ViewFlag::DisplayIndexes, true); }, true},
        ToggleCase{"PhysicalView", [](ModelDocument& d) { d.ChangeViewFlag(ViewFlag::PhysicalView, true); }, true},
        ToggleCase{"DisplayLevel", [](ModelDocument& d) { d.ChangeDisplayLevel(DisplayLevel::Attributes); }, true},
        ToggleCase{"SameDisplayLevel", [](ModelDocument& d) { d.ChangeDisplayLevel(d.Level()); }, false},
        ToggleCase{"StraightLines", [](ModelDocument& d) { d.ChangeViewFlag(ViewFlag::StraightLines, false); }, false},
        ToggleCase{"Shadow", [](ModelDocument& d) { d.ChangeViewFlag(ViewFlag::Shadow, true); }, false},
        ToggleCase{"RelationshipNames", [](ModelDocument& d) { d.ChangeViewFlag(ViewFlag::RelationshipNames, false); },
                   false},
        ToggleCase{"FullRoleNames", [](ModelDocument& d) { d.ChangeViewFlag(ViewFlag::FullRoleNames, true); }, false},
        ToggleCase{"AttributeHighlighting",
                   [](ModelDocument& d) { d.ChangeViewFlag(ViewFlag::AttributeHighlighting, false); }, false},
        ToggleCase{"AlignInColumns", [](ModelDocument& d) { d.ChangeViewFlag(ViewFlag::AlignInColumns, true); }, false},
        ToggleCase{"DictionaryTypes", [](ModelDocument& d) { d.ChangeViewFlag(ViewFlag::DictionaryTypes, true); },
                   false},
        ToggleCase{"SameZoom", [](ModelDocument& d) { d.ChangeZoom(d.Zoom()); }, false},
        ToggleCase{"Zoom", [](ModelDocument& d) { d.ZoomIn(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewSettings, ASettingGoesToTheSubmodelAndTheShapesAndTellsTheMainWindow) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    // Marked beforehand, so that the flag does not flip during the setting change and add a
    // notification of its own to the count.
    d.Controller().SetModified(true);
    f.view.stateChanges = 0;
    d.ChangeViewFlag(ViewFlag::DisplayIndexes, true);
    EXPECT_TRUE(d.ViewFlagOn(ViewFlag::DisplayIndexes));
    // The setting lives in three places that must agree: the document's answer, the submodel's
    // stored field and the settings the shapes are drawn with.
    EXPECT_TRUE(d.CurrentSubmodel()->DISPLAYINDEXES);
    EXPECT_TRUE(d.Controller().ViewSettings().On(ViewFlag::DisplayIndexes));
    EXPECT_EQ(f.view.stateChanges, 1);
    d.ChangeViewFlag(ViewFlag::StraightLines, false);
    EXPECT_FALSE(d.CurrentSubmodel()->STRAIGHTRELATIONSHIPS);
    // Still 1: changing the line style updates the submodel without telling the main window.
    EXPECT_EQ(f.view.stateChanges, 1);
    d.ChangeViewFlag(ViewFlag::Shadow, true);
    EXPECT_TRUE(d.Controller().ShadowOn());
    EXPECT_TRUE(d.CurrentSubmodel()->SHADOW);
}

TEST(ViewSettings, AScriptSetterOfTheShownSubmodelReachesTheDiagram) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    TSubmodel& shown = *d.CurrentSubmodel();
    // The value goes in through the property, as a script would set it, and not through the
    // document. The document still has to follow, because this submodel is the one shown.
    ASSERT_TRUE(PutProp(shown, "DisplayLevel", Variant::FromI4(3)).Succeeded());
    EXPECT_EQ(d.Level(), DisplayLevel::Attributes);
    EXPECT_TRUE(d.Project().IsModified());
    ASSERT_TRUE(PutProp(shown, "Zoom", Variant::FromI4(255)).Succeeded());
    // The property accepts 255 and the document limits it to its maximum, so a script cannot zoom
    // past what the user can reach.
    EXPECT_EQ(d.Zoom(), ModelDocument::kMaxZoom);
    ASSERT_TRUE(PutProp(shown, "Color", Variant::FromI4(0x123456)).Succeeded());
    EXPECT_EQ(f.view.background, 0x123456u);
    ASSERT_TRUE(PutProp(shown, "AlignInColumns", Variant::FromBool(true)).Succeeded());
    EXPECT_TRUE(d.ViewFlagOn(ViewFlag::AlignInColumns));

    // Another submodel keeps the value to itself.
    TSubmodel& orders = *d.Project().Submodels.FindByName("Orders");
    // The stored field changes, but the diagram must not, since it shows the main model.
    ASSERT_TRUE(PutProp(orders, "PhysicalView", Variant::FromBool(true)).Succeeded());
    EXPECT_TRUE(orders.PHYSICALVIEW);
    EXPECT_FALSE(d.ViewFlagOn(ViewFlag::PhysicalView));
}

TEST(Zoom, StepsStopAt10And140AndSizeTheSurface) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    EXPECT_EQ(d.Zoom(), 100);
    // Eight steps up from 100 are enough to reach 140, and the loops here and below also check
    // that the limits are not passed.
    for (int i = 0; i < 8; ++i) {
        d.ZoomIn();
    }
    EXPECT_EQ(d.Zoom(), 140);
    EXPECT_EQ(d.CurrentSubmodel()->ZOOM, 140);
    EXPECT_EQ(d.Controller().ViewportExtentX(), 140);
    for (int i = 0; i < 20; ++i) {
        d.ZoomOut();
    }
    EXPECT_EQ(d.Zoom(), 10);
    // Values given directly are limited as well: 0 becomes 10 and 250 becomes 140.
    d.ChangeZoom(0);
    EXPECT_EQ(d.Zoom(), 10);
    d.ChangeZoom(250);
    EXPECT_EQ(d.Zoom(), 140);
    // The surface is the diagram's extent scaled by the zoom in percent. An extent of 2000 at 140
    // gives 2800.
    EXPECT_EQ(f.view.contentSize.x, d.Controller().ExtentX() * 140 / 100);
}

TEST(Scrolling, EachSubmodelKeepsItsScrollPosition) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    const int32_t orders = d.Project().Submodels.FindByName("Orders")->ID;
    d.ScrollTo({120, 340});
    d.SwitchSubmodel(orders);
    // A submodel visited for the first time starts at the origin and does not inherit the position
    // of the one left.
    EXPECT_EQ(f.view.scroll, (Point{0, 0}));
    d.ScrollBy(30, 50);
    d.SwitchSubmodel(0);
    EXPECT_EQ(f.view.scroll, (Point{120, 340}));
    d.SwitchSubmodel(orders);
    // The offset 30, 50 was added to the origin and kept with Orders while the main model was
    // shown.
    EXPECT_EQ(f.view.scroll, (Point{30, 50}));
    d.ScrollBy(-500, -500);
    // 30 - 500 and 50 - 500 would be negative, so both coordinates stop at 0.
    EXPECT_EQ(f.view.scroll, (Point{0, 0}));
}

TEST(Scrolling, ScrollToEntityBringsTheBoxIntoViewAndSelectsIt) {
    DocumentFixture f;
    // Moved far from the origin before opening, so the box lies outside the first view and
    // scrolling is really needed.
    f.p.model.Entities.FindByName("Line")->POSITION = {1500, 1200};
    ModelDocument& d = f.Open();
    const TEntita& line = *d.Project().Entities.FindByName("Line");
    d.ScrollToEntity(line.ID);
    const tgraph_entita& box = *d.Controller().FindEntityShape(line.ID);
    // The scroll is just far enough to show the lower right corner with a margin of 5. A right
    // edge at 1600 in a viewport 800 wide gives 1600 - 800 + 5 = 805.
    EXPECT_EQ(f.view.scroll, (Point{box.X + box.W - f.view.viewport.x + 5, box.Y + box.H - f.view.viewport.y + 5}));
    EXPECT_EQ(d.Controller().Selection().Focused(), &box);
    d.ScrollToEntity(d.Project().Entities.FindByName("Customer")->ID);
    // Coming back from the far corner, the scroll stops near the box and not at the origin, so the
    // target depends on the entity even when scrolling backwards.
    EXPECT_EQ(f.view.scroll, (Point{35, 35}));
}

TEST(Files, SaveAsTakesTheNewNameAndExportKeepsNameAndModifiedFlag) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    d.Controller().SetModified(true);
    f.files.chosenFile = f.folder / "copy.dmx";
    ASSERT_TRUE(d.ExportToXml());
    // Unlike SaveAs, the export passes no start folder.
    EXPECT_EQ(f.files.requests.back(), (FileRequest{"Export", "XML Model (*.dmx);;Any file (*)", "dmx", {}}));
    EXPECT_TRUE(std::filesystem::exists(f.folder / "copy.dmx"));
    // An export writes a copy only. The model keeps its own name and still counts as unsaved.
    EXPECT_EQ(d.Project().FileName, f.folder / "shop.dm2");
    EXPECT_TRUE(d.Project().IsModified());

    f.files.chosenFile = f.folder / "renamed.dm2";
    ASSERT_TRUE(d.SaveAs());
    EXPECT_EQ(f.files.requests.back().start, f.folder.Path());
    EXPECT_EQ(d.Project().FileName, f.folder / "renamed.dm2");
    EXPECT_FALSE(d.Project().IsModified());
    // The renamed file is the only entry, so the export before it added none.
    EXPECT_EQ(f.environment.recentFiles, std::vector{f.folder / "renamed.dm2"});

    f.files.chosenFile.clear();
    EXPECT_FALSE(d.SaveAs());
    EXPECT_FALSE(d.ExportToXml());
}

// The new name is taken only after the save succeeded: a failed one leaves name, lock, flag and
// caption as they were, and asks nothing more.
TEST(Files, AFailedSaveAsLeavesNameLockAndFlagAndASuccessfulOneMovesTheLock) {
    DocumentFixture f;
    // Must be on before Open, because the lock checked below is taken when the model is opened.
    f.p.global.lockFiles = true;
    ModelDocument& d = f.Open();
    const std::filesystem::path original = f.folder / "shop.dm2";
    ASSERT_TRUE(d.Project().LockActive());
    d.Controller().SetModified(true);
    // Drops earlier messages, so that the count below covers the failed save alone.
    f.p.global.prompt.shown.clear();

    // A plain file stands where the target path needs a folder, so the save fails in the file
    // system itself.
    WriteFile(f.folder / "plain", "a file where a folder should be");
    f.files.chosenFile = f.folder / "plain" / "renamed.dm2";
    EXPECT_FALSE(d.SaveAs());
    EXPECT_EQ(d.Project().FileName, original);
    EXPECT_TRUE(d.Project().LockActive());
    EXPECT_TRUE(d.Project().IsModified());
    EXPECT_EQ(f.view.caption, original.string() + " *");
    ASSERT_EQ(f.p.global.prompt.shown.size(), 1u);
    // The one message must be about the save. A complaint about locking would point the user to
    // the wrong cause.
    EXPECT_EQ(f.p.global.prompt.shown[0].text.find("Unable to lock"), std::string::npos);
    FileLock other;
    std::string error;
    // Checks the lock from outside. LockActive could still answer true for a lock that had in fact
    // been released.
    EXPECT_FALSE(other.Acquire(original, error));

    f.files.chosenFile = f.folder / "renamed.dm2";
    ASSERT_TRUE(d.SaveAs());
    EXPECT_EQ(d.Project().FileName, f.folder / "renamed.dm2");
    EXPECT_EQ(f.view.caption, (f.folder / "renamed.dm2").string());
    // The same lock object that was refused before now gets the original file, so the successful
    // save has let it go.
    EXPECT_TRUE(other.Acquire(original, error)) << error;
    FileLock renamed;
    EXPECT_FALSE(renamed.Acquire(f.folder / "renamed.dm2", error));
}

// A script's or a client's new file name, then saves there through the window and through
// SaveToFile: every save succeeds, the model holds its new file from the first save on (another
// program asking all the while never gets it) and lets the old one go.
TEST(Files, ASaveUnderANameGivenByScriptHoldsTheNewFileAndStaysWritable) {
    DocumentFixture f;
    f.p.global.lockFiles = true;
    ModelDocument& d = f.Open();
    const std::filesystem::path original = f.folder / "shop.dm2";
    const std::filesystem::path renamed = f.folder / "b.dm2";
    // Created before the name is given, so the probe is already asking for the file when the first
    // save creates it.
    LockProbe probe(renamed);
    SetModelFileName(d.Project(), renamed);

    f.p.global.prompt.shown.clear();
    // The first round takes the new file, the later ones write to a file the model already holds.
    // Both must work, through either way of saving.
    for (int round = 0; round < 3; ++round) {
        AddEntity(d.Project());
        ASSERT_TRUE(d.Save()) << "window save " << round;
        // The model's own lock must not be mistaken for someone else's, which would make it
        // read-only.
        EXPECT_FALSE(d.Project().FileInUse());
        EXPECT_TRUE(d.Project().LockActive());
        EXPECT_FALSE(probe.GetsLockNow()) << "after window save " << round;
        AddEntity(d.Project());
        ASSERT_TRUE(SaveModelToFile(d.Project(), renamed)) << "SaveToFile " << round;
        EXPECT_FALSE(probe.GetsLockNow()) << "after SaveToFile " << round;
    }
    // The message after the condition is evaluated only when the check fails, so reading the first
    // element is no problem while the list is empty.
    EXPECT_TRUE(f.p.global.prompt.shown.empty()) << f.p.global.prompt.shown[0].text;
    // Counts over the whole run, so it also covers moments between the checks above, such as the
    // middle of a save.
    EXPECT_EQ(probe.Finish(), 0);
    FileLock old;
    std::string error;
    EXPECT_TRUE(old.Acquire(original, error)) << error;
}

// Another holder has the file (another instance with LockFiles on): the model opens read-only, its
// own file is not written, another name is.
TEST(Files, AModelWhoseFileIsHeldElsewhereOpensReadOnly) {
    DocumentFixture f;
    f.p.global.lockFiles = true;
    const std::filesystem::path file = f.folder / "shop.dm2";
    ASSERT_TRUE(SaveModelToFile(f.p.model, file));
    FileLock theirs;
    std::string error;
    // Taken after the file was written and before it is loaded, so the model finds it already
    // held.
    ASSERT_TRUE(theirs.Acquire(file, error)) << error;
    const std::string before = ReadFile(file);

    ModelDocument& d = f.Show(ModelDocument::LoadModel(f.p.global, file));
    EXPECT_TRUE(d.Project().FileInUse());
    EXPECT_NE(f.view.caption.find("read-only"), std::string::npos) << f.view.caption;
    AddEntity(d.Project());
    // Clears what was shown while opening, so the refusal of the save is the only message counted.
    f.p.global.prompt.shown.clear();
    EXPECT_FALSE(d.Save());
    EXPECT_EQ(ReadFile(file), before);
    // A refused save must keep the flag, or the change could be lost at the next close without a
    // question.
    EXPECT_TRUE(d.Project().IsModified());
    ASSERT_EQ(f.p.global.prompt.shown.size(), 1u);
    EXPECT_NE(f.p.global.prompt.shown[0].text.find("opened read-only"), std::string::npos);

    f.files.chosenFile = f.folder / "mine.dm2";
    ASSERT_TRUE(d.SaveAs());
    // The new file belongs to this model, so the read-only state ends and a lock of its own is
    // taken, while the held file stays untouched.
    EXPECT_FALSE(d.Project().FileInUse());
    EXPECT_TRUE(d.Project().LockActive());
    EXPECT_EQ(f.view.caption, (f.folder / "mine.dm2").string());
    EXPECT_EQ(ReadFile(file), before);
}

// A save that does not go through the window (a client's SaveToFile) clears the caption's mark too.
TEST(Files, TheCaptionFollowsTheFlagOnEverySavePath) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    AddEntity(d.Project());
    EXPECT_EQ(f.view.caption, (f.folder / "shop.dm2").string() + " *");
    const int changes = f.view.stateChanges;
    ASSERT_TRUE(SaveModelToFile(d.Project(), f.folder / "shop.dm2"));
    EXPECT_EQ(f.view.caption, (f.folder / "shop.dm2").string());
    // Asks only for more notifications than before, because the exact number does not matter here.
    EXPECT_GT(f.view.stateChanges, changes);
}

// A binary save that would cut texts can write the XML file instead, which the model then goes by;
// texts saved cut leave it modified.
TEST(Files, AnXmlFileWrittenInPlaceOfACuttingBinaryOneBecomesTheModelsFile) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    // A text long enough that the binary form would cut it, which makes Save ask.
    d.Project().Entities.GetItem(0)->NOTES = {std::string(10001, 'n')};
    d.Controller().SetModified(true);
    // No writes the binary file with the text cut. Save reports success, but the model stays
    // modified because the file does not hold all of it.
    f.p.global.prompt.answers = {PromptAnswer::No};
    ASSERT_TRUE(d.Save());
    EXPECT_TRUE(d.Project().IsModified());
    EXPECT_EQ(f.view.caption, (f.folder / "shop.dm2").string() + " *");

    f.p.global.prompt.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(d.Save());
    // Yes writes the XML file beside the old one: shop.dm2 becomes shop.dmx, and the model goes by
    // that name from now on.
    EXPECT_EQ(d.Project().FileName, f.folder / "shop.dmx");
    EXPECT_FALSE(d.Project().IsModified());
    EXPECT_EQ(f.environment.recentFiles.back(), f.folder / "shop.dmx");
}

TEST(Observer, TheModelRebuildsSavesAndClosesThroughItsDocument) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    AddEntity(d.Project());
    d.Project().RedrawDesignWindow();
    // The 3 entities of the fixture's model plus the one just added, which shows that the redraw
    // rebuilt the shapes from the project.
    EXPECT_EQ(f.Shapes(graph_kind::kEntity), 4);
    EXPECT_TRUE(d.Project().Observer()->SaveModel());
    EXPECT_FALSE(d.Project().IsModified());

    // A window that stays open asks again at its next close.
    f.view.closes = false;
    d.Project().CloseDesignWindow();
    d.Controller().SetModified(true);
    f.p.global.prompt.answers = {PromptAnswer::Cancel};
    // Cancel can only make this false if the question was really asked, so the refused close was
    // not remembered as accepted.
    EXPECT_FALSE(d.QueryClose());
    f.view.closes = true;
    d.Project().CloseDesignWindow();
    EXPECT_EQ(f.view.closeRequests, 2);
    // The model is still modified, but this time the window did close, so QueryClose passes
    // without another question.
    EXPECT_TRUE(d.QueryClose());
}

TEST(Tools, APlacedObjectResetsTheToolUnlessStickyOrTheSettingKeepsIt) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    // The second argument makes a tool sticky. Without it, the tool is good for one object.
    d.SelectTool(ToolCode::Entity, false);
    EXPECT_EQ(f.view.shownTool, ToolCode::Entity);
    d.ResetToolAfterUse();
    EXPECT_EQ(d.Tool(), ToolCode::Pointer);
    EXPECT_EQ(f.view.shownTool, ToolCode::Pointer);
    d.SelectTool(ToolCode::Note, true);
    d.ResetToolAfterUse();
    EXPECT_EQ(d.Tool(), ToolCode::Note);
    // Choosing the pointer ends the stickiness, even when the pointer itself is chosen as sticky.
    // The Note selected next is therefore used once only.
    d.SelectTool(ToolCode::Pointer, true);
    d.SelectTool(ToolCode::Note, false);
    d.ResetToolAfterUse();
    EXPECT_EQ(d.Tool(), ToolCode::Pointer);
    // With the setting off, a tool stays selected after use even though it was not sticky.
    f.environment.pointerAfterUse = false;
    d.SelectTool(ToolCode::Stamp, false);
    d.ResetToolAfterUse();
    EXPECT_EQ(d.Tool(), ToolCode::Stamp);
    // Another kind of diagram returns to the pointer, whatever the setting says.
    d.SetDiagramKind(DiagramKind::Dfd);
    EXPECT_EQ(d.Tool(), ToolCode::Pointer);
}

TEST(Tools, APressOnEmptySpacePlacesTheToolsObject) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    d.SelectTool(ToolCode::Note, false);
    d.MouseDown(MouseButton::Left, ShiftState{}, {900, 900});
    // The fixture's model brings one note, so the click has added exactly one.
    EXPECT_EQ(d.Project().FreeTexts.Count(), 2);
    EXPECT_EQ(d.Tool(), ToolCode::Pointer);
    // Delete belongs to the pointer.
    d.SelectTool(ToolCode::Entity, true);
    // Refused because of the tool, before any question about deleting is asked.
    EXPECT_FALSE(d.DeleteSelection());
    EXPECT_TRUE(f.Questions().empty());
}

TEST(Tools, ARightClickWithThePointerShowsThePopupOfWhatIsUnderIt) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    // A whole click, press and release, at the same point.
    const auto rightClick = [&](Point at) {
        d.MouseDown(MouseButton::Right, ShiftState::kRight, at);
        d.MouseUp(MouseButton::Right, ShiftState::kRight, at);
    };
    rightClick({900, 900});
    rightClick({45, 45});  // Customer
    d.SelectTool(ToolCode::Note, true);
    rightClick({900, 900});  // ends the sticky tool, no popup
    EXPECT_EQ(d.Tool(), ToolCode::Pointer);
    // Three clicks but only two popups, in the order of the clicks: empty space gives the
    // diagram's popup, the Customer box the entity's.
    EXPECT_EQ(f.view.popups, (std::vector<DiagramPopup>{DiagramPopup::Diagram, DiagramPopup::Entity}));
}

TEST(TreePanel, VisibilityAndWidthGoToTheModel) {
    DocumentFixture f;
    ModelDocument& d = f.Open();
    EXPECT_TRUE(d.TreeVisible());
    // One call has to reach three places: the view, the stored field and the modified flag.
    d.SetTreeVisible(false);
    EXPECT_FALSE(f.view.treeShown);
    EXPECT_FALSE(d.Project().TreeVisible);
    EXPECT_TRUE(d.Project().IsModified());
    d.SetTreeWidth(150);
    EXPECT_EQ(f.view.treeWidth, 150);
    EXPECT_EQ(d.Project().TreeWidth, 150);
}

}  // namespace
}  // namespace zentaro::testing

namespace zentaro::testing {
namespace {

// Copies the positions in list order, so a snapshot taken before the layout can be compared as a
// whole with one taken after it.
std::vector<Point> EntityPositions(const TProjekt& model) {
    std::vector<Point> positions;
    for (const TEntita* entity : model.Entities.Items()) {
        positions.push_back(entity->POSITION);
    }
    return positions;
}

// The answer to the question (none when the program does not ask) and whether the layout ran.
struct AutolayoutCase {
    const char* name;
    // Whether the program asks first. When it does not, no answer is queued and no question may
    // appear.
    bool confirm;
    std::vector<PromptAnswer> answers;
    bool runs;
};

class Autolayout : public ::testing::TestWithParam<AutolayoutCase> {};

TEST_P(Autolayout, RunsOnlyWhenNotAskedOrConfirmed) {
    DocumentFixture f;
    f.environment.confirmAutoLayout = GetParam().confirm;
    f.p.global.prompt.answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    ModelDocument& d = f.Open();
    // Gives each relation a bend point, so that their removal by the layout can be seen. A layout
    // that does not run must leave them.
    for (TRelace* relation : d.Project().Relations.Items()) {
        relation->POINTS = {{600, 600}};
    }
    const std::vector<Point> before = EntityPositions(d.Project());
    const int entities = f.Shapes(graph_kind::kEntity);
    // Cleared after the preparation, so that a flag found below comes from the layout alone.
    d.Project().SetModified(false);
    EXPECT_EQ(d.Autolayout(), GetParam().runs);
    EXPECT_EQ(f.Questions(), GetParam().confirm
                                 ? std::vector<std::string>{"Are you sure you want to re-arrange objects "
                                                            "automatically? \r\nYour workspace layout "
                                                            "will be modified!"}
                                 : std::vector<std::string>{});
    EXPECT_EQ(d.Project().IsModified(), GetParam().runs);
    // Entities must move exactly when the layout runs; a refused one leaves every position as it
    // was.
    EXPECT_EQ(EntityPositions(d.Project()) != before, GetParam().runs);
    for (const TRelace* relation : d.Project().Relations.Items()) {
        EXPECT_EQ(relation->POINTS.empty(), GetParam().runs);
    }
    // The layout rearranges the diagram without adding or losing shapes.
    EXPECT_EQ(f.Shapes(graph_kind::kEntity), entities);
}

// No and Cancel are both refusals, and without a question the layout runs straight away.
INSTANTIATE_TEST_SUITE_P(Cases, Autolayout,
                         ::testing::Values(AutolayoutCase{"Yes", true, {PromptAnswer::Yes}, true},
                                           AutolayoutCase{"No", true, {PromptAnswer::No}, false},
                                           AutolayoutCase{"Cancel", true, {PromptAnswer::Cancel}, false},
                                           AutolayoutCase{"NotAsked", false, {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zentaro::testing
