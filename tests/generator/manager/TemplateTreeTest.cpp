#include <gtest/gtest.h>

#include "generator/manager/TemplateLocales.h"
#include "generator/manager/TemplateManagerFixture.h"
#include "generator/manager/TemplateRules.h"
#include "model/objects/TPackage.h"

namespace zentaro::testing {
namespace {

class TemplateTreeTest : public TemplateManagerFixture {};

TEST_F(TemplateTreeTest, EveryLevelSitsInItsCategoryGroupAndEntityTemplatesUnderTheirEntity) {
    TemplateTree& tree = Manager().Tree();
    ASSERT_EQ(tree.Roots().size(), 10u);
    EXPECT_EQ(tree.Roots()[0]->text, "Default");
    EXPECT_EQ(tree.Roots()[9]->text, "Model comparison RTF reports");
    EXPECT_EQ(Texts(*tree.Roots()[3]),
              (std::vector<std::string>{"System templates", "User-defined system templates", "Database templates",
                                        "User-defined database templates", "Model templates", "Entity templates"}));

    struct Case {
        const char* name;
        int level;
        int category;
    };
    for (const Case& c : {Case{"sysTemplate", 0, 0}, Case{"userSysTemplate", 1, 1}, Case{"createdatabase", 2, 2},
                          Case{"userDbTemplate", 3, 2}, Case{"modelTemplate", 4, 3}}) {
        EXPECT_EQ(NodeOf(c.name).parent, tree.Group(c.level, c.category)) << c.name;
    }
    TemplateNode& entityTemplate = NodeOf("entityTemplate");
    EXPECT_EQ(entityTemplate.parent, tree.EntityNode(5, customer->ID));
    EXPECT_EQ(entityTemplate.parent->text, "Customer");
    EXPECT_EQ(entityTemplate.parent->parent, tree.Group(TTemplate::kEntity, 5));
    // Every category's entity group lists the entity, with templates only in the template's own.
    EXPECT_EQ(Texts(*tree.Group(TTemplate::kEntity, 0)), std::vector<std::string>{"Customer"});
    EXPECT_TRUE(tree.EntityNode(0, customer->ID)->children.empty());
    for (int category = 0; category < 10; ++category) {
        for (const auto& child : tree.Group(TTemplate::kModel, category)->children) {
            EXPECT_NE(child->templ->LEVEL, TTemplate::kEntity);
        }
    }
}

TEST_F(TemplateTreeTest, ATemplateOfAnUnknownCategoryIsShownUnderOtherCategories) {
    AddTo(TTemplate::kUserSystem, "stray", 12);
    TemplateNode& stray = NodeOf("stray");
    ASSERT_EQ(Manager().Tree().Roots().size(), 11u);
    EXPECT_EQ(Manager().Tree().Roots().back()->text, "Other categories");
    EXPECT_EQ(stray.parent, Manager().Tree().Group(TTemplate::kUserSystem, TemplateTree::kOtherCategories));
    Select(&stray);
    EXPECT_TRUE(Manager().Editable());
    EXPECT_TRUE(Manager().MenuForSelection().deleteEnabled);
    EXPECT_EQ(Manager().FieldsOf(*stray.templ).category, -1);
}

TEST_F(TemplateTreeTest, DisplayNamesAddTheLanguageOfScriptsOnly) {
    TTemplate templ(nullptr);
    templ.NAME = "report";
    struct Case {
        int32_t language;
        const char* code;
        const char* shown;
    };
    for (const Case& c : {Case{0, "deu", "report"}, Case{1, "---", "report"},
                          Case{1, "deu", "report ( German (Germany) )"}, Case{2, "xyz", "report ( xyz )"}}) {
        templ.LANGUAGE = c.language;
        templ.LANGUAGEWIN = c.code;
        EXPECT_EQ(TemplateDisplayName(templ), c.shown) << c.code;
    }
    EXPECT_EQ(TemplateLocales().front().name, "Language independent");
    EXPECT_EQ(LocaleChoices("xyz").back().text, "xyz");
    EXPECT_EQ(LocaleChoices("enu").size(), TemplateLocales().size());
}

TEST_F(TemplateTreeTest, ThePackageFieldNamesThePackageOrSaysError) {
    TPackage& package = *p.global.definitions.CustomTypeSets.Packages.AddNew();
    package.NAME = "Reports pack";
    TTemplate& templ = *NodeOf("userSysTemplate").templ;
    EXPECT_EQ(Manager().FieldsOf(templ).package, "");
    templ.PACKAGEGUID = package.GUID;
    EXPECT_EQ(Manager().FieldsOf(templ).package, "Reports pack");
    templ.PACKAGEGUID = p.global.guids.NewGuid();
    EXPECT_EQ(Manager().FieldsOf(templ).package, "error");
}

TEST(TemplateRulesTest, BuiltInLevelsAreEditableOnlyInExpertMode) {
    for (int level = 0; level <= 5; ++level) {
        const bool builtIn = level == 0 || level == 2;
        EXPECT_EQ(IsEditableLevel(level, false), !builtIn) << level;
        EXPECT_TRUE(IsEditableLevel(level, true)) << level;
        EXPECT_EQ(GroupOffersAdd(level, false), !builtIn && level != 5) << level;
        EXPECT_EQ(GroupOffersAdd(level, true), level != 5) << level;
    }
}

TEST(TemplateRulesTest, CopyTargetsFollowTheLevelAndExpertMode) {
    // Per target level 0..3: visible, enabled without expert mode, then with it.
    struct Case {
        int level;
        const char* plain;
        const char* expert;
    };
    // Two letters per target: v/- visible, e/- enabled.
    for (const Case& c :
         {Case{0, "--ve--ve", "veveveve"}, Case{1, "--v---ve", "veveveve"}, Case{2, "--v---ve", "veveveve"},
          Case{3, "--v---v-", "veveveve"}, Case{4, "--v---v-", "--v---v-"}, Case{5, "--v---v-", "--v---v-"}}) {
        for (bool expert : {false, true}) {
            std::string shown;
            for (const CopyTarget& target : CopyTargetsFor(c.level, expert)) {
                shown += target.visible ? "v" : "-";
                shown += target.enabled ? "e" : "-";
            }
            EXPECT_EQ(shown, expert ? c.expert : c.plain) << "level " << c.level;
        }
    }
}

TEST_F(TemplateTreeTest, CopyListNamesEveryTemplateByItsLevel) {
    std::vector<std::string> texts;
    for (const CopyListEntry& entry : Manager().CopyList(false)) {
        texts.push_back(entry.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"system.sysTemplate", "system.user.userSysTemplate",
                                               "database.createdatabase", "database.user.userDbTemplate",
                                               "model.modelTemplate", "entita.entityTemplate"}));
    EXPECT_EQ(Manager().CopyList(true).front().text, "database.createdatabase");
}

}  // namespace
}  // namespace zentaro::testing
