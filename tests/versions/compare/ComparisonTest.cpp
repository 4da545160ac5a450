#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ComparisonFixture.h"
#include "model/common/Guid.h"
#include "model/common/Text.h"
#include "model/lists/ListScan.h"
#include "model/objects/TDict_item.h"
#include "model/stream/ByteWriter.h"
#include "model/vars/TListVars.h"
#include "project/editing/ModelEditing.h"
#include "project/modelfile/ModelFile.h"
#include "support/project/FullModel.h"
#include "versions/compare/ChangeItems.h"
#include "versions/compare/TProjZmenaEntita.h"

namespace zentaro::testing {
namespace {

using Rows_ = std::vector<std::string>;

class CompareFixture : public ::testing::Test {
protected:
    CompareFixture() {
        AddTextObjectTypes(p.definition);
        BuildOldModel(p);
        changed = Reloaded(p.model);
        ChangeToNewModel(*changed);
    }

    TestProject p;
    std::unique_ptr<TProjekt> changed;
};

// The trigger renamed, its text making nothing under a name of its own, is made under its new name.
const Rows_ kByGuid = {
    "DictTypes [Money] 0",     "DictTypes [Code] 3",        "DictTypes [Flag] 0",           "Entities [Customer] 3",
    "  Attributes [Id] 0",     "  Attributes [FullName] 3", "  Attributes [Phone] 3",       "  Attributes [Age] 0",
    "  Attributes [Region] 3", "  Attributes [Active] 0",   "  Attributes [ boss ] 0",      "  Attributes [Email] 1",
    "  Attributes [Fax] 2",    "  Indexes [ix_name] 3",     "  Indexes [ix_phone] 2",       "  AlterKeys [ak_email] 1",
    "Entities [Vendor] 3",     "  Attributes [Id] 0",       "Entities [PRODUCT] 3",         "Entities [Invoice] 1",
    "  Attributes [No] 1",     "  Indexes [ix_invoice] 1",  "  AlterKeys [ak_invoice] 1",   "Entities [Legacy] 2",
    "  Attributes [Id] 2",     "  Indexes [ix_legacy] 2",   "  AlterKeys [ak_legacy] 2",    "Triggers [tr_client] 3",
    "Procedures [calc] 0",     "Views [v_customers] 3",     "TextObjects [seq_customer] 0",
};

const Rows_ kByName = {
    "DictTypes [Money] 0",     "DictTypes [Code] 3",           "DictTypes [Flag] 0",
    "Entities [Customer] 3",   "  Attributes [Id] 0",          "  Attributes [FullName] 1",
    "  Attributes [Phone] 3",  "  Attributes [Age] 0",         "  Attributes [Region] 3",
    "  Attributes [Active] 0", "  Attributes [ boss ] 0",      "  Attributes [Email] 1",
    "  Attributes [Name] 2",   "  Attributes [Fax] 2",         "  Indexes [ix_name] 3",
    "  Indexes [ix_phone] 2",  "  AlterKeys [ak_email] 1",     "Entities [Vendor] 1",
    "  Attributes [Id] 1",     "Entities [PRODUCT] 0",         "Entities [Invoice] 1",
    "  Attributes [No] 1",     "  Indexes [ix_invoice] 1",     "  AlterKeys [ak_invoice] 1",
    "Entities [Supplier] 2",   "  Attributes [Id] 2",          "Entities [Legacy] 2",
    "  Attributes [Id] 2",     "  Indexes [ix_legacy] 2",      "  AlterKeys [ak_legacy] 2",
    "Triggers [tr_client] 1",  "Triggers [tr_customer] 2",     "Procedures [calc] 0",
    "Views [v_customers] 3",   "TextObjects [seq_customer] 0",
};

// Supplier and Product are named by their table names in the old model, as a model read from a
// database names them: their new names count no more than their table names, which stayed.
const Rows_ kByPhysicalName = {
    "DictTypes [Money] 0",      "DictTypes [Code] 3",           "DictTypes [Flag] 0",
    "Entities [Customer] 3",    "  Attributes [Id] 0",          "  Attributes [FullName] 3",
    "  Attributes [Phone] 3",   "  Attributes [Age] 0",         "  Attributes [Region] 3",
    "  Attributes [Active] 0",  "  Attributes [ boss ] 0",      "  Attributes [Email] 1",
    "  Attributes [Fax] 2",     "  Indexes [ix_name] 3",        "  Indexes [ix_phone] 2",
    "  AlterKeys [ak_email] 1", "Entities [Vendor] 0",          "  Attributes [Id] 0",
    "Entities [PRODUCT] 0",     "Entities [Invoice] 1",         "  Attributes [No] 1",
    "  Indexes [ix_invoice] 1", "  AlterKeys [ak_invoice] 1",   "Entities [Legacy] 2",
    "  Attributes [Id] 2",      "  Indexes [ix_legacy] 2",      "  AlterKeys [ak_legacy] 2",
    "Triggers [tr_client] 1",   "Triggers [tr_customer] 2",     "Procedures [calc] 0",
    "Views [v_customers] 3",    "TextObjects [seq_customer] 0",
};

TEST_F(CompareFixture, ChangesOfTheFixtureInEachMode) {
    const std::pair<uint8_t, const Rows_*> modes[] = {{TProjZmeny::kByGuid, &kByGuid},
                                                      {TProjZmeny::kByName, &kByName},
                                                      {TProjZmeny::kByPhysicalName, &kByPhysicalName}};
    for (const auto& [mode, expected] : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        Comparison c(*changed, p.model, mode);
        EXPECT_EQ(Rows(c.changes), *expected);
        EXPECT_TRUE(c.changes.SameProject);
        EXPECT_EQ(c.changes.CompareMode, mode);
        EXPECT_TRUE(c.prompt.shown.empty());
    }
}

TEST_F(CompareFixture, KeyColumnsAreTheModelsOwnTexts) {
    Comparison c(*changed, p.model, TProjZmeny::kByGuid);
    const auto& customer = static_cast<const TProjZmenaEntita&>(*c.changes.Entities.GetItem(0));
    const auto& nameIndex = static_cast<const TProjZmenaIndex&>(*customer.Indexes.GetItem(0));
    EXPECT_EQ(nameIndex.NewColumns, "Phone,Name");
    EXPECT_EQ(nameIndex.OldColumns, "Name,Phone");
    const auto& dropped = static_cast<const TProjZmenaIndex&>(*customer.Indexes.GetItem(1));
    EXPECT_EQ(dropped.NewColumns, "");
    EXPECT_EQ(dropped.OldColumns, p.model.GetIndexColumns(dropped.OldObject()->ID));
    const auto& email = static_cast<const TProjZmenaAlterKey&>(*customer.AlterKeys.GetItem(0));
    EXPECT_EQ(email.NewColumns, changed->GetAlterKeyColumns(email.NewObject()->ID));
    EXPECT_EQ(email.NewColumns, "Email");

    // An alternate key whose column list changed; one whose items are gone compares as empty.
    TAlterKey& key = *changed->AlterKeys.FindByName("ak_invoice");
    changed->AlterKeyItems.Clear();
    Comparison again(*changed, *changed, TProjZmeny::kByGuid);
    const auto& invoice = static_cast<const TProjZmenaEntita&>(*again.changes.Entities.GetItem(3));
    const auto& emptyKey = static_cast<const TProjZmenaAlterKey&>(*invoice.AlterKeys.GetItem(0));
    EXPECT_EQ(emptyKey.NewObject(), &key);
    EXPECT_EQ(emptyKey.NewColumns, "");
    EXPECT_FALSE(emptyKey.IsChanged());
}

// A first column without a name keeps the comma after it in the comparison's texts, where the
// model's own lists drop it: dropping that column from a key is a change.
TEST(Comparison, AFirstUnnamedColumnKeepsItsComma) {
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    TAtribut& unnamed = p.build.Attribute(entity, "");
    TAtribut& named = p.build.Attribute(entity, "B");
    p.build.Index(entity, "ix", {&unnamed, &named});
    p.build.AlterKey(entity, "ak", {&unnamed, &named});
    ASSERT_EQ(unnamed.COLNAME, "");
    const std::unique_ptr<TProjekt> copy = Reloaded(p.model);
    copy->IndexItems.DeleteAndFree(0);
    copy->AlterKeyItems.DeleteAndFree(0);

    Comparison c(*copy, p.model, TProjZmeny::kByGuid);
    const auto& pair = static_cast<const TProjZmenaEntita&>(*c.changes.Entities.GetItem(0));
    const auto& index = static_cast<const TProjZmenaIndex&>(*pair.Indexes.GetItem(0));
    EXPECT_EQ(index.OldColumns, ",B");
    EXPECT_EQ(p.model.GetIndexColumns(index.OldObject()->ID), "B");
    EXPECT_EQ(index.NewColumns, "B");
    EXPECT_TRUE(index.IsChanged());
    const auto& key = static_cast<const TProjZmenaAlterKey&>(*pair.AlterKeys.GetItem(0));
    EXPECT_EQ(key.OldColumns, ",B");
    EXPECT_EQ(key.NewColumns, "B");
    EXPECT_TRUE(key.IsChanged());
}

TEST_F(CompareFixture, IsChangedFollowsTheModelsAfterTheComparison) {
    Comparison c(*changed, p.model, TProjZmeny::kByGuid);
    const TProjZmenaPredek& calc = *c.changes.Procedures.GetItem(0);
    EXPECT_FALSE(calc.IsChanged());
    changed->Triggers.FindByName("calc")->ENABLED = false;
    EXPECT_EQ(calc.GetChangeType(), 3);

    // An object freed since counts as missing.
    const TProjZmenaPredek& view = *c.changes.Views.GetItem(0);
    changed->Triggers.DeleteById(view.NewObject()->ID);
    EXPECT_EQ(view.NewObject(), nullptr);
    EXPECT_EQ(view.GetChangeType(), 2);
    EXPECT_EQ(view.GetName(), "v_customers");
}

// A comparison made again by the same object sees every change of either model since the last one, be it
// an edit (which marks the model modified), a script's setter (which marks nothing) or a list's own change.
TEST_F(CompareFixture, ComparingAgainSeesWhatChangedMeanwhile) {
    const auto move = [](TProjekt& m, const char* column, const char* table) {
        m.Attributes.FindByName(column)->ENTITYID = m.Entities.FindByName(table)->ID;
    };
    const struct {
        const char* what;
        std::function<void(TProjekt& newModel, TProjekt& oldModel)> change;
    } cases[] = {
        {"an edit moves a new column to another table",
         [&](TProjekt& m, TProjekt&) {
             move(m, "Phone", "Vendor");
             m.SetModified(true);
         }},
        {"a script moves it back",
         [&](TProjekt& m, TProjekt&) {
             move(m, "Phone", "Customer");
             m.NoteChanged();
         }},
        {"an edit moves an old column to another table",
         [&](TProjekt&, TProjekt& m) {
             move(m, "Fax", "Supplier");
             m.SetModified(true);
         }},
        {"an old column taken out of its list",
         [](TProjekt&, TProjekt& m) { m.Attributes.DeleteById(m.Attributes.FindByName("Age")->ID); }},
    };
    Comparison kept(*changed, p.model, TProjZmeny::kByName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Rows_ before = Rows(kept.changes);
        c.change(*changed, p.model);
        kept.changes.CompareProjects();
        const Rows_ again = Rows(kept.changes);
        EXPECT_EQ(again, Rows(Comparison(*changed, p.model, TProjZmeny::kByName).changes));
        EXPECT_NE(again, before);
    }
}

// A model freed and another read from the same file into the same place, every list counted alike, is
// another model: its links are made before it is compared.
TEST_F(CompareFixture, AnotherModelWhereAFreedOneStoodIsComparedWithItsOwnLinks) {
    ByteWriter writer;
    WriteToStream(p.model, writer);
    const std::vector<uint8_t> bytes = writer.TakeBytes();
    std::optional<TProjekt> old;
    old.emplace(p.model.Global());
    LoadFromMemory(*old, bytes);
    Comparison kept(*changed, *old, TProjZmeny::kByGuid);
    const Rows_ first = Rows(kept.changes);
    ASSERT_EQ(first, kByGuid);

    kept.changes.Clear();
    old.reset();
    old.emplace(p.model.Global());
    LoadFromMemory(*old, bytes);
    kept.changes.OldModel = &*old;
    kept.changes.CompareProjects();
    EXPECT_EQ(Rows(kept.changes), first);
}

// A code text is its lines joined by CR LF: a model read from a database keeps a literal's CR LF
// inside one line where the designed model has two lines, and the two are the same text; a lone
// LF in the literal is another text. Blanks between the parts and the letter case of words do not
// count; inside a literal or a comment they do.
TEST_F(CompareFixture, CodeTextsCompareAsTheTextTheirLinesMake) {
    struct Case {
        StringList before;
        StringList after;
        bool changed;
    };
    const Case cases[] = {
        {{"SELECT 'a", "b' AS x"}, {"SELECT 'a\r\nb' AS x"}, false},
        {{"SELECT 'a\r\nb' AS x", "FROM t"}, {"SELECT 'a", "b' AS x", "FROM t"}, false},
        {{"SELECT 'a", "b' AS x"}, {"SELECT 'a\nb' AS x"}, true},
        {{"SELECT 'a", "b' AS x"}, {"SELECT 'a", "b' AS y"}, true},
        // A header laid out anew, its names and words in other letter case, says the same.
        {{"create procedure calc(IN a INT) DETERMINISTIC", "BEGIN", "  SELECT 'a  b'; -- note", "END"},
         {"CREATE PROCEDURE CALC(IN a INT)", "    DETERMINISTIC", "BEGIN SELECT 'a  b'; -- note", "END"},
         false},
        {{"CREATE PROCEDURE calc() BEGIN SELECT 'a  b'; END"},
         {"CREATE PROCEDURE calc() BEGIN SELECT 'a b'; END"},
         true},
        {{"CREATE PROCEDURE calc() BEGIN SELECT 1; -- note", "END"},
         {"CREATE PROCEDURE calc() BEGIN SELECT 1; -- Note", "END"},
         true},
        {{"CREATE PROCEDURE calc() BEGIN SELECT 1; END"}, {"CREATE PROCEDURE calc() BEGIN SELECT 1 + 1; END"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(JoinLines(c.after));
        p.model.Triggers.FindByName("calc")->SOURCE = c.before;
        changed->Triggers.FindByName("calc")->SOURCE = c.after;
        Comparison comparison(*changed, p.model, TProjZmeny::kByGuid);
        EXPECT_EQ(comparison.changes.Procedures.GetItem(0)->IsChanged(), c.changed);
    }
}

// Paired by IDs, a code object renamed makes its object under the new name where its text names it
// through the placeholder, and so is changed; where the text names the object itself, the name is a
// label the database never sees.
TEST_F(CompareFixture, ARenamedCodeObjectChangesWhereItsTextMakesAnotherName) {
    struct Case {
        const char* text;
        bool changed;
    };
    const Case cases[] = {
        {"CREATE PROCEDURE %PROCEDURENAME% AS SELECT 1", true},
        {"CREATE PROCEDURE calc AS SELECT 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TTrigger& before = *p.model.Triggers.FindByName("calc");
        TTrigger& after = *changed->Triggers.FindByName("calc");
        before.SOURCE = after.SOURCE = {c.text};
        after.NAME = "calc_renamed";
        Comparison comparison(*changed, p.model, TProjZmeny::kByGuid);
        EXPECT_EQ(comparison.changes.Procedures.GetItem(0)->IsChanged(), c.changed);
        after.NAME = "calc";
    }
}

// A comment is text for people: read back through a client that drops the CR of each CR LF (or
// keeps a lone CR), its lines are the same and nothing changed. Another line, word or letter is
// another comment.
TEST(Comparison, CommentsCompareByTheirLinesWhateverEndsThem) {
    struct Case {
        const char* designed;
        const char* read;
        bool changed;
    };
    const Case cases[] = {
        {"Menge, nie negativ\r\nit's Stück", "Menge, nie negativ\nit's Stück", false},
        {"Menge, nie negativ\r\nit's Stück\r\n", "Menge, nie negativ\rit's Stück", false},
        {"a\r\n\r\nb", "a\n\nb", false},
        {"Menge, nie negativ\r\nit's Stück", "Menge, nie negativ\n\nit's Stück", true},
        {"Menge, nie negativ\r\nit's Stück", "Menge, nie negativ it's Stück", true},
        {"Menge, nie negativ\r\nit's Stück", "Menge, nie negativ\nit's stück", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read);
        TestProject p;
        AddTextObjectTypes(p.definition);
        BuildOldModel(p);
        const auto describe = [](TProjekt& model, const char* text) {
            model.DictTypes.FindByName("Money")->DESCRIPTION = text;
            TEntita& customer = *model.Entities.FindByName("Customer");
            customer.DESCRIPTION = SplitCrLfLines(text);
            for (TAtribut* column : model.Attributes.Items()) {
                if (column->ENTITYID == customer.ID && column->NAME == "Id") {
                    column->DESCRIPTION = text;
                }
            }
            model.Indexes.FindByName("ix_name")->DESCRIPTION = text;
        };
        describe(p.model, c.designed);
        std::unique_ptr<TProjekt> read = Reloaded(p.model);
        describe(*read, c.read);
        Comparison comparison(*read, p.model, TProjZmeny::kByPhysicalName);
        const char* kind = c.changed ? "] 3" : "] 0";
        const Rows_ rows = Rows(comparison.changes);
        for (const std::string& row :
             {std::string("DictTypes [Money") + kind, std::string("Entities [Customer") + kind,
              std::string("  Attributes [Id") + kind, std::string("  Indexes [ix_name") + kind}) {
            EXPECT_TRUE(std::find(rows.begin(), rows.end(), row) != rows.end()) << row;
        }
    }
}

// Paired by IDs, a table's kept columns in another order among themselves change it; a column
// dropped or added among them moves none of the others.
TEST(Comparison, KeptColumnsInAnotherOrderChangeTheirTable) {
    struct Case {
        const char* name;
        std::function<void(TProjekt&)> edit;
        bool moved;
    };
    auto swap = [](TProjekt& m, const char* a, const char* b) {
        m.Attributes.Exchange(m.Attributes.IndexOf(&Named(m.Attributes, a)),
                              m.Attributes.IndexOf(&Named(m.Attributes, b)));
    };
    const Case cases[] = {
        {"nothing", [](TProjekt&) {}, false},
        {"two swapped", [&](TProjekt& m) { swap(m, "b", "c"); }, true},
        {"first and last swapped", [&](TProjekt& m) { swap(m, "a", "d"); }, true},
        {"one dropped", [](TProjekt& m) { DeleteAttribute(m, Named(m.Attributes, "b")); }, false},
        {"one added first",
         [&](TProjekt& m) {
             ModelBuilder b(m);
             TAtribut& e = b.Attribute(Named(m.Entities, "T"), "e", kIntegerType);
             m.Attributes.Exchange(m.Attributes.IndexOf(&e), m.Attributes.IndexOf(&Named(m.Attributes, "a")));
             swap(m, "a", "b");
             swap(m, "b", "c");
             swap(m, "c", "d");
         },
         false},
    };
    for (const Case& c : cases) {
        TestProject p;
        TEntita& t = p.build.Entity("T");
        for (const char* column : {"a", "b", "c", "d"}) {
            p.build.Attribute(t, column, kIntegerType);
        }
        const std::unique_ptr<TProjekt> next = Reloaded(p.model);
        c.edit(*next);
        next->RefreshLinks();
        // A model read from a database holds its columns in its reader's order: paired so, the
        // order is no change.
        for (uint8_t mode : {TProjZmeny::kByGuid, TProjZmeny::kByPhysicalName}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(mode));
            Comparison comparison(*next, p.model, mode);
            const auto& table = static_cast<const TProjZmenaEntita&>(*comparison.changes.Entities.GetItem(0));
            EXPECT_EQ(table.KeptColumnsMoved(), c.moved && mode == TProjZmeny::kByGuid);
            if (c.moved) {
                EXPECT_EQ(table.GetChangeType(), mode == TProjZmeny::kByGuid ? 3 : 0);
            }
        }
    }
}

// A key's order is its columns' order in the table: the key's columns in another order change the
// table however the tables pair (a model read from a database lists its key's columns first, in key
// order); other columns in another order do so only paired by IDs.
TEST(Comparison, KeyColumnsInAnotherOrderChangeTheirTable) {
    struct Case {
        const char* name;
        std::function<void(TProjekt&)> edit;
        bool reordered;
    };
    auto swap = [](TProjekt& m, const char* a, const char* b) {
        m.Attributes.Exchange(m.Attributes.IndexOf(&Named(m.Attributes, a)),
                              m.Attributes.IndexOf(&Named(m.Attributes, b)));
    };
    const Case cases[] = {
        {"nothing", [](TProjekt&) {}, false},
        {"key turned round", [&](TProjekt& m) { swap(m, "a", "b"); }, true},
        {"other columns swapped", [&](TProjekt& m) { swap(m, "c", "d"); }, false},
        {"a column left out of the key", [](TProjekt& m) { Named(m.Attributes, "b").PK = false; }, true},
    };
    for (const Case& c : cases) {
        TestProject p;
        TEntita& t = p.build.Entity("T");
        for (const char* column : {"a", "b", "c", "d"}) {
            p.build.Attribute(t, column, kIntegerType).PK = column[0] < 'c';
        }
        const std::unique_ptr<TProjekt> next = Reloaded(p.model);
        c.edit(*next);
        next->RefreshLinks();
        for (uint8_t mode : {TProjZmeny::kByGuid, TProjZmeny::kByName, TProjZmeny::kByPhysicalName}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(mode));
            Comparison comparison(*next, p.model, mode);
            const auto& table = static_cast<const TProjZmenaEntita&>(*comparison.changes.Entities.GetItem(0));
            EXPECT_EQ(table.KeyColumnsReordered(), c.reordered);
            if (c.reordered) {
                EXPECT_EQ(table.GetChangeType(), 3);
            } else if (mode == TProjZmeny::kByPhysicalName) {
                EXPECT_EQ(table.GetChangeType(), 0);
            }
        }
    }
}

// Every stored kind of object, compared with itself and with a copy read back from its file.
TEST(Comparison, UnchangedModelGivesOnlyUnchangedPairs) {
    TestProject p;
    AddTextObjectTypes(p.definition);
    BuildFullModel(p);
    BuildOldModel(p);
    const std::unique_ptr<TProjekt> copy = Reloaded(p.model);
    for (TProjekt* other : {&p.model, copy.get()}) {
        for (uint8_t mode : {TProjZmeny::kByGuid, TProjZmeny::kByName, TProjZmeny::kByPhysicalName}) {
            SCOPED_TRACE(static_cast<int>(mode));
            Comparison c(*other, p.model, mode);
            const std::vector<std::string> rows = Rows(c.changes);
            for (const std::string& row : rows) {
                EXPECT_EQ(row.back(), '0') << row;
            }
            int attributes = 0;
            int indexes = 0;
            int alterKeys = 0;
            for (const TProjZmenaPredek* item : c.changes.Entities) {
                const auto& entity = static_cast<const TProjZmenaEntita&>(*item);
                for (const TCompareList* list : {&entity.Attributes, &entity.Indexes, &entity.AlterKeys}) {
                    for (const TProjZmenaPredek* part : *list) {
                        EXPECT_NE(part->NewObject(), nullptr);
                        EXPECT_NE(part->OldObject(), nullptr);
                    }
                }
                attributes += entity.Attributes.Count();
                indexes += entity.Indexes.Count();
                alterKeys += entity.AlterKeys.Count();
            }
            EXPECT_EQ(c.changes.Entities.Count(), p.model.Entities.Count());
            EXPECT_EQ(attributes, p.model.Attributes.Count());
            EXPECT_EQ(indexes, p.model.Indexes.Count());
            EXPECT_EQ(alterKeys, p.model.AlterKeys.Count());
            EXPECT_EQ(c.changes.DictTypes.Count(), p.model.DictTypes.Count());
            EXPECT_EQ(c.changes.Triggers.Count() + c.changes.Procedures.Count() + c.changes.Views.Count(),
                      p.model.Triggers.Count());
            EXPECT_GT(c.changes.TextObjects.Count(), 0);
        }
    }
}

TEST(Comparison, ModelsOfDifferentDatabasesAreNotCompared) {
    TestProject p;
    BuildOldModel(p);
    p.global.AddDefinition(200, "Other");
    TProjekt other(p.global);
    other.SetDatabase(200);
    other.ModelGuid = p.model.ModelGuid;
    Comparison c(other, p.model, TProjZmeny::kByGuid);
    ASSERT_EQ(c.prompt.shown.size(), 1u);
    EXPECT_EQ(c.prompt.shown[0].text, "Each project is in different database.\rUnable to compare projects.");
    EXPECT_EQ(c.prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(c.prompt.shown[0].buttons, PromptButtons::Cancel);
    EXPECT_TRUE(Rows(c.changes).empty());
}

TEST_F(CompareFixture, ModelsOfDifferentProjectsPairByPhysicalNames) {
    changed->ModelGuid = p.global.guids.NewGuid();
    Comparison c(*changed, p.model, TProjZmeny::kByGuid);
    EXPECT_FALSE(c.changes.SameProject);
    EXPECT_EQ(c.changes.CompareMode, TProjZmeny::kByPhysicalName);
    EXPECT_EQ(Rows(c.changes), kByPhysicalName);

    // The mode stays until it is set again, also for models of one project.
    c.changes.NewModel = &p.model;
    c.changes.CompareProjects();
    EXPECT_TRUE(c.changes.SameProject);
    EXPECT_EQ(c.changes.CompareMode, TProjZmeny::kByPhysicalName);
}

// Of several old objects with one key, each pairs with one new object at most.
TEST(Comparison, DuplicateKeysPairOnce) {
    struct Case {
        std::vector<const char*> oldNames;
        std::vector<const char*> newNames;
        Rows_ rows;
    };
    const Case cases[] = {
        {{"Dup", "Dup"}, {"Dup"}, {"Entities [Dup] 0", "Entities [Dup] 2"}},
        {{"Twin"}, {"Twin", "Twin"}, {"Entities [Twin] 0", "Entities [Twin] 1"}},
        {{"A", "B", "A"}, {"A", "A", "A"}, {"Entities [A] 0", "Entities [A] 0", "Entities [A] 1", "Entities [B] 2"}},
        {{" x "}, {"X", "x"}, {"Entities [X] 0", "Entities [x] 1"}},
    };
    for (const Case& c : cases) {
        TestProject oldP;
        TProjekt newModel(oldP.global);
        newModel.SetDatabase(kTestDatabaseId);
        ModelBuilder newBuild(newModel);
        for (const char* name : c.oldNames) {
            oldP.build.Entity(name);
        }
        for (const char* name : c.newNames) {
            newBuild.Entity(name);
        }
        Comparison comparison(newModel, oldP.model, TProjZmeny::kByName);
        EXPECT_EQ(Rows(comparison.changes), c.rows);
    }
}

using ObjectPairs = std::vector<std::pair<const TBase*, const TBase*>>;

// Every new object in order with the first old object not taken yet that SameObject pairs it
// with, then the old objects left over.
template <class T>
ObjectPairs RulePairs(const TProjZmeny& changes, const std::vector<T*>& olds, const std::vector<T*>& news) {
    ObjectPairs pairs;
    std::vector<bool> taken(olds.size(), false);
    for (const T* newObject : news) {
        const T* match = nullptr;
        for (size_t i = 0; i < olds.size() && match == nullptr; ++i) {
            if (!taken[i] && changes.SameObject(newObject, olds[i])) {
                taken[i] = true;
                match = olds[i];
            }
        }
        pairs.emplace_back(newObject, match);
    }
    for (size_t i = 0; i < olds.size(); ++i) {
        if (!taken[i]) {
            pairs.emplace_back(nullptr, olds[i]);
        }
    }
    return pairs;
}

ObjectPairs ListPairs(const TCompareList& list) {
    ObjectPairs pairs;
    for (const TProjZmenaPredek* pair : list) {
        pairs.emplace_back(pair->NewObject(), pair->OldObject());
    }
    return pairs;
}

// The entity's parts: the list's objects of its ID, in order; none without an entity.
template <class T>
std::vector<T*> PartsWithEntityId(const TTypedList<T>& list, const TBase* entity) {
    std::vector<T*> parts;
    for (T* part : list.Items()) {
        if (entity != nullptr && part->ENTITYID == entity->ID) {
            parts.push_back(part);
        }
    }
    return parts;
}

// Many objects whose keys repeat and differ in case and blanks, entity IDs far apart, one repeated,
// parts of no entity and key columns of no attribute: pairs, parts and column texts are those of
// the pairwise rule and of the model's own column texts in each mode.
TEST(Comparison, ManyObjectsPairAsThePairwiseRuleSays) {
    TestProject p;
    const char* const names[] = {"Order", " order", "ORDER ", "Item", "item", "Line", "Stock", " Stock "};
    std::vector<int32_t> entityIds;
    for (int e = 0; e < 60; ++e) {
        TEntita& entity = p.build.Entity(names[e % 8] + std::to_string(e % 7));
        entity.TABLENAME = "t" + std::to_string(e % 5);
        entity.ID = e == 9 ? entityIds[4] : 1000 + e * 7919;
        entityIds.push_back(entity.ID);
        std::vector<TAtribut*> columns;
        for (int a = 0; a < 12; ++a) {
            TAtribut& column = p.build.Attribute(entity, names[(e + a) % 8] + std::to_string(a % 4));
            column.COLNAME = "c" + std::to_string(a % 3);
            column.ROLENAME = a % 5 == 0 ? names[a % 8] : "";
            columns.push_back(&column);
        }
        p.build.Index(entity, "ix" + std::to_string(e % 4), {columns[e % 12], columns[(e + 5) % 12]});
        p.build.AlterKey(entity, "ak" + std::to_string(e % 3), {columns[(e + 1) % 12]});
    }
    p.build.Attribute(*p.model.Entities.GetItem(2), "Orphan").ENTITYID = 424242;
    p.model.AlterKeyItems.GetItem(5)->ATTRIBUTEID = 999999;
    p.model.Attributes.GetItem(30)->ID = p.model.Attributes.GetItem(31)->ID;
    p.model.AlterKeyItems.GetItem(2)->ATTRIBUTEID = p.model.Attributes.GetItem(31)->ID;

    const std::unique_ptr<TProjekt> changed = Reloaded(p.model);
    TProjekt& m = *changed;
    ModelBuilder build(m);
    for (int e = 0; e < m.Entities.Count(); e += 4) {
        TEntita& entity = *m.Entities.GetItem(e);
        entity.NAME = names[(e + 3) % 8] + std::to_string(e % 5);
        entity.TABLENAME = "t" + std::to_string(e % 6);
    }
    for (int a = 0; a < m.Attributes.Count(); a += 7) {
        TAtribut& column = *m.Attributes.GetItem(a);
        column.NAME = names[a % 8] + std::to_string(a % 3);
        column.COLNAME = "c" + std::to_string(a % 4);
        column.ROLENAME = a % 2 == 0 ? "" : names[(a + 1) % 8];
    }
    m.Entities.DeleteById(entityIds[11]);
    m.Attributes.DeleteAndFree(40);
    build.Attribute(build.Entity("Order1"), "Item0").COLNAME = "c1";
    m.AlterKeyItems.GetItem(8)->ATTRIBUTEID = m.Attributes.GetItem(100)->ID;

    for (uint8_t mode : {TProjZmeny::kByGuid, TProjZmeny::kByName, TProjZmeny::kByPhysicalName}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Comparison c(m, p.model, mode);
        const auto entities = [](TProjekt& model) {
            std::vector<TEntita*> all;
            for (TEntita* entity : model.Entities.Items()) {
                all.push_back(entity);
            }
            return all;
        };
        ASSERT_EQ(ListPairs(c.changes.Entities), RulePairs(c.changes, entities(p.model), entities(m)));
        for (const TProjZmenaPredek* item : c.changes.Entities) {
            const auto& entity = static_cast<const TProjZmenaEntita&>(*item);
            const TBase* newEntity = entity.NewObject();
            const TBase* oldEntity = entity.OldObject();
            EXPECT_EQ(ListPairs(entity.Attributes),
                      RulePairs(c.changes, PartsWithEntityId(p.model.Attributes, oldEntity),
                                PartsWithEntityId(m.Attributes, newEntity)));
            EXPECT_EQ(ListPairs(entity.Indexes), RulePairs(c.changes, PartsWithEntityId(p.model.Indexes, oldEntity),
                                                           PartsWithEntityId(m.Indexes, newEntity)));
            EXPECT_EQ(ListPairs(entity.AlterKeys), RulePairs(c.changes, PartsWithEntityId(p.model.AlterKeys, oldEntity),
                                                             PartsWithEntityId(m.AlterKeys, newEntity)));
            for (const TProjZmenaPredek* part : entity.Indexes) {
                const auto& index = static_cast<const TProjZmenaIndex&>(*part);
                EXPECT_EQ(index.NewColumns, index.NewObject() ? m.GetIndexColumns(index.NewObject()->ID) : "");
                EXPECT_EQ(index.OldColumns, index.OldObject() ? p.model.GetIndexColumns(index.OldObject()->ID) : "");
            }
            for (const TProjZmenaPredek* part : entity.AlterKeys) {
                const auto& key = static_cast<const TProjZmenaAlterKey&>(*part);
                EXPECT_EQ(key.NewColumns, key.NewObject() ? m.GetAlterKeyColumns(key.NewObject()->ID) : "");
                EXPECT_EQ(key.OldColumns, key.OldObject() ? p.model.GetAlterKeyColumns(key.OldObject()->ID) : "");
            }
        }
    }
}

TEST(Comparison, AttributeWithoutAnyTypeComparesItsLengthWithoutAMessage) {
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    TAtribut& bare = p.build.Attribute(entity, "Bare");
    bare.DATATYPEID = 0;
    bare.LENGTH = 4;
    TAtribut& missing = p.build.Attribute(entity, "MissingDict");
    missing.DATATYPEID = 0;
    missing.DICTTYPEID = 77;  // names no dictionary type: an empty check and default
    const std::unique_ptr<TProjekt> copy = Reloaded(p.model);
    copy->Attributes.FindByName("Bare")->LENGTH = 8;

    Comparison c(*copy, p.model, TProjZmeny::kByName);
    EXPECT_EQ(Rows(c.changes), (Rows_{"Entities [E] 3", "  Attributes [Bare] 3", "  Attributes [MissingDict] 0"}));
    EXPECT_TRUE(c.prompt.shown.empty());
    EXPECT_TRUE(p.global.prompt.shown.empty());
}

// What a script writes of a column's user type (an ENUM's values), of how the database fills it
// (user variable Generated), of its description and its table's (their comments), of an expression
// index, of an index's comment and method and of a domain's comment and check name changes the
// object; blanks around a text do not.
TEST(Comparison, UserTypesAndIndexExpressionsCount) {
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    p.build.Attribute(entity, "Size").USERDATATYPE = "'S','M'";
    TIndex& prefix = p.build.Index(entity, "ix_size", {});
    prefix.STAND = false;
    prefix.EXPRESSION = "`Size`(1)";
    prefix.FILTER = "Size <> 'M'";
    p.build.DictType("Level", p.model.GetDefaultTypeId()).USERDATATYPE = "'low','high'";
    struct Case {
        const char* what;
        std::function<void(TProjekt&)> change;
        Rows_ changed;  // the rows of changed items
    };
    const Rows_ size{"Entities [E] 3", "  Attributes [Size] 3"};
    const Rows_ index{"Entities [E] 3", "  Indexes [ix_size] 3"};
    const Case cases[] = {
        {"a value added", [](TProjekt& m) { m.Attributes.FindByName("Size")->USERDATATYPE = "'S','M','L'"; }, size},
        {"blanks around it", [](TProjekt& m) { m.Attributes.FindByName("Size")->USERDATATYPE = " 'S','M' "; }, {}},
        {"a description", [](TProjekt& m) { m.Attributes.FindByName("Size")->DESCRIPTION = "Shirt size"; }, size},
        {"a table's description",
         [](TProjekt& m) {
             m.Entities.FindByName("E")->DESCRIPTION = {" Shirts", ""};
         },
         {"Entities [E] 3"}},
        {"made an identity",
         [](TProjekt& m) {
             m.Attributes.FindByName("Size")->UserVariables().SetString("Generated", "BY DEFAULT AS IDENTITY");
         },
         size},
        {"another variable",
         [](TProjekt& m) { m.Attributes.FindByName("Size")->UserVariables().SetString("OriginalName", "size"); },
         {}},
        {"a prefix length", [](TProjekt& m) { m.Indexes.FindByName("ix_size")->EXPRESSION = "`Size`(2)"; }, index},
        {"a filter", [](TProjekt& m) { m.Indexes.FindByName("ix_size")->FILTER = "Size <> 'S'"; }, index},
        {"columns again", [](TProjekt& m) { m.Indexes.FindByName("ix_size")->STAND = true; }, index},
        {"an index's description", [](TProjekt& m) { m.Indexes.FindByName("ix_size")->DESCRIPTION = "by size"; },
         index},
        {"an index's method",
         [](TProjekt& m) { m.Indexes.FindByName("ix_size")->UserVariables().SetString("Method", "hash"); }, index},
        {"a domain's description",
         [](TProjekt& m) { m.DictTypes.FindByName("Level")->DESCRIPTION = "How urgent"; },
         {"DictTypes [Level] 3"}},
        {"a domain's check name",
         [](TProjekt& m) { m.DictTypes.FindByName("Level")->UserVariables().SetString("CheckName", "level_known"); },
         {"DictTypes [Level] 3"}},
        {"a domain's values",
         [](TProjekt& m) { m.DictTypes.FindByName("Level")->USERDATATYPE = "'low'"; },
         {"DictTypes [Level] 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<TProjekt> copy = Reloaded(p.model);
        c.change(*copy);
        Comparison comparison(*copy, p.model, TProjZmeny::kByGuid);
        Rows_ changed;
        for (const std::string& row : Rows(comparison.changes)) {
            if (row.back() != '0') {
                changed.push_back(row);
            }
        }
        EXPECT_EQ(changed, c.changed);
    }
}

// A domain column's own check that its user marks as its own, in a later version of a designed
// model, is a check the script writes from then on: a change in every mode. Between models of two
// projects (a model read before the mark existed against a fresh read) the unmarked check is what
// the mark holds.
TEST(Comparison, AColumnCheckMarkedAsItsOwnChangesTheVersionButNotTheModelReadBefore) {
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    TDict_item& positive = p.build.DictType("Positive", p.model.GetDefaultTypeId());
    positive.CHECK = "%value% > 0";
    TAtribut& quantity = p.build.Attribute(entity, "Qty");
    quantity.DICTTYPEID = positive.ID;
    quantity.CHECK = "Qty < 100";
    const std::unique_ptr<TProjekt> marked = Reloaded(p.model);
    marked->Attributes.FindByName("Qty")->OVERRIDECHECK = true;
    const std::unique_ptr<TProjekt> markedApart = Reloaded(*marked);
    markedApart->ModelGuid = *GuidFromString("{0F6B1C2D-3E4F-4A5B-8C7D-9E0F1A2B3C4D}");
    const Rows_ changed{"Entities [E] 3", "  Attributes [Qty] 3"};
    struct Case {
        TProjekt* markedModel;
        uint8_t mode;
        Rows_ changed;
    };
    for (const Case& c :
         {Case{marked.get(), TProjZmeny::kByGuid, changed}, Case{marked.get(), TProjZmeny::kByName, changed},
          Case{marked.get(), TProjZmeny::kByPhysicalName, changed},
          Case{markedApart.get(), TProjZmeny::kByPhysicalName, {}}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        for (const bool markedIsNew : {true, false}) {
            Comparison comparison(markedIsNew ? *c.markedModel : p.model, markedIsNew ? p.model : *c.markedModel,
                                  c.mode);
            Rows_ rows;
            for (const std::string& row : Rows(comparison.changes)) {
                if (row.back() != '0') {
                    rows.push_back(row);
                }
            }
            EXPECT_EQ(rows, c.changed) << markedIsNew;
        }
    }
}

TEST(Comparison, SameObjectByMode) {
    TestProject p;
    TEntita& a = p.build.Entity(" Order ");
    TEntita& b = p.build.Entity("ORDER");
    b.GUID = a.GUID;
    b.TABLENAME = "orders";
    FakeUiPrompt prompt;
    TProjZmeny changes(prompt);
    const std::pair<uint8_t, bool> expected[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const auto& [mode, same] : expected) {
        changes.CompareMode = mode;
        EXPECT_EQ(changes.SameObject(&a, &b), same) << static_cast<int>(mode);
        EXPECT_FALSE(changes.SameObject(&a, nullptr));
    }
}

}  // namespace
}  // namespace zentaro::testing
