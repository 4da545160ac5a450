#include <gtest/gtest.h>

#include <string>

#include "project/verify/CheckedModel.h"
#include "project/verify/VerifyModel.h"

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

}  // namespace
}  // namespace zentaro::testing
