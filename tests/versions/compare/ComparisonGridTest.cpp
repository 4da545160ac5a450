/*
 * Checks the three-column grid shown for a node of the comparison tree: label, old value, new
 * value, each with a colour. The fixture tests edit the old model or its changed copy, run a
 * Comparison, build the tree, find a node by its path of texts and match the rendered rows. The
 * last two tests build a designed model and a read-back one, pair them by physical names and make
 * their nodes by hand. Edits have to come before the Comparison, because its constructor does the
 * comparing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ComparisonFixture.h"
#include "model/common/Guid.h"
#include "model/common/Text.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "support/project/OrderModel.h"
#include "versions/compare/ChangeItems.h"
#include "versions/compare/TProjZmenaEntita.h"
#include "versions/comparison/ComparisonGrid.h"

namespace zentaro::testing {
namespace {

// "label|old|new" with each coloured cell's colour after "~": 1 button face, 2 window, 3 yellow,
// 4 aqua, 5 lime.
std::string Cell(const GridCell& cell) {
    // A cell without a colour is written as bare text, so an uncoloured blank row renders as "||"
    // while an empty but coloured value still shows as "~2".
    return cell.colour == CompareColour::None ? cell.text
                                              : cell.text + "~" + std::to_string(static_cast<int>(cell.colour));
}
std::vector<std::string> Render(const std::vector<GridRow>& rows) {
    std::vector<std::string> lines;
    for (const GridRow& row : rows) {
        lines.push_back(Cell(row[0]) + "|" + Cell(row[1]) + "|" + Cell(row[2]));
    }
    return lines;
}

class ComparisonGridTest : public ::testing::Test {
protected:
    // The copy is taken after the old model is complete and before the changes are made. This
    // order gives both sides the same GUIDs, which pairing by GUID depends on.
    ComparisonGridTest() {
        AddTextObjectTypes(p.definition);
        BuildOldModel(p);
        changed = Reloaded(p.model);
        ChangeToNewModel(*changed);
    }
    // The node at the path of texts from a root.
    static const CompareNode& At(const std::vector<CompareNode>& nodes, std::initializer_list<std::string> path) {
        // Goes down one level per text and throws when a level has no such node, so a wrong path
        // fails with its name. The path needs at least one text. If siblings share a text, the
        // last one wins. The result points into the given nodes, so the tree must outlive it.
        const std::vector<CompareNode>* level = &nodes;
        const CompareNode* found = nullptr;
        for (const std::string& text : path) {
            found = nullptr;
            for (const CompareNode& node : *level) {
                if (node.text == text) {
                    found = &node;
                }
            }
            if (found == nullptr) {
                throw std::logic_error("no node " + text);
            }
            level = &found->children;
        }
        return *found;
    }

    // Declared before the copy and so destroyed after it, since the copy is built on this
    // project's Global().
    TestProject p;
    std::unique_ptr<TProjekt> changed;
};

using Lines = std::vector<std::string>;

// A changed, an added and a removed pair of each kind the fixture has, as the grid shows them.
TEST_F(ComparisonGridTest, ItemsShowTheirPropertiesInTheirColours) {
    // In the changed pair Phone, a value only the new model has and one only the old model has.
    changed->Attributes.FindByName("Phone")->DEFAULT = "0";
    changed->Attributes.FindByName("Phone")->DESCRIPTION = "Mobile";
    // Set on the old side only, so the row must come out as "ck_phone~4|~2", the mirror of the
    // default that only the new side has, "~2|0~3".
    for (TAtribut* attribute : p.model.Attributes.Items()) {
        if (attribute->NAME == "Phone") {
            attribute->CHECKCONSTRAINT = "ck_phone";
        }
    }
    Comparison c(*changed, p.model, TProjZmeny::kByGuid);
    const std::vector<CompareNode> tree = BuildComparisonTree(c.changes);
    struct Case {
        // The strings behind this list live as long as the cases array because each Case is
        // initialised in place with braces. A Case built in a function and returned would be left
        // with a dangling list.
        std::initializer_list<std::string> path;
        Lines rows;
    };
    // In a changed pair, differing values are lime on both sides, as with String(20) against
    // Number(20,0). In an added or removed pair the properties stay on the window colour and the
    // missing side is empty, as for Email and ix_phone. There the status colours appear only in
    // the lists of parts, as in Invoice.
    const Case cases[] = {
        {{"Dictionary", "Code"},
         {"Name~1|Code~2|Code~2", "Phys. Name~1|code_t~2|code_t~2", "Datatype~1|VARCHAR(5)~2|VARCHAR(5)~2",
          "Default~1|~2|~2", "Check~1|VALUE <> ''~5|VALUE IN ('A', 'B')~5", "Def~1|~2|~2", "Def 2~1|~2|~2",
          "Description~1|~2|~2"}},
        {{"Tables", "Customer", "Attributes", "Phone"},
         {"Name~1|Phone~2|Phone~2", "Column Name~1|Phone~2|Phone~2", "Key~1|No~2|No~2",
          "Datatype~1|String(20)~5|Number(20,0)~5", "Dictionary Type~1|~2|~2", "Not null~1|No~2|No~2",
          "Unique~1|No~2|No~2", "Unique Constraint~1|~2|~2", "Check~1|~2|~2", "Check Constraint~1|ck_phone~4|~2",
          "Default~1|~2|0~3", "Default Constraint~1|~2|~2", "Def~1|~2|~2", "Def 2~1|~2|~2",
          "Description~1|~2|Mobile~3"}},
        {{"Tables", "Customer", "Attributes", "Email"},
         {"Name~1|~2|Email~2", "Column Name~1|~2|Email~2", "Key~1|~2|No~2", "Datatype~1|~2|String(20)~2",
          "Dictionary Type~1|~2|~2", "Not null~1|~2|No~2", "Unique~1|~2|No~2", "Unique Constraint~1|~2|~2",
          "Check~1|~2|~2", "Check Constraint~1|~2|~2", "Default~1|~2|~2", "Default Constraint~1|~2|~2", "Def~1|~2|~2",
          "Def 2~1|~2|~2", "Description~1|~2|~2"}},
        {{"Tables", "Customer", "Indexes", "ix_name"},
         {"Name~1|ix_name~2|ix_name~2", "Items~1|Name,Phone~5|Phone,Name~5", "Unique~1|No~2|No~2",
          "Descending~1|No~2|No~2", "Clustered~1|No~2|No~2", "Storage~1|~2|~2", "Description~1|~2|~2"}},
        {{"Tables", "Customer", "Indexes", "ix_phone"},
         {"Name~1|ix_phone~2|~2", "Items~1|Phone~2|~2", "Unique~1|No~2|~2", "Descending~1|No~2|~2",
          "Clustered~1|No~2|~2", "Storage~1|~2|~2", "Description~1|~2|~2"}},
        {{"Tables", "Customer", "Alternate Keys", "ak_email"},
         {"Name~1|~2|ak_email~2", "Physical Name~1|~2|ak_email~2", "Items~1|~2|Email~2"}},
        {{"Tables", "Legacy", "Alternate Keys", "ak_legacy"},
         {"Name~1|ak_legacy~2|~2", "Physical Name~1|ak_legacy~2|~2", "Items~1|Id~2|~2"}},
        {{"Tables", "Invoice"},
         {"Name~1|~2|Invoice~2", "Table Name~1|~2|Invoice~2", "PK Constraint~1|~2|~2", "Trigger~1|~2|~2",
          "Storage~1|~2|~2", "Description~1|~2|~2", "||", "Attributes~1||", "||", "No~1||Added~3", "||", "Indexes~1||",
          "||", "ix_invoice~1||Added~3", "||", "Alternate Keys~1||", "||", "ak_invoice~1||Added~3"}},
        {{"Views", "v_customers"},
         {"Name~1|v_customers~2|v_customers~2",
          "Contents~1|SELECT * FROM Customer\r\n~5|SELECT Id\r\nFROM Customer\r\n~5", "Enabled~1|Yes~2|Yes~2"}},
    };
    for (const Case& k : cases) {
        const CompareNode& node = At(tree, k.path);
        SCOPED_TRACE(node.text);
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the trace
        // above names the node that failed.
        EXPECT_EQ(Render(ComparisonGrid(node, c.changes)), k.rows);
    }
    // A changed entity: "Constraint PK", then its parts with their status.
    const Lines customer = Render(ComparisonGrid(At(tree, {"Tables", "Customer"}), c.changes));
    // The 15 fixed rows are 6 properties and, for each of the three part lists, a blank, a heading
    // and a blank. Then come 9 attributes (8 old ones and Email), 2 indexes and 1 alternate key.
    ASSERT_EQ(customer.size(), 15u + 9 + 2 + 1);
    EXPECT_EQ(customer[2], "Constraint PK~1|~2|~2");
    // The attributes start at row 9 and follow the new model's order: Id, FullName, Phone, Age,
    // Region, Active, SuperId, Email, which puts Email at 16. Parts that only the old model has
    // come after them, so Fax is at 17.
    EXPECT_EQ(customer[16], "Email~1||Added~3");
    EXPECT_EQ(customer[17], "Fax~1||Removed~4");
}

// In a changed pair, names the database stores alike (differing in the letter case it folds) stay
// on the window colour, as the comparison counts them; another name is lime.
TEST_F(ComparisonGridTest, NamesTheDatabaseStoresAlikeAreNoDifference) {
    auto& code = static_cast<TDict_item&>(*changed->DictTypes.FindByName("Code"));
    code.DICTNAME = "CODE_T";
    TAtribut& phone = *static_cast<TAtribut*>(changed->Attributes.FindByName("Phone"));
    phone.COLNAME = "PHONE";
    phone.CHECKCONSTRAINT = "CK_PHONE";
    // The old side gets df_fone below. The two names differ by a letter and not just by case, so
    // this is the one row of the four that must turn lime.
    phone.DEFAULTCONSTRAINT = "df_phone";
    for (TAtribut* attribute : p.model.Attributes.Items()) {
        if (attribute->NAME == "Phone") {
            // Changes the logical name only. The expected rows still show the old column name as
            // Phone, since COLNAME is a separate field.
            attribute->NAME = "phone";
            attribute->CHECKCONSTRAINT = "ck_phone";
            attribute->DEFAULTCONSTRAINT = "df_fone";
        }
    }
    Comparison c(*changed, p.model, TProjZmeny::kByGuid);
    const std::vector<CompareNode> tree = BuildComparisonTree(c.changes);
    const Lines dictionary = Render(ComparisonGrid(At(tree, {"Dictionary", "Code"}), c.changes));
    EXPECT_EQ(dictionary[1], "Phys. Name~1|code_t~2|CODE_T~2");
    const Lines column = Render(ComparisonGrid(At(tree, {"Tables", "Customer", "Attributes", "Phone"}), c.changes));
    const Lines expected = {"Name~1|phone~2|Phone~2", "Column Name~1|Phone~2|PHONE~2",
                            "Check Constraint~1|ck_phone~2|CK_PHONE~2", "Default Constraint~1|df_fone~5|df_phone~5"};
    for (const std::string& row : expected) {
        // Compares whole rows and wants exactly one of each, so a wrong colour, a missing row and
        // a repeated row all fail. The full grid is printed to show which it was.
        EXPECT_EQ(std::count(column.begin(), column.end(), row), 1) << row << " in\n"
                                                                    << ::testing::PrintToString(column);
    }
}

// A view, procedure or trigger is named as the database stores the name its text makes: its name in
// the letter case the database folds stays on the window colour, another name is lime.
TEST_F(ComparisonGridTest, CodeNamesTheDatabaseStoresAlikeAreNoDifference) {
    struct Case {
        const char* name;
        const char* row;
    };
    for (const Case& c : {Case{"V_CUSTOMERS", "Name~1|v_customers~2|V_CUSTOMERS~2"},
                          Case{"v_clients", "Name~1|v_customers~5|v_clients~5"}}) {
        SCOPED_TRACE(c.name);
        // The view is found through its GUID because each turn of the loop renames it. The name
        // v_customers is looked up in the old model, where it never changes.
        TBase* view = changed->Triggers.FindByGuid(p.model.Triggers.FindByName("v_customers")->GUID);
        ASSERT_NE(view, nullptr);
        view->NAME = c.name;
        Comparison comparison(*changed, p.model, TProjZmeny::kByGuid);
        const std::vector<CompareNode> tree = BuildComparisonTree(comparison.changes);
        // The node carries the new model's name. It is in the tree even when the names count as
        // equal, because the view's source was edited too.
        const Lines rows = Render(ComparisonGrid(At(tree, {"Views", c.name}), comparison.changes));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], c.row);
    }
}

// A comment read back with other line ends (a client dropped the CRs) stays on the window colour;
// another line is lime.
TEST_F(ComparisonGridTest, CommentsWithOtherLineEndsAreNoDifference) {
    struct Case {
        const char* read;
        int colour;
    };
    // The old text has CR LF between its lines. The first text here differs from it only by the
    // missing CR and must stay at 2; the second also has an added "!" and must become 5.
    for (const Case& c : {Case{"Kunden\nzweite Zeile", 2}, Case{"Kunden\nzweite Zeile!", 5}}) {
        SCOPED_TRACE(c.read);
        // Puts the text on the table and on all its indexes. The table keeps its description as a
        // list of lines and the index as one string, so the test covers both ways of storing it.
        const auto describe = [](TProjekt& model, const Guid& guid, const std::string& text) {
            TEntita& table = *model.Entities.FindByGuid(guid);
            table.DESCRIPTION = SplitCrLfLines(text);
            for (TIndex* index : model.Indexes.Items()) {
                if (index->ENTITYID == table.ID) {
                    index->DESCRIPTION = text;
                }
            }
        };
        const Guid guid = p.model.Entities.FindByName("Customer")->GUID;
        describe(p.model, guid, "Kunden\r\nzweite Zeile");
        describe(*changed, guid, c.read);
        Comparison comparison(*changed, p.model, TProjZmeny::kByGuid);
        const std::vector<CompareNode> tree = BuildComparisonTree(comparison.changes);
        // Both nodes are in the tree whatever the comments do: Customer has other changes, and
        // ix_name has its columns swapped.
        for (const CompareNode* node :
             {&At(tree, {"Tables", "Customer"}), &At(tree, {"Tables", "Customer", "Indexes", "ix_name"})}) {
            const Lines rows = Render(ComparisonGrid(*node, comparison.changes));
            // The row is found by its label because the table grid and the index grid have it at
            // different positions.
            const auto description = std::find_if(
                rows.begin(), rows.end(), [](const std::string& row) { return row.rfind("Description~1|", 0) == 0; });
            ASSERT_NE(description, rows.end());
            // The last two characters are the colour of the new value's cell, which works while
            // colour numbers have a single digit.
            EXPECT_EQ(description->substr(description->size() - 2), "~" + std::to_string(c.colour)) << *description;
        }
    }
}

// A root lists its whole list, unchanged pairs too, while the tree holds only the changed ones.
TEST_F(ComparisonGridTest, ListNodesShowEveryPairWithItsStatus) {
    // Pairing by name splits the renamed Supplier into Vendor added and Supplier removed. PRODUCT
    // still pairs with Product, because letter case does not count here.
    Comparison c(*changed, p.model, TProjZmeny::kByName);
    const std::vector<CompareNode> tree = BuildComparisonTree(c.changes);
    const CompareNode& tables = At(tree, {"Tables"});
    // The grid below lists six pairs. PRODUCT is unchanged, so the tree holds five.
    EXPECT_EQ(tables.children.size(), 5u);
    EXPECT_EQ(Render(ComparisonGrid(tables, c.changes)),
              (Lines{"Customer~1||Changed~5", "Vendor~1||Added~3", "PRODUCT~1||", "Invoice~1||Added~3",
                     "Supplier~1||Removed~4", "Legacy~1||Removed~4"}));
    EXPECT_EQ(Render(ComparisonGrid(At(tree, {"Sequence"}), c.changes)), (Lines{"seq_customer~1||"}));
    // An empty list still shows one blank row.
    EXPECT_EQ(Render(ComparisonGrid(At(tree, {"Synonym"}), c.changes)), (Lines{"||"}));
    EXPECT_EQ(Render(ComparisonGrid(At(tree, {"Tables", "Customer", "Indexes"}), c.changes)),
              (Lines{"ix_name~1||Changed~5", "ix_phone~1||Removed~4"}));
}

// Paired by physical names with its database read back, a designed table shows in colour only what
// the comparison counts: not its name beside the table's name, nor a name or a check in the letter
// case the database folds, nor a constraint's name the database gave where the model wrote none;
// only the length that changed, and nothing of an unchanged pair.
TEST(ComparisonGridOfStoredNames, OnlyWhatCountsIsColoured) {
    ShippedProject designed(500);
    ShippedProject read(500);
    // Gives the read model a project GUID of its own, so the two sides do not pass for versions of
    // one project.
    read.model.ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
    // Builds one side of the pair. The first letter of the quantity column tells the sides apart:
    // a capital Q gives the designed spelling of the note column and its default, anything else
    // the spelling read back.
    const auto table = [](ShippedProject& p, const char* name, const char* tableName, const char* key,
                          const char* quantity, const char* check, const char* checkName, int32_t noteLength) {
        TEntita& entity = p.build.Entity(name);
        entity.TABLENAME = tableName;
        entity.PKCONSTRAINT = key;
        TAtribut& q = p.build.Attribute(entity, quantity, TypeByPhysicalName(p.model, "integer"));
        q.COLNAME = quantity;
        q.CHECK = check;
        q.CHECKCONSTRAINT = checkName;
        TAtribut& note =
            p.build.Attribute(entity, quantity[0] == 'Q' ? "Note" : "note", TypeByPhysicalName(p.model, "varchar"));
        note.COLNAME = note.NAME;
        note.LENGTH = noteLength;
        // PostgreSQL gives a sequence's name back cast to regclass.
        note.DEFAULT = quantity[0] == 'Q' ? "nextval('note_seq')" : "nextval('note_seq'::regclass)";
    };
    // Both sides have the table name order_line, which is what pairs them. The lengths 20 and 30
    // are the one difference meant to count.
    table(designed, "OrderLine", "order_line", "pk_%tablename%", "Quantity", "Quantity > 0", "", 20);
    table(read, "order_line", "order_line", "order_line_pkey", "quantity", "quantity > 0", "order_line_quantity_check",
          30);
    Comparison c(designed.model, read.model, TProjZmeny::kByPhysicalName);
    // One entity means the tables were paired. Without a match there would be two, one added and
    // one removed.
    ASSERT_EQ(c.changes.Entities.Count(), 1);
    const auto& entity = static_cast<const TProjZmenaEntita&>(*c.changes.Entities.GetItem(0));
    ASSERT_EQ(entity.Attributes.Count(), 2);
    // Makes the node by hand instead of looking it up in the tree, because the tree leaves out
    // unchanged pairs and the quantity column is one.
    const auto grid = [&c](const TProjZmenaPredek& item) {
        CompareNode node;
        node.kind = CompareNode::Kind::Item;
        node.item = &item;
        return Render(ComparisonGrid(node, c.changes));
    };
    const Lines table_ = grid(entity);
    EXPECT_EQ(Lines(table_.begin(), table_.begin() + 3),
              (Lines{"Name~1|order_line~2|OrderLine~2", "Table Name~1|order_line~2|order_line~2",
                     "Constraint PK~1|order_line_pkey~2|pk_%tablename%~2"}));
    const Lines quantity = grid(*entity.Attributes.GetItem(0));
    EXPECT_FALSE(entity.Attributes.GetItem(0)->IsChanged());
    // None of lime, aqua or yellow may appear, although the names, the checks and the constraint
    // names are all spelled differently on the two sides.
    for (const std::string& row : quantity) {
        EXPECT_EQ(row.find("~5"), std::string::npos) << row;
        EXPECT_EQ(row.find("~4"), std::string::npos) << row;
        EXPECT_EQ(row.find("~3"), std::string::npos) << row;
    }
    const Lines note = grid(*entity.Attributes.GetItem(1));
    EXPECT_EQ(Lines(note.begin(), note.begin() + 4),
              (Lines{"Name~1|note~2|Note~2", "Column Name~1|note~2|Note~2", "Key~1|No~2|No~2",
                     "Datatype~1|varchar(30)~5|varchar(20)~5"}));
    EXPECT_NE(std::find(note.begin(), note.end(), "Default~1|nextval('note_seq'::regclass)~2|nextval('note_seq')~2"),
              note.end());
}

// The Default row tells what the tree tells: on MariaDB 0 and 0.00 are one value of a DECIMAL and
// two texts of a VARCHAR.
TEST(ComparisonGridOfStoredNames, ADefaultIsColouredWhereTheTreeFindsItChanged) {
    ShippedProject designed(410);
    ShippedProject read(410);
    read.model.ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
    // Gives a DECIMAL and a VARCHAR column the same default text and length, so the data type
    // alone decides whether 0 and 0.00 differ.
    const auto table = [](ShippedProject& p, const char* defaultValue, int32_t length) {
        TEntita& entity = p.build.Entity("t");
        for (const char* type : {"DECIMAL", "VARCHAR"}) {
            TAtribut& column =
                p.build.Attribute(entity, type[0] == 'D' ? "price" : "code", TypeByPhysicalName(p.model, type));
            column.LENGTH = length;
            column.DEFAULT = defaultValue;
        }
    };
    // The lengths differ as well, 10 against 12, so the Default row is checked beside another
    // difference and must not take its colour from that.
    table(designed, "0", 10);
    table(read, "0.00", 12);
    Comparison c(designed.model, read.model, TProjZmeny::kByPhysicalName);
    ASSERT_EQ(c.changes.Entities.Count(), 1);
    const auto& entity = static_cast<const TProjZmenaEntita&>(*c.changes.Entities.GetItem(0));
    ASSERT_EQ(entity.Attributes.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        CompareNode node;
        node.kind = CompareNode::Kind::Item;
        node.item = entity.Attributes.GetItem(i);
        const Lines rows = Render(ComparisonGrid(node, c.changes));
        const bool text = entity.Attributes.GetItem(i)->GetName() == "code";
        SCOPED_TRACE(entity.Attributes.GetItem(i)->GetName());
        // Ties the grid to the comparison: DefaultsDiffer must be true for code and false for
        // price, and the row's colour must agree, 5 for the first and 2 for the second.
        EXPECT_EQ(static_cast<const TProjZmenaAtribut*>(entity.Attributes.GetItem(i))->DefaultsDiffer(), text);
        EXPECT_NE(std::find(rows.begin(), rows.end(), text ? "Default~1|0.00~5|0~5" : "Default~1|0.00~2|0~2"),
                  rows.end());
    }
}

}  // namespace
}  // namespace zentaro::testing
