/*
 * Runs the commands of PackagePage on a package whose members are spread over the built-in, user
 * and model lists. Templates are changed in their lists at once, while editors of the model's own
 * database are changed in copies that Editors().Apply() writes back, so several tests compare the
 * lists before and after Apply. Questions are answered from a prepared list of answers, and a beep
 * counter shows when a command was refused because of a pending edit.
 */
#include <gtest/gtest.h>

#include "generator/manager/PackagePage.h"
#include "generator/manager/TemplateManagerFixture.h"
#include "generator/manager/TemplatePackages.h"
#include "project/definitions/DefinitionStore.h"

namespace zentaro::testing {
namespace {

// One package whose templates and editors lie in every list, beside a second database.
class PackagesTest : public TemplateManagerFixture {
protected:
    // Each member is named after the list it lies in, so a list of names tells which lists a
    // command has reached.
    PackagesTest() {
        // Must come first: the functions below dereference what FindById(200) returns.
        p.global.AddDefinition(200, "Other SQL");
        package = p.global.definitions.CustomTypeSets.Packages.AddNew();
        package->NAME = "Reports";
        package->ENABLED = true;
        for (auto& [list, name] : TemplateListsByName()) {
            TTemplate& t = *list->AddNew();
            t.NAME = name;
            t.PACKAGEGUID = package->GUID;
        }
        for (auto& [list, name] : EditorListsByName()) {
            TUserEdit& e = *list->AddNew();
            e.NAME = name;
            e.PACKAGEGUID = package->GUID;
        }
    }

    // The lists of the model's own database and of database 200 stand side by side, because a
    // command may treat them differently. The order here is also the order of names in Members.
    std::vector<std::pair<TTemplateList*, std::string>> TemplateListsByName() {
        return {{&p.global.definitions.TypeSets.SystemTemplates, "builtInSystem"},
                {&p.global.definitions.CustomTypeSets.SystemTemplates, "userSystem"},
                {&p.definition.Templates, "builtInDatabase"},
                {&p.global.Customisation(kTestDatabaseId).Templates, "userDatabase"},
                {&p.global.definitions.TypeSets.FindById(200)->Templates, "otherBuiltIn"},
                {&p.global.Customisation(200).Templates, "otherUser"},
                {&p.model.ModelTemplates, "model"}};
    }
    // Only the first three lists are edited through copies; the two of database 200 are changed
    // directly, as the tests below show.
    std::vector<std::pair<TList_UserEdit*, std::string>> EditorListsByName() {
        return {{&p.model.UserEditors, "modelEditor"},
                {&p.global.Customisation(kTestDatabaseId).UserEdits, "userEditor"},
                {&p.definition.UserEdits, "builtInEditor"},
                {&p.global.Customisation(200).UserEdits, "otherUserEditor"},
                {&p.global.definitions.TypeSets.FindById(200)->UserEdits, "otherBuiltInEditor"}};
    }
    // The names of the package's templates and editors that are enabled / still there.
    std::vector<std::string> Members(bool onlyEnabled) {
        // Templates come first and editors second, each in the order of the functions above, and
        // the expected vectors must follow that order. A name is missing when its item was deleted
        // or, with onlyEnabled, switched off.
        std::vector<std::string> names;
        for (auto& [list, name] : TemplateListsByName()) {
            if (const TTemplate* t = list->FindByName(name); t != nullptr && (!onlyEnabled || t->ENABLED)) {
                names.push_back(name);
            }
        }
        for (auto& [list, name] : EditorListsByName()) {
            if (const TUserEdit* e = list->FindByName(name); e != nullptr && (!onlyEnabled || e->ENABLED)) {
                names.push_back(name);
            }
        }
        return names;
    }

    // The page calls back into this fixture to count beeps, so it must not outlive the test.
    PackagePage Page() {
        return PackagePage(Manager(), [this] { ++beeps; });
    }

