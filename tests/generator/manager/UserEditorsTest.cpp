#include <gtest/gtest.h>

#include "generator/manager/UserEditorCopies.h"
#include "generator/manager/UserEditorForm.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

class UserEditorsTest : public ::testing::Test {
protected:
    static TUserEdit& Add(TList_UserEdit& list, const std::string& name, uint8_t level, int32_t order) {
        TUserEdit& e = *list.AddNew();
        e.NAME = name;
        e.CAPTION = name + " text";
        e.LEVEL = level;
        e.Ordinal = order;
        return e;
    }
    TUserEdit& Row(UserEditorCopies& copies, const std::string& name) {
        for (TUserEdit* row : copies.Rows()) {
            if (row->NAME == name) {
                return *row;
            }
        }
        ADD_FAILURE() << "no row " << name;
        return *copies.Rows().front();
    }

    TestProject p;
    TList_UserEdit& custom = p.global.Customisation(kTestDatabaseId).UserEdits;
};

TEST_F(UserEditorsTest, RowsSortByOwnerLevelAndOrderAndShowTheirTexts) {
    Add(p.definition.UserEdits, "builtIn", 0, 1);
    Add(custom, "userLate", 2, 5);
    Add(custom, "userEarly", 2, 1);
    Add(custom, "userModelLevel", 0, 9);
    Add(p.model.UserEditors, "model", 8, 0).TYPE = TUserEdit::kEnumeration;
    const UserEditorCopies copies(p.model);
    std::vector<std::string> names;
    for (const TUserEdit* row : copies.Rows()) {
        names.push_back(row->NAME);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"model", "userModelLevel", "userEarly", "userLate", "builtIn"}));
    EXPECT_EQ(UserEditorCopies::RowTexts(*copies.Rows()[0], 1),
              (std::vector<std::string>{"1", "model", "model text", "0", "To-Do item", "Enumeration", "Model"}));
    EXPECT_EQ(UserEditorCopies::RowTexts(*copies.Rows()[4], 5)[6], "Syst.templ.");
    EXPECT_EQ(UserEditorCopies::RowTexts(*copies.Rows()[2], 3)[4], "Entity");
    EXPECT_TRUE(UserEditorCopies(*std::make_unique<TProjekt>(p.global)).Rows().empty());
}

TEST_F(UserEditorsTest, BuiltInEditorsCannotBeEditedOrDeleted) {
    Add(p.definition.UserEdits, "builtIn", 0, 1);
    Add(p.model.UserEditors, "model", 0, 1);
    UserEditorCopies copies(p.model);
    TUserEdit& builtIn = Row(copies, "builtIn");
    EXPECT_EQ(UserEditorCopies::RefuseEdit(builtIn), std::string(kCannotEditSystemEditor));
    EXPECT_EQ(UserEditorCopies::RefuseEdit(Row(copies, "model")), std::nullopt);
    EXPECT_FALSE(copies.Delete(builtIn, p.global.prompt));
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(p.global.prompt.shown[0].text, kCannotDeleteSystemEditor);
    EXPECT_EQ(copies.Rows().size(), 2u);
}

TEST_F(UserEditorsTest, DeleteReachesTheListOnlyOnApplyAndOnlyOnce) {
    Add(p.model.UserEditors, "model", 0, 1);
    UserEditorCopies copies(p.model);
    p.global.prompt.answers = {PromptAnswer::No};
    EXPECT_FALSE(copies.Delete(Row(copies, "model"), p.global.prompt));
    EXPECT_EQ(p.global.prompt.shown[0].text, "Are you sure you want to delete editor model ?");
    p.global.prompt.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(copies.Delete(Row(copies, "model"), p.global.prompt));
    EXPECT_TRUE(copies.Rows().empty());
    EXPECT_EQ(p.model.UserEditors.Count(), 1);
    copies.Apply();
    EXPECT_EQ(p.model.UserEditors.Count(), 0);
    TUserEdit& sameId = *p.model.UserEditors.AddNew();
    sameId.ID = 1;
    copies.Apply();
    EXPECT_EQ(p.model.UserEditors.Count(), 1);
}

