#include <gtest/gtest.h>

#include <string>

#include "project/modelfile/ModelFile.h"
#include "project/verify/CheckedModel.h"
#include "project/verify/VerifyModel.h"
#include "support/SourceFolder.h"

// The model check as a whole: its result, what it leaves in the model and the testers' diagnostics.
namespace zentaro::testing {
namespace {

void AllOptionsOn(TVerify& v) {
    v.ErdChecks = v.DfdChecks = v.DfdAgainstErd = true;
    v.DuplicateEntities = v.DuplicateRelations = v.ShowWarnings = v.ShowHints = true;
    v.CheckPkConstraint = v.CheckDuplFKConstraints = true;
}

TEST(VerifyModel, EmptyModelPassesEveryRule) {
    CheckedModel m;
    AllOptionsOn(m.verify);
    m.model.VARIABLES.SetBoolean("lDRISupp", true);
    m.model.VARIABLES.SetBoolean("lIndexNameUnique", true);
    m.model.MessageLines = {"last conversion"};

    EXPECT_TRUE(VerifyModel(m.model, m.verify));
    EXPECT_TRUE(m.verify.Lines.empty());
    EXPECT_TRUE(m.model.MessageLines.empty());
    EXPECT_FALSE(m.model.IsModified());
}

TEST(VerifyModel, ResultCountsErrorsOnlyAndEarlierOnesToo) {
    CheckedModel m;
    m.build.Entity("Empty");  // an error and a warning
    EXPECT_FALSE(VerifyModel(m.model, m.verify));

    CheckedModel warningsOnly;
    warningsOnly.build.DictType("Order", kStringType);
    EXPECT_TRUE(VerifyModel(warningsOnly.model, warningsOnly.verify));
    EXPECT_EQ(warningsOnly.verify.WarningCount, 1);

    CheckedModel earlier;
    earlier.verify.AddError("from a script");
    EXPECT_FALSE(VerifyModel(earlier.model, earlier.verify));
    EXPECT_EQ(earlier.verify.Lines, (StringList{"Errors - from a script"}));
}

TEST(VerifyModel, LinesReachTheWatcherAsTheyAreWritten) {
    CheckedModel m;
    m.build.Entity("Empty");
    StringList seen;
    m.verify.OnWriteln = [&](TVerify& sender, const std::string& line) {
        EXPECT_EQ(&sender, &m.verify);
        seen.push_back(line + " / " + std::to_string(sender.Lines.size()));
    };
    m.verify.VerifyBasic();
    EXPECT_EQ(seen, (StringList{"Warnings - No primary key in entity \"Empty\" / 1",
                                "Errors - Entity \"Empty\" is empty / 2"}));
}

// A small model without faults: every reference resolves, each list once.
void BuildConsistentModel(CheckedModel& m) {
    TEntita& customer = m.Table("Customer");
    TEntita& order = m.Table("Order2");
    TRelace& places = m.build.Relation(customer, order);
    m.build.ForeignKey(order, m.KeyOf(customer), places);
    m.build.Index(customer, "ix_customer", {&m.KeyOf(customer)});
    m.build.AlterKey(order, "ak_order", {&m.KeyOf(order)});
    m.model.EnsureMainSubmodel();
    m.build.Place(*m.model.Submodels.FindById(0), customer);
}

TEST(VerifyModel, BetaDiagnosticsOfAConsistentModel) {
    CheckedModel m;
    m.verify.ErdChecks = false;
    m.global.beta = true;
    BuildConsistentModel(m);

    EXPECT_TRUE(VerifyModel(m.model, m.verify));
    EXPECT_EQ(m.verify.Lines, (StringList{
                                  "Tady se objevi pripadne chyby zpusobene chybnou funkci verzi 0.98 a 0.981",
                                  "Konci vypis problemu z verzi 0.98 a 0.981",
                                  std::string(50, '='),
                                  "Entities 2 ",
                                  "Relationships 1 ",
                                  "Attributes 3 ",
                                  "Indexes 1 ",
                                  "Index it. 1 ",
                                  "Submodels 1 ",
                                  "Submod it. 1 ",
                                  "Stamps 0 ",
                                  "Text blocks 0 ",
                                  "Project.AlterKeys     1",
                                  "Project.AlterKeyItems 1",
                                  "Project.Listvars      0",
                                  "Project.Set.ListVars 0",
                                  "Project.Set.ListUserEditd 0",
                                  "Project.DataFlows 0",
                                  "Project.Processes 0",
                                  "Project.Terminators 0",
                                  "Projekt.DataStores 0",
                                  "Projekt.Permissions 0",
                                  "Projekt.UserRoleUser 0",
                              }));
    EXPECT_EQ(m.verify.ErrorCount + m.verify.WarningCount, 0);
}

TEST(VerifyModel, BetaDiagnosticsNameListsHoldingAnIdTwiceAndDanglingReferences) {
    CheckedModel m;
    m.verify.ErdChecks = false;
    m.global.beta = true;
    BuildConsistentModel(m);
    m.model.Entities.GetItem(1)->ID = m.model.Entities.GetItem(0)->ID;
    m.model.UserRoles.AddNew();
    m.model.UserRoles.AddNew()->ID = 1;

    EXPECT_TRUE(VerifyModel(m.model, m.verify));
    const StringList& lines = m.verify.Lines;
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Duplicitni ID v Entitach");
    EXPECT_EQ(lines[2], "Duplicated ListUserRole");
    EXPECT_EQ(lines[3], "Konci vypis problemu z verzi 0.98 a 0.981");
    // The order's attributes and its alternate key now name no entity.
    EXPECT_EQ(lines[4], "Internal error 1");
}

TEST(VerifyModel, ExpertsSeeTheVersionThatSavedTheModel) {
    CheckedModel m;
    m.verify.ErdChecks = false;
    m.global.expertsOnly = true;
    m.model.FILEVERSION = "2.15.3";

    EXPECT_TRUE(VerifyModel(m.model, m.verify));
    EXPECT_EQ(m.verify.Lines,
              (StringList{"Last saved in version 2.15.3", std::to_string(m.model.GetFileVersionNumber())}));
    EXPECT_NE(m.verify.Lines[1], "0");
}

TEST(VerifyModel, NoDiagnosticsWithoutTheirSettings) {
    CheckedModel m;
    m.verify.ErdChecks = false;
    BuildConsistentModel(m);
    m.model.Attributes.GetItem(0)->ENTITYID = 999;
    EXPECT_TRUE(VerifyModel(m.model, m.verify));
    EXPECT_TRUE(m.verify.Lines.empty());
}

// The key words the check reports are the database's reserved words in any letter case, not the
// words it keeps for type names: the shipped sample (on PostgreSQL, whose list holds both) has
// columns "Name" and gets no key-word warning, while columns and tables named by reserved words do.
TEST(VerifyModel, ReportsReservedWordsAsKeyWordsButNoWordsKeptForTypes) {
    FakeGlobal global;
    global.LoadShippedDefinitions();
    TProjekt model(global);
    ASSERT_TRUE(LoadFromFile(model, SourceFolder() / "data/samples/sample.dm2"));
    ASSERT_EQ(model.DATABASEID, 500);
    TVerify verify;
    verify.Model = &model;
    verify.ErdChecks = true;
    verify.ShowWarnings = true;
    VerifyModel(model, verify);
    for (const std::string& line : verify.Lines) {
        EXPECT_EQ(line.find("key word"), std::string::npos) << line;
    }

    const struct {
        const char* name;
        bool keyword;
    } cases[] = {{"order", true}, {"User", true},      {"GROUP", true},   {" select ", true},
                 {"Name", false}, {"date", false},     {"Values", false}, {"money", false},
                 {"text", false}, {"Position", false}, {"Orders", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(model.IsKeyword(c.name), c.keyword) << c.name;
    }
    ModelBuilder build(model);
    TEntita& user = build.Entity("user");
    build.Key(user, "group").NOTNULL = true;
    build.Attribute(user, "order");
    build.Attribute(user, "name");
    TVerify again;
    again.Model = &model;
    again.ErdChecks = true;
    again.ShowWarnings = true;
    VerifyModel(model, again);
    StringList keyWords;
    for (const std::string& line : again.Lines) {
        if (line.find("key word") != std::string::npos) {
            keyWords.push_back(line);
        }
    }
    EXPECT_EQ(keyWords, (StringList{"Warnings - Table name \"user\" is a key word",
                                    "Warnings - Column name \"group\" in entity \"user\" is a key word.",
                                    "Warnings - Column name \"order\" in entity \"user\" is a key word."}));
}

}  // namespace
}  // namespace zentaro::testing