    // Points at the entry in the list of user packages; do not read it after a successful Remove,
    // which takes the entry out.
    TPackage* package = nullptr;
};

TEST_F(PackagesTest, DisablingChangesTheProgramsListsAndTheCopiesButNotTheModelsTemplates) {
    PackagePage page = Page();
    p.global.prompt.answers = {PromptAnswer::No};
    // Answering No leaves both the package and the changed flag as they were.
    EXPECT_FALSE(page.SetEnabled(*package, false, p.global.prompt));
    EXPECT_TRUE(package->ENABLED);
    EXPECT_FALSE(Manager().UserDefinitionsChanged());
    EXPECT_EQ(p.global.prompt.shown.back().text, "Are you sure you want to disable package Reports ?");

    p.global.prompt.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(page.SetEnabled(*package, false, p.global.prompt));
    EXPECT_FALSE(package->ENABLED);
    EXPECT_TRUE(Manager().UserDefinitionsChanged());
    // Left on: the model's template, the other database's built-in template and, until the copies
    // are applied, the model's and the built-in definition's editors.
    EXPECT_EQ(Members(true), (std::vector<std::string>{"otherBuiltIn", "model", "modelEditor", "builtInEditor",
                                                       "otherBuiltInEditor"}));
    // Now modelEditor and builtInEditor go off as well. The editors of the user's own lists were
    // already off before this call.
    Manager().Editors().Apply();
    EXPECT_EQ(Members(true), (std::vector<std::string>{"otherBuiltIn", "model", "otherBuiltInEditor"}));
}

TEST_F(PackagesTest, RemovingDeletesTheTemplatesAtOnceAndTheEditorsOfTheModelsDatabaseOnApply) {
    PackagePage page = Page();
    TTemplate* modelMember = p.model.ModelTemplates.FindByName("model");
    // Makes sure the member has a node beforehand, so that the removal starts from a tree that
    // really shows it.
    ASSERT_NE(Manager().Tree().NodeOf(modelMember), nullptr);
    p.global.prompt.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(page.Remove(*package, p.global.prompt));
    EXPECT_EQ(p.global.prompt.shown.back().text, "Are you sure you want to remove package Reports ? ");
    EXPECT_EQ(p.global.definitions.CustomTypeSets.Packages.Count(), 0);
    // Removing goes further than disabling: the model's template and the built-in ones of database
    // 200 are gone too. Three editors remain until Apply.
    EXPECT_EQ(Members(false), (std::vector<std::string>{"modelEditor", "userEditor", "builtInEditor"}));
    // A template outside the package keeps its node.
    EXPECT_EQ(Manager().Tree().NodeOf(p.model.ModelTemplates.FindByName("modelTemplate"))->text, "modelTemplate");
    // The copies have already lost the package's editors while the real lists still hold them.
    EXPECT_EQ(Manager().Editors().Rows().size(), 0u);

    Manager().Editors().Apply();
    EXPECT_TRUE(Members(false).empty());
    // Another editor of the same ID must survive a second Apply.
    TUserEdit& later = *p.model.UserEditors.AddNew();
    later.ID = 1;
    // Apply has to forget its removals once they are done. If ID 1 were still on record, this run
    // would delete the new editor and the count would be 0.
    Manager().Editors().Apply();
    EXPECT_EQ(p.model.UserEditors.Count(), 1);
}

TEST_F(PackagesTest, RemovingAllAsksOnceAndNoKeepsEverything) {
    TPackage& second = *p.global.definitions.CustomTypeSets.Packages.AddNew();
    second.NAME = "Second";
    PackagePage page = Page();
    p.global.prompt.answers = {PromptAnswer::No};
    EXPECT_FALSE(page.RemoveAll(false, p.global.prompt));
    EXPECT_EQ(page.UserPackages().Count(), 2);
    p.global.prompt.answers = {PromptAnswer::Yes};
    ASSERT_TRUE(page.RemoveAll(false, p.global.prompt));
    EXPECT_EQ(p.global.prompt.shown.back().text, "Are you sure you want to delete all user packages ?");
    EXPECT_EQ(page.UserPackages().Count(), 0);
    // One question for the No and one for the Yes; asking per package would have given more, as
    // there are two packages.
    EXPECT_EQ(p.global.prompt.shown.size(), 2u);
}

TEST_F(PackagesTest, DetachingFreesItemsOfUnknownPackagesAndRebuildsTheTree) {
    // No package in the lists has this GUID, so items carrying it count as foreign.
    const Guid foreign{7, 0, 0, {}};
    TTemplate& userSystem = *p.global.definitions.CustomTypeSets.SystemTemplates.FindByName("userSystem");
    TTemplate& modelMember = *p.model.ModelTemplates.FindByName("model");
    userSystem.PACKAGEGUID = foreign;
    modelMember.PACKAGEGUID = foreign;
    p.global.Customisation(kTestDatabaseId).UserEdits.FindByName("userEditor")->PACKAGEGUID = foreign;
    PackagePage page = Page();
    // A selection is needed for the check further down: it is lost when the tree is built again.
    Select(Manager().Tree().NodeOf(&userSystem));
    ASSERT_TRUE(page.DetachForeign());
    // Detaching clears the GUID and keeps the template, so the references taken above can still be
    // used.
    EXPECT_TRUE(userSystem.PACKAGEGUID.IsNull());
    EXPECT_TRUE(modelMember.PACKAGEGUID.IsNull());
    // Members of a known package keep their link.
    EXPECT_EQ(p.definition.Templates.FindByName("builtInDatabase")->PACKAGEGUID, package->GUID);
    EXPECT_EQ(Manager().Selected(), nullptr);  // the tree was built again
    EXPECT_TRUE(Manager().UserDefinitionsChanged());
    // The editor's GUID is cleared in the copy first and reaches the real list only here.
    Manager().Editors().Apply();
    EXPECT_TRUE(p.global.Customisation(kTestDatabaseId).UserEdits.FindByName("userEditor")->PACKAGEGUID.IsNull());
}

TEST_F(PackagesTest, APendingEditRefusesEveryPackageCommandWithABeep) {
    PackagePage page = Page();
    Select(&NodeOf("userSysTemplate"));
    // Marks an edit as pending without storing anything.
    Manager().FieldChanged();
    ASSERT_TRUE(Manager().Modified());
    EXPECT_FALSE(page.SetEnabled(*package, false, p.global.prompt));
    EXPECT_FALSE(page.Remove(*package, p.global.prompt));
    EXPECT_FALSE(page.RemoveAll(true, p.global.prompt));
    EXPECT_FALSE(page.DetachForeign());
    // One beep for each of the four commands. No question was shown, so the pending edit is tested
    // before the user is asked.
    EXPECT_EQ(beeps, 4);
    EXPECT_TRUE(p.global.prompt.shown.empty());
    EXPECT_TRUE(package->ENABLED);
}

}  // namespace
}  // namespace zentaro::testing
