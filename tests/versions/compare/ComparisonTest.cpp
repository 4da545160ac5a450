#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ComparisonFixture.h"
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

const Rows_ kByGuid = {
    "DictTypes [Money] 0",     "DictTypes [Code] 3",        "DictTypes [Flag] 0",           "Entities [Customer] 3",
    "  Attributes [Id] 0",     "  Attributes [FullName] 3", "  Attributes [Phone] 3",       "  Attributes [Age] 0",
    "  Attributes [Region] 3", "  Attributes [Active] 0",   "  Attributes [ boss ] 0",      "  Attributes [Email] 1",
    "  Attributes [Fax] 2",    "  Indexes [ix_name] 3",     "  Indexes [ix_phone] 2",       "  AlterKeys [ak_email] 1",
    "Entities [Vendor] 3",     "  Attributes [Id] 0",       "Entities [PRODUCT] 3",         "Entities [Invoice] 1",
    "  Attributes [No] 1",     "  Indexes [ix_invoice] 1",  "  AlterKeys [ak_invoice] 1",   "Entities [Legacy] 2",
    "  Attributes [Id] 2",     "  Indexes [ix_legacy] 2",   "  AlterKeys [ak_legacy] 2",    "Triggers [tr_client] 0",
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

const Rows_ kByPhysicalName = {
    "DictTypes [Money] 0",      "DictTypes [Code] 3",           "DictTypes [Flag] 0",
    "Entities [Customer] 3",    "  Attributes [Id] 0",          "  Attributes [FullName] 3",
    "  Attributes [Phone] 3",   "  Attributes [Age] 0",         "  Attributes [Region] 3",
    "  Attributes [Active] 0",  "  Attributes [ boss ] 0",      "  Attributes [Email] 1",
    "  Attributes [Fax] 2",     "  Indexes [ix_name] 3",        "  Indexes [ix_phone] 2",
    "  AlterKeys [ak_email] 1", "Entities [Vendor] 3",          "  Attributes [Id] 0",
    "Entities [PRODUCT] 3",     "Entities [Invoice] 1",         "  Attributes [No] 1",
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

// What a script writes of a column's user type (an ENUM's values) and of an expression index
// changes the object; its description does not.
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
        {"a description", [](TProjekt& m) { m.Attributes.FindByName("Size")->DESCRIPTION = "Shirt size"; }, {}},
        {"a prefix length", [](TProjekt& m) { m.Indexes.FindByName("ix_size")->EXPRESSION = "`Size`(2)"; }, index},
        {"a filter", [](TProjekt& m) { m.Indexes.FindByName("ix_size")->FILTER = "Size <> 'S'"; }, index},
        {"columns again", [](TProjekt& m) { m.Indexes.FindByName("ix_size")->STAND = true; }, index},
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
