/*
 * Tests the Paradox front end from files on disk to a finished model. Each test builds a
 * ParadoxRunFixture, writes tables into its temporary folder, hands the folder to the front end as
 * a directory line, refreshes the file list and runs. The host keeps the models that a run opens,
 * so a test reads the result from there, or checks that there is none after an error. Tables come
 * from an independent writer, while check and index files are transcribed bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HexFixture.h"
#include "PxlibTables.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "project/global/TListModels.h"
#include "project/projekt/TProjekt.h"
#include "reveng/engines/paradox/ParadoxFrontEnd.h"
#include "reveng/support/KeepingRunHost.h"
#include "support/TempFolder.h"
#include "support/project/FakeGlobal.h"

using namespace zentaro;
using namespace zentaro::paradox;
using namespace zentaro::testing;

namespace {

// The front end is built from global and host, so it is declared after them and destroyed before
// them. The shipped definitions are loaded in the constructor, before a test can start a run.
struct ParadoxRunFixture {
    ParadoxRunFixture() : front(global, host) { global.LoadShippedDefinitions(); }

    void List(const std::string& line) {
        front.SetDirectoryLines({line});
        front.Refresh();
    }
    // The model of a run that must succeed.
    TProjekt& Run(const ParadoxOptions& options = {}) {
        const std::optional<std::string> error = front.Run(options);
        // The message is read only when the check fails, that is when error holds one; gtest does
        // not evaluate the streamed part on success.
        EXPECT_FALSE(error) << *error;
        EXPECT_FALSE(host.models.empty());
        return *host.models.back();
    }
    // Goes by the entity's NAME and then its ID, and keeps the order of the model's attribute
    // list. An unknown name gives an empty list, so check the size before indexing.
    std::vector<const TAtribut*> AttributesOf(const TProjekt& model, const std::string& entity) {
        std::vector<const TAtribut*> found;
        for (const TEntita* e : model.Entities.Items()) {
            if (e->NAME == entity) {
                for (const TAtribut* a : model.Attributes.Items()) {
                    if (a->ENTITYID == e->ID) {
                        found.push_back(a);
                    }
                }
            }
        }
        return found;
    }
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const ParadoxFile& file : front.Files()) {
            names.push_back(file.name + (file.selected ? "+" : "-"));
        }
        return names;
    }

    TempFolder folder;
    FakeGlobal global;
    KeepingRunHost host;
    ParadoxFrontEnd front;
};

// Writes T0.db up to T(count-1).db, each with one field and no key. A second call with a larger
// count rewrites the tables already there and adds the rest.
void WriteNumberedTables(const TempFolder& folder, int count) {
    for (int i = 0; i < count; ++i) {
        WritePxlibTable(folder / ("T" + std::to_string(i) + ".db"), {{"Id", 0x04, 4}}, 0, 437);
    }
}

}  // namespace

TEST(ParadoxRun, TablesBecomeEntitiesWithTypesKeysRequiredFieldsAndIndexes) {
    ParadoxRunFixture f;
    WriteKindsTable(f.folder / "KINDS.DB");
    WriteOrdersTable(f.folder / "ORDERS.DB");
    // The check file's name is in another case than ORDERS.DB and has to be found all the same.
    WriteFile(f.folder / "orders.val", TranscribedTable("ORDERS.VAL"));
    WriteFile(f.folder / "ORDERS.X03", TranscribedTable("ORDERS.X03"));
    WriteFile(f.folder / "ORDERS.XG0", TranscribedTable("ORDERS.XG0"));
    f.List(f.folder.Path().string());
    const TProjekt& model = f.Run();
    EXPECT_EQ(model.DATABASEID, 1);
    EXPECT_EQ(model.FONT.name, "Arial");
    EXPECT_EQ(model.FONT.size, 8);

    const auto kinds = f.AttributesOf(model, "KINDS");
    ASSERT_EQ(kinds.size(), 17u);
    for (size_t i = 0; i < kinds.size(); ++i) {
        // WriteKindsTable declares two key fields, so just the attributes 0 and 1 are key.
        EXPECT_EQ(kinds[i]->PK, i < 2) << kinds[i]->NAME;
        EXPECT_EQ(kinds[i]->COLNAME, kinds[i]->NAME);
    }
    // Name is an alpha field of 30 and keeps that length. Note, the fourteenth field, is a memo
    // written with size 50 and comes out as length 40 with decimal 1.
    EXPECT_EQ((std::vector<int32_t>{kinds[0]->DATATYPEID, kinds[0]->LENGTH, kinds[13]->DATATYPEID, kinds[13]->LENGTH,
                                    kinds[13]->DECIMAL}),
              (std::vector<int32_t>{1, 30, 10, 40, 1}));

    const auto orders = f.AttributesOf(model, "ORDERS");
    ASSERT_EQ(orders.size(), 5u);
    std::vector<std::string> notNull;
    for (const TAtribut* a : orders) {
        // OrderNo is the key and is left aside here. The table writer is given no required flag,
        // so the two names left come from the check file.
        if (a->NOTNULL && !a->PK) {
            notNull.push_back(a->NAME);
        }
    }
    EXPECT_EQ(notNull, (std::vector<std::string>{"Customer", "Placed"}));

    // The index files name the fields in their own case; the items keep it and count from 1.
    struct Item {
        std::string index, name, attribute;
        int ordinal;
        bool descending;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items;
    for (const TIndex_item* item : model.IndexItems.Items()) {
        const TIndex* index = model.Indexes.FindById(item->INDEXID);
        const TAtribut* attribute = model.Attributes.FindById(item->ATTRIBUTEID);
        ASSERT_TRUE(index && attribute);
        items.push_back({index->NAME, item->NAME, attribute->NAME, item->ORDINAL, index->DESCENDING});
    }
    EXPECT_EQ(items, (std::vector<Item>{{"CUSTOMER", "CUSTOMER", "Customer", 1, true},
                                        {"ByPlaced", "Placed", "Placed", 1, true},
                                        {"ByPlaced", "Amount", "Amount", 2, true}}));
    for (const TEntita* entity : model.Entities.Items()) {
        EXPECT_EQ(entity->STORAGE, StringList{f.folder.Path().string() + "/"});
    }
}

TEST(ParadoxRun, WithoutIndexesTheKeyIsStillReadAndStorageKeepsNoDirectoryWhenNotAsked) {
    ParadoxRunFixture f;
    WriteOrdersTable(f.folder / "ORDERS.DB");
    WriteFile(f.folder / "ORDERS.XG0", TranscribedTable("ORDERS.XG0"));
    f.List(f.folder.Path().string() + "/");
    ParadoxOptions options;
    options.indexes = false;
    options.directoriesIntoStorage = false;
    const TProjekt& model = f.Run(options);
    // The folder holds ORDERS.XG0, so the zero comes from the option; the key below is read from
    // the table itself.
    EXPECT_EQ(model.Indexes.Count(), 0);
    EXPECT_TRUE(f.AttributesOf(model, "ORDERS").front()->PK);
    const TEntita* entity = model.Entities.GetItem(0);
    EXPECT_NE(entity->STORAGE, StringList{f.folder.Path().string() + "/"});
}

TEST(ParadoxRun, EveryFileKeepsItsPositionNumberWhetherTickedOrNot) {
    ParadoxRunFixture f;
    WriteNumberedTables(f.folder, 9);
    f.List(f.folder.Path().string());
    // Files are numbered from 0, so this unticks T3. Its place would be x = 60 + 3 * 60 = 240 in
    // the first row.
    f.front.SetTicked(3, false);
    const TProjekt& model = f.Run();
    ASSERT_EQ(model.Entities.Count(), 8);
    std::vector<std::pair<std::string, Point>> placed;
    for (const TEntita* entity : model.Entities.Items()) {
        placed.emplace_back(entity->NAME, entity->POSITION);
        EXPECT_FALSE(entity->POSITION == (Point{240, 50})) << "the place of the unticked file stays empty";
    }
    // T7 is the seventh entity because T3 is missing, but it is placed as file number 7: with
    // seven places to a row it opens the second, at 60, 100. Counted among the ticked files alone
    // it would be number 6 and stand at 420, 50.
    EXPECT_EQ(placed[6], (std::pair<std::string, Point>{"T7", {60, 100}}));
    EXPECT_EQ(placed[0], (std::pair<std::string, Point>{"T0", {60, 50}}));
}

TEST(ParadoxRun, DirectoryLinesAndRefreshes) {
    ParadoxRunFixture f;
    WriteNumberedTables(f.folder, 2);
    WriteFile(f.folder / "notes.txt", "x");
    WriteFile(f.folder / "UPPER.DB", ReadFile(f.folder / "T0.db"));
    std::filesystem::create_directories(f.folder / "sub.db");
    const std::string dir = f.folder.Path().string();

    // With or without the separator, among blank lines, "*.db" in any case; no directories.
    for (const std::string& line : {dir, dir + "/", "  " + dir + "  "}) {
        f.front.SetDirectoryLines({"", line, "   "});
        f.front.Refresh();
        EXPECT_EQ(f.FileNames(), (std::vector<std::string>{"T0.db+", "T1.db+", "UPPER.DB+"})) << line;
        EXPECT_EQ(f.front.Files()[0].FullPath(), f.folder / "T0.db");
    }
    // A refresh keeps the ticks of files it finds again and ticks new ones.
    f.front.SetTicked(1, false);
    // Rewrites T0 and T1 and adds T2, so the unticked T1 is found again and T2 is new.
    WriteNumberedTables(f.folder, 3);
    f.front.Refresh();
    EXPECT_EQ(f.FileNames(), (std::vector<std::string>{"T0.db+", "T1.db-", "T2.db+", "UPPER.DB+"}));

    // Adding a directory takes the chosen file's directory as a line and refreshes.
    ParadoxRunFixture g;
    g.front.AddDirectoryOf(f.folder / "T2.db");
    EXPECT_EQ(g.front.DirectoryLines(), StringList{dir + "/"});
    EXPECT_EQ(g.front.Files().size(), 4u);
}

TEST(ParadoxRun, AFileThatCannotBeReadEndsTheRunWithItsNameAndNoModel) {
    ParadoxRunFixture f;
    WriteNumberedTables(f.folder, 3);
    const std::string whole = ReadFile(f.folder / "T1.db");
    // Keeps the first 512 bytes only. T0 is listed before it and is whole, so the run fails after
    // a readable table and must still leave nothing behind.
    WriteFile(f.folder / "T1.db", whole.substr(0, 0x200));
    f.List(f.folder.Path().string());
    const int before = f.global.OpenModels().Count();
    const std::optional<std::string> error = f.front.Run({});
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("T1.db"), std::string::npos) << *error;
    EXPECT_NE(error->find("cut short"), std::string::npos) << *error;
    EXPECT_TRUE(f.host.models.empty());
    EXPECT_EQ(f.global.OpenModels().Count(), before);

    // A window that cannot open leaves no model either.
    WriteFile(f.folder / "T1.db", whole);
    // T1 is whole again, so the refusing host is the sole cause of this error.
    f.host.refuse = true;
    EXPECT_TRUE(f.front.Run({}));
    EXPECT_EQ(f.global.OpenModels().Count(), before);
}

// Names that Windows-1250 cannot hold, in a table's code page or in its file's name, come in the
// spelled forms of the client links, each keeping its original and told in the box after the run; a
// name of the code page equal to a form read before it stays apart, and none is empty.
TEST(ParadoxRun, NamesOutsideTheCodePageComeInSpelledFormsThatStayApart) {
    ParadoxRunFixture f;
    // Имя and a lone hard sign in code page 866; Ñame, then Name, in code page 437.
    WritePxlibTable(f.folder / "\xD0\x97\xD0\xB0\xD0\xBA\xD0\xB0\xD0\xB7.db",
                    {{"\x88\xAC\xEF", 0x01, 20}, {"\x9A", 0x04, 4}}, 1, 866);
    // The literal is split after \xA5 because a hex escape would take the following a as one more
    // digit.
    WritePxlibTable(f.folder / "NAMES.db",
                    {{"\xA5"
                      "ame",
                      'A', 10},
                     {"Name", 0x01, 10}},
                    0, 437);
    f.List(f.folder.Path().string());
    TProjekt& model = f.Run();

    std::vector<std::string> columns;
    for (TAtribut* a : model.Attributes.Items()) {
        columns.push_back(model.Entities.FindById(a->ENTITYID)->TABLENAME + "." + a->COLNAME + " " +
                          a->UserVariables().GetString("OriginalName"));
    }
    // NAMES.db comes first in the file list. Ñame is read first and takes Name, so the real Name
    // becomes Name_2. The lone hard sign is spelled by its code, u042A, and so is not empty.
    EXPECT_EQ(columns, (std::vector<std::string>{"NAMES.Name \\u00D1ame", "NAMES.Name_2 Name",
                                                 "Zakaz.Imya \\u0418\\u043C\\u044F", "Zakaz.u042A \\u042A"}));
    ASSERT_EQ(f.global.prompt.shown.size(), 1u);
    const std::string& box = f.global.prompt.shown[0].text;
    for (const char* line : {"Table \\u0417\\u0430\\u043A\\u0430\\u0437 is Zakaz in the model.",
                             "Column \\u0418\\u043C\\u044F of table Zakaz is Imya in the model.",
                             "Column \\u00D1ame of table NAMES is Name in the model.",
                             "Column Name of table NAMES is Name_2 in the model."}) {
        EXPECT_NE(box.find(line), std::string::npos) << line << "\n" << box;
    }
}