TEST_F(UserEditorsTest, ANewEditorTakesItsIdFromItsOwnersListAndArrivesOnApply) {
    Add(p.model.UserEditors, "model", 0, 1);
    Add(p.model.UserEditors, "model2", 0, 2);
    UserEditorCopies copies(p.model);
    std::unique_ptr<TUserEdit> made = copies.NewCopy();
    UserEditorFields fields = ShowUserEditor(*made);
    fields.name = "fresh";
    fields.caption = "Fresh";
    fields.owner = TUserEdit::kFromUserDefinition;
    StoreUserEditor(fields, *made);
    TUserEdit& added = copies.Add(std::move(made));
    EXPECT_EQ(added.ID, 1);  // the customisation's first, not the model's third
    std::unique_ptr<TUserEdit> second = copies.NewCopy();
    second->Origin = TUserEdit::kFromUserDefinition;
    EXPECT_EQ(copies.Add(std::move(second)).ID, 2);
    copies.Apply();
    ASSERT_NE(custom.FindByName("fresh"), nullptr);
    EXPECT_EQ(custom.FindByName("fresh")->ID, 1);
    EXPECT_EQ(p.model.UserEditors.Count(), 2);
    copies.Apply();
    EXPECT_EQ(custom.Count(), 2);
}

TEST(UserEditorFormTest, TheChecksNameTheirFieldInOrder) {
    struct Case {
        const char* what;
        UserEditorFields fields;
        std::optional<UserEditorControl> focus;
        const char* message;
    };
    UserEditorFields good;
    good.name = "Owner";
    good.caption = "Owner of the table";
    good.order = "3";
    good.width = "0";
    const auto with = [&good](auto change) {
        UserEditorFields f = good;
        change(f);
        return f;
    };
    const Case cases[] = {
        {"text", good, std::nullopt, ""},
        {"logical 1 with blanks", with([](auto& f) { f.type = 1, f.defaultValue = " 1 "; }), std::nullopt, ""},
        {"logical yes", with([](auto& f) { f.type = 1, f.defaultValue = "yes"; }), UserEditorControl::Default,
         "If you are defining an editor of a logical variable,\r\nthe \"Default\" must contain values 0,1 or empty."},
        {"blank name", with([](auto& f) { f.name = "  "; }), UserEditorControl::Name, "Variable name is missing."},
        {"blank description", with([](auto& f) { f.caption = ""; }), UserEditorControl::Caption,
         "Description is missing."},
        {"enumeration without items", with([](auto& f) { f.type = 2; }), UserEditorControl::Items, "Items missing"},
        {"order x", with([](auto& f) { f.order = "x", f.name = ""; }), UserEditorControl::Order,
         "\"Order\" must be a whole number."},
        {"width 1.5", with([](auto& f) { f.width = "1.5"; }), UserEditorControl::Width,
         "\"Width\" must be a whole number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<UserEditorProblem> problem = CheckUserEditor(c.fields);
        ASSERT_EQ(problem.has_value(), c.focus.has_value());
        if (problem) {
            EXPECT_EQ(problem->focus, *c.focus);
            EXPECT_EQ(problem->message, c.message);
        }
    }
    TUserEdit stored(nullptr);
    StoreUserEditor(with([](auto& f) { f.type = 1, f.defaultValue = " 1 ", f.order = " 7"; }), stored);
    EXPECT_EQ(stored.DEFAULT, " 1 ");
    EXPECT_EQ(stored.Ordinal, 7);
    EXPECT_FALSE(UserEditorItemsEnabled(0));
    EXPECT_TRUE(UserEditorItemsEnabled(2));
}

}  // namespace
}  // namespace zentaro::testing
