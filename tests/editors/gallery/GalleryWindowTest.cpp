/*
 * Drives the gallery window, its item dialog and the command that adds a selection to the gallery.
 * The fixture opens the sample first, because the global object that holds the gallery comes with
 * it, then fills the gallery with two items and clears its modified mark. The tests then act
 * through menus, buttons and prompts and compare the widgets with the gallery's contents, its
 * modified mark and the settings on disk.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "editors/SampleDesignTest.h"
#include "editors/gallery/Tf_galer.h"
#include "project/gallery/TGalerie.h"

namespace zentaro::testing {
namespace {

// The sample in the main window and a gallery of two items: "Single" holds one entity of the
// sample's database, "Pair" two entities of a database that is not installed.
class GalleryWindow : public SampleDesignTest {
protected:
    void SetUp() override {
        OpenSample();
        single = AddItem("Single", Model().DATABASEID, {"Customer"});
        pair = AddItem("Pair", 4321, {"Order", "OrderLine"});
        // These attributes and the dependent entity give each node of the structure tree a
        // different kind, which the item dialog's test reads back.
        TAtribut& key = *pair->Fragment.CopiedAttributes.AddNew();
        key.NAME = "Id";
        key.ENTITYID = pair->Fragment.CopiedEntities.GetItem(1)->ID;
        key.PK = true;
        key.ATTRFKID = 7;
        TAtribut& plain = *pair->Fragment.CopiedAttributes.AddNew();
        plain.NAME = "Note";
        plain.ENTITYID = key.ENTITYID;
        pair->Fragment.CopiedEntities.GetItem(1)->DEPENDENT = true;
        // Cleared after the items are in, so that a test sees only the changes it makes itself.
        global->Gallery.Modified = false;
    }
    // The gallery takes ownership. The plain pointer is taken before release empties the
    // unique_ptr, and it is valid only while the gallery keeps the item.
    TGalerPolozka* AddItem(const char* name, int32_t database, std::initializer_list<const char*> entities) {
        std::unique_ptr<TGalerPolozka> item = global->Gallery.NewTypedItem();
        item->NAME = name;
        item->AUTHOR = "Ann";
        item->Fragment.SourceDatabaseId = database;
        for (const char* entity : entities) {
            item->Fragment.CopiedEntities.AddNew()->NAME = entity;
        }
        TGalerPolozka* added = item.get();
        global->Gallery.Add(item.release());
        return added;
    }
    // Returns null if no gallery window came up. The pointer must not be used after that window
    // has closed and been deleted.
    Tf_galer* Shown() {
        window->Action(Command::DisplayGallery)->trigger();
        return window->findChild<Tf_galer*>();
    }
    // Loads the settings into a second global object over the same locations, so the answer comes
    // from what was written and not from the running program's memory.
    bool VisibleInFiles() {
        TGlobal fresh(locations, GlobalServices{prompt, guids, clock, dates, rng});
        fresh.LoadSettings();
        return fresh.Settings.GalleryVisible;
    }

    // Both are owned by the gallery; single must not be used once its item has been deleted.
    TGalerPolozka* single = nullptr;
    TGalerPolozka* pair = nullptr;
};

TEST_F(GalleryWindow, ListsTheItemsAndKeepsItsViewStyleAndItsVisibilityInTheSettings) {
    ASSERT_TRUE(window->Action(Command::DisplayGallery)->isEnabled());
    Tf_galer* gallery = Shown();
    ASSERT_NE(gallery, nullptr);
    EXPECT_TRUE(VisibleInFiles());
    auto* details = gallery->findChild<QTreeWidget*>("LV_details");
    auto* list = gallery->findChild<QListWidget*>("LV");
    ASSERT_EQ(details->topLevelItemCount(), 2);
    EXPECT_EQ(list->item(0)->text(), "Single");
    // 0 marks the item of the sample's database, 1 the one whose database 4321 is not installed.
    // Column 1 of the details is empty for the latter.
    EXPECT_EQ(list->item(0)->data(Qt::UserRole + 1).toInt(), 0);
    EXPECT_EQ(list->item(1)->data(Qt::UserRole + 1).toInt(), 1);
    EXPECT_FALSE(details->topLevelItem(0)->text(1).isEmpty());
    EXPECT_EQ(details->topLevelItem(1)->text(1), "");
    EXPECT_EQ(details->topLevelItem(1)->text(2), "Ann");

    // The view menu without a selection; the item menu with one.
    EXPECT_EQ(gallery->Popup()->actions().size(), 4);
    // The fourth entry, index 3, selects view style 3, which the reopened window must show again
    // below.
    gallery->Popup()->actions().at(3)->trigger();
    EXPECT_EQ(gallery->ViewStyle(), 3);
    gallery->Select(pair->ID);
    QStringList items;
    for (QAction* action : gallery->Popup()->actions()) {
        items << action->text();
    }
    EXPECT_EQ(items, (QStringList{"Delete", "Properties"}));

    // A drag carries the selected item's ID.
    const QModelIndex index = list->model()->index(1, 0);
    // mimeData hands a new object to its caller, so the unique_ptr frees it.
    std::unique_ptr<QMimeData> data(list->model()->mimeData({index}));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(kGalleryItemMime), QByteArray::number(pair->ID));

    gallery->close();
    // Closing only schedules the deletion. Sending the deferred-delete events carries it out now;
    // without this findChild could still find the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<Tf_galer*>(), nullptr);
    EXPECT_FALSE(VisibleInFiles());
    Tf_galer* again = Shown();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ViewStyle(), 3);
    EXPECT_EQ(again->findChild<QTreeWidget*>("LV_details")->topLevelItemCount(), 2);
}

TEST_F(GalleryWindow, DeleteAsksAndOnlyYesDeletes) {
    Tf_galer* gallery = Shown();
    gallery->Select(single->ID);
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Cancel}) {
        prompt.answers = {answer};
        gallery->DeleteSelected();
        EXPECT_EQ(global->Gallery.Count(), 2);
    }
    // Checked before the answer Yes, to show that a refused deletion does not mark the gallery.
    EXPECT_FALSE(global->Gallery.Modified);
    prompt.answers = {PromptAnswer::Yes};
    gallery->DeleteSelected();
    ASSERT_EQ(global->Gallery.Count(), 1);
    EXPECT_EQ(global->Gallery.GetItem(0), pair);
    EXPECT_TRUE(global->Gallery.Modified);
    EXPECT_EQ(gallery->findChild<QListWidget*>("LV")->count(), 1);
    EXPECT_EQ(prompt.shown.back().text, "Are you sure you want to delete gallery item ?");
}

TEST_F(GalleryWindow, TheItemDialogWritesOnlyOnOkAndShowsTheFragmentsStructure) {
    Tf_galer* gallery = Shown();
    gallery->Select(pair->ID);
    std::vector<std::pair<QString, int>> nodes;
    // The nodes are copied out while the dialog is open, since its tree need not outlive it. The
    // name is changed before Cancel, so an early write would show in the checks that follow.
    OnNextModal([&nodes](QWidget& dialog) {
        dialog.findChild<QLineEdit*>("e_nazev")->setText("Changed");
        auto* tree = dialog.findChild<QTreeWidget*>("tv_structure");
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            nodes.emplace_back((*it)->text(0), (*it)->data(0, Qt::UserRole).toInt());
        }
        Click(dialog, "b_cancel");
    });
    gallery->EditSelected();
    EXPECT_EQ(pair->NAME, "Pair");
    EXPECT_FALSE(global->Gallery.Modified);
    // The iterator goes depth first, parents before children. Order gives 0, the dependent
    // OrderLine 1, the key column with a foreign reference 5 and the plain column 2.
    EXPECT_EQ(nodes, (std::vector<std::pair<QString, int>>{{"Order", 0}, {"OrderLine", 1}, {"Id", 5}, {"Note", 2}}));

    OnNextModal([](QWidget& dialog) {
        dialog.findChild<QLineEdit*>("e_nazev")->setText("Lines");
        dialog.findChild<QLineEdit*>("e_autor")->setText("Bob");
        dialog.findChild<QPlainTextEdit*>("m_poznamka")->setPlainText("one\ntwo");
        Click(dialog, "b_ok");
    });
    gallery->EditSelected();
    EXPECT_EQ(pair->NAME, "Lines");
    EXPECT_EQ(pair->AUTHOR, "Bob");
    // The text is split at its line breaks, so "one\ntwo" becomes two entries.
    EXPECT_EQ(pair->DESCRIPTION, (StringList{"one", "two"}));
    EXPECT_TRUE(global->Gallery.Modified);
    EXPECT_EQ(gallery->findChild<QListWidget*>("LV")->item(1)->text(), "Lines");
}

TEST_F(GalleryWindow, AddToGalleryCancelledLeavesTheGalleryAsItWas) {
    // The selection is what the command adds, so it is made before CanRun is asked.
    design->Controller().SelectAllShapes();
    ASSERT_TRUE(design->CanRun(DesignAction::AddGalleryItem));
    OnNextModal([](QWidget& dialog) { Click(dialog, "b_cancel"); });
    design->Run(DesignAction::AddGalleryItem);
    EXPECT_EQ(global->Gallery.Count(), 2);
    EXPECT_FALSE(global->Gallery.Modified);

    OnNextModal([](QWidget& dialog) {
        dialog.findChild<QLineEdit*>("e_nazev")->setText("Whole sample");
        Click(dialog, "b_ok");
    });
    design->Run(DesignAction::AddGalleryItem);
    ASSERT_EQ(global->Gallery.Count(), 3);
    // Index 2 follows the two items of the fixture, so the new item was appended.
    EXPECT_EQ(global->Gallery.GetItem(2)->NAME, "Whole sample");
    // The gallery window came up with the new item.
    Tf_galer* gallery = window->findChild<Tf_galer*>();
    // Shown is not called in this test, so the window can only have come from the command.
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->findChild<QListWidget*>("LV")->count(), 3);
}

}  // namespace
}  // namespace zentaro::testing
