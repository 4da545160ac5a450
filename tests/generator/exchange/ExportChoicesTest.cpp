#include "generator/exchange/ExportChoices.h"

#include <gtest/gtest.h>

#include "ExportFixture.h"
#include "support/FakeModel.h"

namespace zentaro::testing {
namespace {

class ExportChoicesTest : public ExportFixture {
protected:
    // The texts of the node's children.
    static std::vector<std::string> Texts(const ExportNode& node) {
        std::vector<std::string> texts;
        for (const auto& child : node.children) {
            texts.push_back(child->text);
        }
        return texts;
    }
    static const ExportNode& Child(const ExportNode& node, const std::string& text) {
        for (const auto& child : node.children) {
            if (child->text == text) {
                return *child;
            }
        }
        ADD_FAILURE() << "no " << text << " under " << node.text;
        return node;
    }

    SequentialGuidGenerator guids;
};

TEST_F(ExportChoicesTest, TheTreeOffersTheUsersTemplatesTheModelsLevelFourAndEveryEditorList) {
    struct Case {
        bool expert;
        std::vector<std::string> roots;
        std::vector<std::string> defaultGroups;
    };
    const Case cases[] = {
        {false,
         {"Templates", "Model editors", "Database editors"},
         {"User-defined system templates", "User-defined database templates", "Model templates"}},
        {true,
         {"Templates", "Model editors", "Database system editors", "Database editors"},
         {"System templates", "Database templates", "User-defined system templates", "User-defined database templates",
          "Model templates"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expert);
        const ExportChoices choices(p.global.definitions, p.model, c.expert, nullptr, guids);
        std::vector<std::string> roots;
        for (const auto& root : choices.Tree()) {
            roots.push_back(root->text);
        }
        EXPECT_EQ(roots, c.roots);
        const ExportNode& templates = *choices.Tree()[0];
        ASSERT_EQ(templates.children.size(), 10u);
        const ExportNode& byDefault = *templates.children[0];
        EXPECT_EQ(byDefault.text, "Default");
        EXPECT_EQ(Texts(byDefault), c.defaultGroups);
        EXPECT_EQ(Texts(Child(byDefault, "Model templates")), std::vector<std::string>{"modelReport"});
        EXPECT_EQ(Texts(Child(byDefault, "User-defined database templates")),
                  (std::vector<std::string>{"Test SQL", "Other SQL"}));
        EXPECT_EQ(Texts(*choices.Tree()[1]), std::vector<std::string>{"modelField"});
        EXPECT_EQ(Texts(Child(*choices.Tree().back(), "Test SQL")), std::vector<std::string>{"userField"});
    }
    const ExportChoices expert(p.global.definitions, p.model, true, nullptr, guids);
    const ExportNode& builtIn = Child(*expert.Tree()[0]->children[0], "System templates");
    EXPECT_EQ(builtIn.children[0]->category, "Default");
}

TEST_F(ExportChoicesTest, SelectAllClearAndInvertTickEveryObjectOfTheTree) {
    const ExportChoices choices(p.global.definitions, p.model, false, nullptr, guids);
    TTemplate& notTicked = *p.global.Customisation(kTestDatabaseId).Templates.FindByName("notTicked");
    TTemplate& entity = *p.model.ModelTemplates.FindByName("entityTemplate");
    choices.InvertSelection();
    EXPECT_TRUE(notTicked.Selected);
    EXPECT_FALSE(p.model.UserEditors.GetItem(0)->Selected);
    choices.ClearSelection();
    EXPECT_EQ(p.model.ModelTemplates.CountSelected(), 1);  // the entity template is not in the tree
    choices.SelectAll();
    EXPECT_TRUE(notTicked.Selected);
    EXPECT_EQ(p.global.Customisation(200).UserEdits.CountSelected(), 1);
    EXPECT_TRUE(entity.Selected);
}

TEST_F(ExportChoicesTest, APackageTicksItsMembersFillsThePackagePageAndKeepsItsGuid) {
    TPackage& package = *p.global.definitions.CustomTypeSets.Packages.AddNew();
    package.NAME = "Reports";
    package.VERSION = "2.0";
    package.AUTHOR = "An Author";
    package.COMPANY = "A Firm";
    package.DESCRIPTION = "What it does";
    package.FILENAME = "reports.te2";
    TTemplate& member = *p.global.Customisation(kTestDatabaseId).Templates.FindByName("notTicked");
    member.PACKAGEGUID = package.GUID;
    p.model.UserEditors.GetItem(0)->PACKAGEGUID = package.GUID;

    const ExportChoices choices(p.global.definitions, p.model, false, &package, guids);
    EXPECT_TRUE(member.Selected);
    EXPECT_TRUE(p.model.UserEditors.GetItem(0)->Selected);
    EXPECT_EQ(p.global.Customisation(kTestDatabaseId).Templates.CountSelected(), 1);
    EXPECT_EQ(p.model.ModelTemplates.CountSelected(), 0);
    EXPECT_TRUE(p.definition.Templates.FindByName("createdatabase")->Selected);  // built-in: only for experts
    EXPECT_TRUE(choices.packageMode);
    EXPECT_EQ(choices.packageName, "Reports");
    EXPECT_EQ(choices.notes, "What it does");
    EXPECT_EQ(choices.ProposedFileName(), "reports.te2");
    EXPECT_EQ(choices.Options().package->guid, package.GUID);
    EXPECT_EQ(choices.Options().package->guid, package.GUID);
    EXPECT_EQ(choices.Options().package->author, "An Author");
}

TEST_F(ExportChoicesTest, ExportAsPackageWithoutAPackageNeedsANameAndMakesANewGuidEachTime) {
    ExportChoices choices(p.global.definitions, p.model, false, nullptr, guids);
    EXPECT_EQ(choices.Check(), std::nullopt);
    EXPECT_FALSE(choices.Options().package.has_value());
    EXPECT_EQ(choices.ProposedFileName(), "");
    choices.packageMode = true;
    choices.packageName = "  ";
    EXPECT_EQ(choices.Check(), std::string(kPackageNameEmpty));
    choices.packageName = "Mine";
    EXPECT_EQ(choices.Check(), std::nullopt);
    const Guid first = choices.Options().package->guid;
    EXPECT_NE(choices.Options().package->guid, first);
    EXPECT_EQ(choices.ModelTemplatePlaces().size(), 2u);
    choices.modelTemplatesAs = 3;  // an expert's entry: not offered here
    EXPECT_EQ(choices.Options().modelTemplatesAs, ModelTemplatesPlace::UserSystem);
}

}  // namespace
}  // namespace zentaro::testing
