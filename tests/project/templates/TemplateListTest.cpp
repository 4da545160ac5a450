#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/xml/XmlParser.h"
#include "project/templates/TTemplateList.h"

namespace zentaro::testing {
namespace {

struct Spec {
    std::string name;
    bool enabled = true;
    uint8_t level = TTemplate::kModel;
    int32_t language = TTemplate::kJScript;
    std::string languageWin = "enu";
    uint8_t category = 0;
    int32_t parent = 0;
};

TTemplate* Add(TTemplateList& list, const Spec& spec) {
    TTemplate* t = list.AddNew();
    t->NAME = spec.name;
    t->ENABLED = spec.enabled;
    t->LEVEL = spec.level;
    t->LANGUAGE = spec.language;
    t->LANGUAGEWIN = spec.languageWin;
    t->CATEGORY = spec.category;
    t->IDPARENT = spec.parent;
    return t;
}

std::vector<std::string> TemplateNames(const TTemplateList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i) {
        names.push_back(list.GetItem(i)->NAME + "#" + std::to_string(list.GetItem(i)->ID));
    }
    return names;
}

void ReadTemplates(TTemplateList& list, const std::string& text) {
    TXmlParser parser;
    parser.SetText(text);
    parser.Parse();
    list.ReadXml(*parser.Root().ChildByName("TEMPLATES"));
}

TEST(TemplateList, AddNewNamesTheTemplateAfterItsId) {
    TTemplateList list(nullptr);
    for (int i = 0; i < 4; ++i) {
        list.AddNew();
    }
    TTemplate* fifth = list.AddNew();
    EXPECT_EQ(fifth->ID, 5);
    EXPECT_EQ(fifth->NAME, "Template5");
    // NewItem alone neither names nor adds.
    EXPECT_EQ(list.NewTypedItem()->NAME, "");
    EXPECT_EQ(list.Count(), 5);
}

TEST(TemplateList, ReadingAppendsWithTheStoredIdsAndNewIdsFollowTheHighest) {
    TTemplateList list(nullptr);
    Add(list, {"kept"});
    ReadTemplates(list,
                  "<TEMPLATES><TEMPLATE><NAME>a</NAME><ID>40</ID></TEMPLATE>"
                  "<TEMPLATE><ID>7</ID></TEMPLATE><OTHER/></TEMPLATES>");
    // A template stored without a name keeps the one the list gave it.
    EXPECT_EQ(TemplateNames(list), (std::vector<std::string>{"kept#1", "a#40", "Template3#7"}));
    EXPECT_EQ(list.AddNew()->ID, 41);
}

TEST(TemplateList, WritesEveryTemplateInsideTemplatesAndReadsItBack) {
    TTemplateList list(nullptr);
    Add(list, {"Create table", true, TTemplate::kDatabase, TTemplate::kNoLanguage, "---", 3});
    Add(list, {"Report", false, TTemplate::kEntity, TTemplate::kVBScript, "csy", 7, 12});
    StringList lines;
    list.WriteXml(lines);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "<TEMPLATES>");
    EXPECT_EQ(lines.back(), "</TEMPLATES>");

    TTemplateList copy(nullptr);
    ReadTemplates(copy, JoinLines(lines));
    StringList again;
    copy.WriteXml(again);
    EXPECT_EQ(again, lines);
}

// One list, several lookups: every condition of FindTemplate turned off in turn.
TEST(TemplateList, FindTemplateTakesTheFirstTemplatePassingEveryCondition) {
    TTemplateList list(nullptr);
    Add(list, {"Verification", false});                                            // 1 disabled
    Add(list, {"Verification", true, TTemplate::kModel, TTemplate::kNoLanguage});  // 2 no script
    Add(list, {"Verification", true, TTemplate::kEntity, 1, "enu", 7, 12});        // 3 entity 12
    Add(list, {"Verification", true, TTemplate::kModel, 1, "enu", 3});             // 4 category 3
    Add(list, {"Verification", true, TTemplate::kModel, 1, "csy", 7});             // 5 Czech
    Add(list, {"Verification", true, TTemplate::kModel, 1, "enu", 7});             // 6
    Add(list, {"Verification", true, TTemplate::kModel, 1, "enu", 7});             // 7 same as 6
    Add(list, {"Verification", true, TTemplate::kModel, 1, "enu", 20});            // 8 category > 15

    struct Case {
        const char* what;
        std::string name;
        std::string language;
        int32_t parent;
        TemplateCategories categories;
        int32_t expectedId;  // 0: none
    };
    const Case cases[] = {
        {"the entity template of entity 12", "Verification", "enu", 12, CategorySet({7}), 3},
        {"entity 7 skips entity 12's template", "Verification", "enu", 7, CategorySet({7}), 6},
        {"category 3 wanted", "Verification", "enu", 7, CategorySet({3}), 4},
        {"any category", "Verification", "enu", 7, {}, 4},
        {"blanks and capitals", "  VERIFICATION ", " ENU", 7, CategorySet({7}), 6},
        {"language code", "Verification", "csy", 7, CategorySet({7}), 5},
        {"a category beyond 15 is in no set", "Verification", "enu", 7, CategorySet({5}), 0},
        {"no such name", "Verify", "enu", 7, {}, 0},
        {"no such language", "Verification", "deu", 7, {}, 0},
    };
    for (const Case& c : cases) {
        const TTemplate* found = list.FindTemplate(c.name, c.language, c.parent, c.categories);
        EXPECT_EQ(found != nullptr ? found->ID : 0, c.expectedId) << c.what;
    }
}

TEST(TemplateList, FindByLevelAndFindEnabledByNameAlsoFindGeneratorTemplates) {
    TTemplateList list(nullptr);
    Add(list, {"createtable", false, TTemplate::kDatabase, TTemplate::kNoLanguage, "---"});     // 1
    Add(list, {"createtable", true, TTemplate::kUserDatabase, TTemplate::kNoLanguage, "---"});  // 2
    Add(list, {"createtable", true, TTemplate::kDatabase, TTemplate::kNoLanguage, "---"});      // 3

    EXPECT_EQ(list.FindEnabledByName(" CreateTable ")->ID, 2);
    EXPECT_EQ(list.FindByLevel("createtable", TTemplate::kDatabase, "---")->ID, 3);
    EXPECT_EQ(list.FindByLevel("createtable", TTemplate::kUserDatabase, "---")->ID, 2);
    EXPECT_EQ(list.FindByLevel("createtable", TTemplate::kDatabase, "enu"), nullptr);
    EXPECT_EQ(list.FindByLevel("createtable", TTemplate::kModel, "---"), nullptr);
    EXPECT_EQ(list.FindTemplate("createtable", "---", 0, {}), nullptr);
    EXPECT_EQ(list.FindEnabledByName("droptable"), nullptr);
}

TEST(TemplateList, CountsByCategoryAndSelection) {
    TTemplateList list(nullptr);
    Add(list, {"a", true, TTemplate::kModel, 1, "enu", 7});
    Add(list, {"b", false, TTemplate::kModel, 1, "enu", 7})->Selected = true;
    Add(list, {"c", true, TTemplate::kModel, 1, "enu", 2})->Selected = true;
    EXPECT_EQ(list.CountInCategory(7), 2);
    EXPECT_EQ(list.CountInCategory(2), 1);
    EXPECT_EQ(list.CountInCategory(0), 0);
    EXPECT_EQ(list.CountSelected(), 2);
}

}  // namespace
}  // namespace zentaro::testing
