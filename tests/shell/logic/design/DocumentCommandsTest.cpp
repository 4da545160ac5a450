#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "DocumentFixture.h"
#include "diagram/shapes/tgraph_entita.h"
#include "model/objects/TSubmodel.h"
#include "project/files/TextFile.h"
#include "project/gallery/TGalerie.h"
#include "support/diagram/OverviewNodes.h"

// The model window's commands as its document decides them, with the dialogs answered by fakes.
namespace zentaro::testing {
namespace {

// Colour and font dialogs that answer what they are given and write down what they started with.
struct FakeStyles : StyleChooser {
    std::optional<uint32_t> ChooseColor(uint32_t initial, CustomColorSet& custom) override {
        started.push_back(initial);
        custom[2] = 0x0000FF;
        return color;
    }
    std::optional<Font> ChooseFont(const Font& initial, const std::function<void(const Font&)>& apply) override {
        startFont = initial;
        if (applied) {
            apply(*applied);
        }
        return font;
    }
    std::optional<uint32_t> color;
    std::vector<uint32_t> started;
    std::optional<Font> font;
    std::optional<Font> applied;
    Font startFont;
};

struct Commands : DocumentFixture {
    Commands() {
        Open();
        document->SetStyleChooser(styles);
        f_ = document.get();
        document->Project().SetModified(false);
    }
    ModelDocument& d() const { return *f_; }
    TEntita& Entity(const char* name) const { return *d().Project().Entities.FindByName(name); }
    void Focus(const char* entity) {
        d().Controller().Selection().Deselect();
        d().Controller().Selection().SetFocus(d().Controller().FindEntityShape(Entity(entity).ID));
    }
    bool Modified() const { return d().Project().IsModified(); }
    bool TreeHas(const std::string& text) const {
        try {
            NodeText(d().Tree(), text);
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    FakeStyles styles;
    ModelDocument* f_ = nullptr;
};

TEST(DocumentColors, ACancelledDialogChangesNothingAConfirmedOneStoresItsColoursAndMarksTheModel) {
    Commands f;
    f.Focus("Order");
    const uint32_t before = f.Entity("Order").COLOR;

    EXPECT_FALSE(f.d().ChooseColor(ColorTarget::Entity));
    EXPECT_EQ(f.styles.started, std::vector<uint32_t>{before});
    EXPECT_EQ(f.environment.settingsSaved, 0);
    EXPECT_FALSE(f.Modified());

    f.styles.color = 0x123456;
    EXPECT_TRUE(f.d().ChooseColor(ColorTarget::Entity));
    EXPECT_EQ(f.Entity("Order").COLOR, 0x123456u);
    EXPECT_EQ(f.environment.settingsSaved, 1);
    EXPECT_EQ(ParseCustomColors(f.environment.customColors)[2], 0x0000FFu);
    EXPECT_TRUE(f.Modified());

    // Nothing of the kind focused: no dialog.
    f.d().Controller().Selection().Deselect();
    EXPECT_FALSE(f.d().ChooseColor(ColorTarget::Relationship));
    EXPECT_EQ(f.styles.started.size(), 2u);
}

// The main window enables Cut and Copy (their keys too) by what the window says is selected: each
// command or click that changes the selection tells it afterwards, so "Select All" then Ctrl+C
// copies, and so does a click on an entity then the toolbar's Cut at once; after a Delete neither
// is offered.
TEST(DocumentSelection, ACommandThatChangesTheSelectionTellsTheWindowAfterwards) {
    struct Case {
        const char* name;
        std::function<void(Commands&)> run;
        bool selected;  // what the window reads at the last change
    };
    const Case cases[] = {
        {"select all", [](Commands& f) { f.d().SelectAll(); }, true},
        {"cut the focused entity",
         [](Commands& f) {
             f.Focus("Line");
             f.p.global.prompt.answers = {PromptAnswer::Yes};
             f.d().Cut();
         },
         false},
        {"cut all",
         [](Commands& f) {
             f.d().SelectAll();
             f.p.global.prompt.answers = {PromptAnswer::Yes};
             f.d().Cut();
         },
         false},
        {"click an entity",
         [](Commands& f) {
             f.d().MouseDown(MouseButton::Left, ShiftState{}, {45, 45});
             f.d().MouseUp(MouseButton::Left, ShiftState{}, {45, 45});
         },
         true},
        {"click empty space after select all",
         [](Commands& f) {
             f.d().SelectAll();
             f.d().MouseDown(MouseButton::Left, ShiftState{}, {900, 900});
             f.d().MouseUp(MouseButton::Left, ShiftState{}, {900, 900});
         },
         false},
        // A model changed before tells the window nothing more through its modified flag.
        {"delete the focused entity by its key",
         [](Commands& f) {
             f.d().Project().SetModified(true);
             f.Focus("Line");
             f.p.global.prompt.answers = {PromptAnswer::Yes};
             ASSERT_TRUE(f.d().DeleteSelection());
         },
         false},
        {"delete all from the menu with another tool",
         [](Commands& f) {
             f.d().Project().SetModified(true);
             f.d().SelectAll();
             f.d().SelectTool(ToolCode::Entity, true);
             f.p.global.prompt.answers = {PromptAnswer::Yes};
             f.d().DeleteSelected();
         },
         false},
    };
    for (const Case& c : cases) {
        Commands f;
        f.d().Controller().Selection().Deselect();
        std::vector<bool> seen;
        f.view.onStateChanged = [&] { seen.push_back(f.d().Controller().Selection().HasAny()); };
        c.run(f);
        if (seen.empty()) {
            ADD_FAILURE() << c.name << ": the window is not told";
            continue;
        }
        EXPECT_EQ(seen.back(), c.selected) << c.name;
    }
}

TEST(DocumentColors, BackgroundAndFontGoToTheShownSubmodelAndMarkTheModel) {
    Commands f;
    f.styles.color = 0x00FF00;
    EXPECT_TRUE(f.d().ChooseBackgroundColor());
    EXPECT_EQ(f.d().CurrentSubmodel()->COLOR, 0x00FF00u);
    EXPECT_EQ(f.view.background, 0x00FF00u);
    EXPECT_TRUE(f.Modified());

    f.d().Project().SetModified(false);
    Font big = f.d().Controller().GetFont();
    big.size += 4;
    Font live = big;
    live.size += 2;
    f.styles.applied = live;
    EXPECT_FALSE(f.d().ChooseFont());
    EXPECT_EQ(f.d().CurrentSubmodel()->FONT, live);  // applied before the dialog was cancelled
    f.styles.applied.reset();
    f.styles.font = big;
    EXPECT_TRUE(f.d().ChooseFont());
    EXPECT_EQ(f.styles.startFont, live);
    EXPECT_EQ(f.d().CurrentSubmodel()->FONT, big);
    EXPECT_TRUE(f.Modified());
}

TEST(DocumentLayout, SaveThenLoadRoundTripsWithTheProposedNameAndABadFileChangesNothing) {
    Commands f;
    const std::filesystem::path proposed = f.folder / "shop.la2";
    f.files.chosenFile = proposed;
    EXPECT_TRUE(f.d().SaveLayout());
    ASSERT_EQ(f.files.requests.size(), 1u);
    EXPECT_EQ(f.files.requests[0].start, proposed);
    EXPECT_EQ(f.files.requests[0].defaultSuffix, "la2");

    f.Entity("Order").POSITION = {900, 900};
    EXPECT_TRUE(f.d().LoadLayout());
    EXPECT_EQ(f.files.requests[1].start, proposed);
    EXPECT_EQ(f.Entity("Order").POSITION, (Point{300, 40}));
    EXPECT_NE(f.d().Controller().FindEntityShape(f.Entity("Order").ID), nullptr);

    f.files.chosenFile = f.folder / "broken.la2";
    std::ofstream(f.files.chosenFile) << "no layout";
    f.Entity("Order").POSITION = {900, 900};
    f.d().Project().SetModified(false);
    EXPECT_FALSE(f.d().LoadLayout());
    EXPECT_EQ(f.Entity("Order").POSITION, (Point{900, 900}));
    EXPECT_FALSE(f.Modified());
    ASSERT_FALSE(f.Questions().empty());
    EXPECT_NE(f.Questions().back().find("broken.la2"), std::string::npos);
}

// A layout file of the earlier writer, which kept a zero byte that a text held, is applied without
// it, and the user is told once.
TEST(DocumentLayout, AZeroByteInATextIsLeftOutAndTheUserToldOnce) {
    Commands f;
    f.files.chosenFile = f.folder / "shop.la2";
    EXPECT_TRUE(f.d().SaveLayout());
    std::string text = ReadTextFile(f.files.chosenFile);
    const size_t name = text.find("<NAME>Order</NAME>");
    ASSERT_NE(name, std::string::npos);
    text.insert(name + 9, 1, '\0');
    WriteFile(f.files.chosenFile, text);

    const size_t questions = f.Questions().size();
    f.Entity("Order").POSITION = {900, 900};
    EXPECT_TRUE(f.d().LoadLayout());
    EXPECT_EQ(f.Entity("Order").POSITION, (Point{300, 40}));
    ASSERT_EQ(f.Questions().size(), questions + 1);
    EXPECT_EQ(f.Questions().back(), "The file \"" + f.files.chosenFile.string() +
                                        "\" held a zero byte in the text of NAME, which was left out.");
}

TEST(DocumentGallery, AnItemDropsOnAnErdAtThePointAndIsRefusedOnADfd) {
    Commands f;
    auto item = f.environment.gallery.NewTypedItem();
    const int32_t id = item->ID;
    item->Fragment.Copy(f.d().Project(), {&f.Entity("Line")});
    f.environment.gallery.Add(item.release());
    const int entities = f.d().Project().Entities.Count();

    f.d().ChangeDiagramKind(DiagramKind::Dfd);
    EXPECT_FALSE(f.d().AcceptsGalleryDrop());
    EXPECT_FALSE(f.d().DropGalleryItem(id, {200, 200}));
    EXPECT_EQ(f.d().Project().Entities.Count(), entities);

    f.d().ChangeDiagramKind(DiagramKind::Erd);
    EXPECT_FALSE(f.d().DropGalleryItem(id + 1, {200, 200}));
    EXPECT_TRUE(f.d().DropGalleryItem(id, {200, 200}));
    const TEntita& dropped = *f.d().Project().Entities.GetItem(entities);
    EXPECT_EQ(dropped.NAME, "Line");  // no renaming from the gallery
    const Point point = f.d().Controller().DeviceToLogical({200, 200});
    EXPECT_EQ(dropped.POSITION, (Point{point.x - 5, point.y - 5}));
    EXPECT_TRUE(f.Modified());
}

// Submodel dialogs that confirm (or not) and write down what they were given.
struct FakeSubmodelDialogs {
    SubmodelDialogs Make() {
        return {[this] {
                    calls.push_back("list");
                    if (listChange) {
                        listChange();
                    }
                    return confirm;
                },
                [this](TSubmodel& submodel) {
                    calls.push_back("edit " + submodel.NAME);
                    submodel.NAME = "Renamed";
                    return confirm;
                },
                [this](TSubmodel& submodel, const std::vector<int32_t>& ids) {
                    calls.push_back("new");
                    submodel.NAME = "Fresh";
                    entityIds = ids;
                    return confirm;
                },
                [this](TSubmodel& submodel) {
                    calls.push_back("relationships " + submodel.NAME);
                    return confirm;
                }};
    }
    bool confirm = true;
    std::function<void()> listChange;
    std::vector<std::string> calls;
    std::vector<int32_t> entityIds;
};

TEST(DocumentSubmodels, ConfirmedDialogsRebuildTheTreeAndShowTheirSubmodelCancelledOnesChangeNothing) {
    Commands f;
    FakeSubmodelDialogs dialogs;
    f.d().SetSubmodelDialogs(dialogs.Make());
    const int32_t orders = f.d().Project().Submodels.FindByName("Orders")->ID;

    dialogs.confirm = false;
    f.Focus("Order");
    EXPECT_FALSE(f.d().NewSubmodel(true));
    EXPECT_EQ(f.d().Project().Submodels.Count(), 2);
    EXPECT_FALSE(f.Modified());

    dialogs.confirm = true;
    f.Focus("Order");
    f.d().Controller().Selection().AddObject(f.d().Controller().FindEntityShape(f.Entity("Line").ID));
    EXPECT_TRUE(f.d().NewSubmodel(true));
    EXPECT_EQ(dialogs.entityIds.size(), 2u);
    EXPECT_EQ(f.d().CurrentSubmodel()->NAME, "Fresh");
    EXPECT_TRUE(f.TreeHas("Fresh"));
    EXPECT_EQ(f.view.treeSelected, "Fresh");
    EXPECT_TRUE(f.Modified());

    // The tree's node of the shown submodel opens its editor.
    EXPECT_TRUE(f.d().ChooseTreeNode(NodeText(f.d().Tree(), "Orders")));
    f.d().OpenTreeNode(NodeText(f.d().Tree(), "Orders"));
    EXPECT_EQ(dialogs.calls.back(), "edit Orders");
    EXPECT_TRUE(f.TreeHas("Renamed"));
    EXPECT_EQ(f.view.treeSelected, "Renamed");

    // The list removes the shown submodel: the main model is shown.
    dialogs.listChange = [&] { f.d().Project().Submodels.DeleteById(orders); };
    EXPECT_TRUE(f.d().ShowSubmodels());
    EXPECT_EQ(f.d().CurrentSubmodelId(), 0);
    EXPECT_FALSE(f.TreeHas("Renamed"));
    EXPECT_EQ(f.view.treeSelected, "Main model");

    f.d().Project().SetModified(false);
    EXPECT_TRUE(f.d().EditVisibleRelationships());
    EXPECT_EQ(dialogs.calls.back(), "relationships Main model");
    EXPECT_TRUE(f.Modified());
}

TEST(DocumentSubmodels, TheWalkShowsEverySubmodelAndReturnsOrStopsWhenTheWindowGoes) {
    Commands f;
    const int32_t orders = f.d().Project().Submodels.FindByName("Orders")->ID;
    f.d().SwitchSubmodel(orders, true);
    std::vector<int32_t> seen;
    f.d().ShowEverySubmodel([&] {
        seen.push_back(f.d().CurrentSubmodelId());
        return true;
    });
    EXPECT_EQ(seen, (std::vector<int32_t>{0, orders}));
    EXPECT_EQ(f.d().CurrentSubmodelId(), orders);
    EXPECT_EQ(f.view.treeSelected, "Orders");

    seen.clear();
    f.d().ShowEverySubmodel([&] {
        seen.push_back(f.d().CurrentSubmodelId());
        f.document.reset();  // the window closed meanwhile
        return false;
    });
    EXPECT_EQ(seen, std::vector<int32_t>{0});
}

}  // namespace
}  // namespace zentaro::testing
