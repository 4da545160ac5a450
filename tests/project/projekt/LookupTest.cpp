/*
 * Checks how a project model finds an answer that may lie in several places: in the model, in the
 * customisation of its database, in the built-in definition or in shared system lists. Templates,
 * verification scripts, user editors and boolean variables are each placed at several of these
 * levels with a telling text or value, so the result shows which place answered. The order of the
 * places is not the same for every kind of lookup, and neither is the effect of disabling an
 * entry. The remaining tests check how editors give objects their user variables, and that each
 * capability getter reads its own variable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/definitions/DefinitionStore.h"
#include "project/projekt/TProjekt.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

// The list owns the new template, and the reference stays usable for changing it later. Fields not
// set here keep their defaults, which leave the template enabled, as the lookups below rely on.
TTemplate& AddTemplate(TTemplateList& list, const std::string& name, const std::string& text) {
    TTemplate& t = *list.AddNew();
    t.NAME = name;
    t.VALUE = {text};
    return t;
}

// Turning a failed lookup into "none" lets found and missing templates be compared as plain texts.
std::string TextOf(const TTemplate* t) {
    return t != nullptr ? t->VALUE.front() : "none";
}

// A template "make" at every level, each telling where it lies.
class TemplateLevels : public ::testing::Test {
protected:
    TemplateLevels() {
        customer = &p.build.Entity("Customer");
        entity = &p.build.Template("make", "entity", customer->ID);
        model = &p.build.Template("make", "model");
        custom = &AddTemplate(p.global.Customisation(kTestDatabaseId).Templates, "make", "custom");
        builtIn = &AddTemplate(p.definition.Templates, "make", "built-in");
        userSystem = &AddTemplate(p.global.definitions.CustomTypeSets.SystemTemplates, "make", "user system");
        system = &AddTemplate(p.global.definitions.TypeSets.SystemTemplates, "make", "system");
    }

    // The level goes into the lookup as the question and comes back as the answer. levelOut
    // receives it as the lookup left it; its value before the call is not used.
    std::string Find(int asked, int32_t owner, int* levelOut = nullptr) {
        int level = asked;
        // The templates are called "make", so spaces around the name and the case of its letters
        // must not matter.
        const std::string text = TextOf(p.model.FindTemplate(" MAKE ", owner, level));
        if (levelOut != nullptr) {
            *levelOut = level;
        }
        return text;
    }

    TestProject p;
    TEntita* customer;
    TTemplate* entity;
    TTemplate* model;
    TTemplate* custom;
    TTemplate* builtIn;
    TTemplate* userSystem;
    TTemplate* system;
};

TEST_F(TemplateLevels, AllLevelsAnswerTheHighestEnabledTemplateAndItsLevel) {
    struct Step {
        TTemplate* disable;  // before asking
        std::string text;
        int level;
    };
    // The steps add up: each one disables the template that answered the step before, so the next
    // lower level has to answer. Once all six are disabled nothing is found, and the level keeps
    // the 6 that was asked.
    const std::vector<Step> steps = {
        {nullptr, "entity", 5},      {entity, "model", 4},      {model, "custom", 3}, {custom, "built-in", 2},
        {builtIn, "user system", 1}, {userSystem, "system", 0}, {system, "none", 6},
    };
    for (const Step& step : steps) {
        if (step.disable != nullptr) {
            step.disable->ENABLED = false;
        }
        int level = 0;
        // Level 6 asks for all levels, unlike 0 to 5, which name a single one.
        EXPECT_EQ(Find(6, customer->ID, &level), step.text);
        EXPECT_EQ(level, step.level) << step.text;
    }
}

TEST_F(TemplateLevels, OneLevelLooksOnlyThere) {
    const std::vector<std::pair<int, std::string>> levels = {{5, "entity"},   {4, "model"},       {3, "custom"},
                                                             {2, "built-in"}, {1, "user system"}, {0, "system"}};
    for (const auto& [asked, text] : levels) {
        int level = -1;
        EXPECT_EQ(Find(asked, customer->ID, &level), text);
        EXPECT_EQ(level, asked);
    }
    // Enabled templates remain above and below level 3, so "none" shows that a question for one
    // level does not move on to its neighbours.
    custom->ENABLED = false;
    int level = 3;
    EXPECT_EQ(Find(3, customer->ID, &level), "none");
    EXPECT_EQ(level, 3);
}

TEST_F(TemplateLevels, EntityTemplatesBelongToTheirOwner) {
    // Without an owner the entity's template is passed over: asking all levels falls through to
    // the model, and asking level 5 alone finds nothing.
    EXPECT_EQ(Find(6, 0), "model");
    EXPECT_EQ(Find(5, 0), "none");
    // This ID differs from the owner's, so another entity's template must not answer for it.
    EXPECT_EQ(Find(6, customer->ID + 1), "model");
    model->LEVEL = TTemplate::kEntity;  // an entity template of no entity is no model template
    model->IDPARENT = 0;
    EXPECT_EQ(Find(6, 0), "custom");
}

// A verification script in six lists, each telling where it lies.
class ScriptLookup : public ::testing::Test {
protected:
    ScriptLookup() {
        customer = &p.build.Entity("Customer");
        DefinitionStore& d = p.global.definitions;
        // The entries stand in the expected search order, which the tests walk through by
        // position. It differs from that of FindTemplate: here the user system list comes before
        // the built-in definition. The first two scripts share the model's list, and braces are
        // evaluated from left to right, so the owner's script is added first.
        lists = {{&Script(p.model.ModelTemplates, "owner"), "owner"},
                 {&Script(p.model.ModelTemplates, "model"), "model"},
                 {&Script(p.global.Customisation(kTestDatabaseId).Templates, "custom"), "custom"},
                 {&Script(d.CustomTypeSets.SystemTemplates, "user system"), "user system"},
                 {&Script(p.definition.Templates, "built-in"), "built-in"},
                 {&Script(d.TypeSets.SystemTemplates, "system"), "system"}};
        // Only now does the first script become an entity's; until then it is like the second one
        // in the same list.
        lists[0].first->LEVEL = TTemplate::kEntity;
        lists[0].first->IDPARENT = customer->ID;
    }

    TTemplate& Script(TTemplateList& list, const std::string& text) {
        TTemplate& t = AddTemplate(list, "Verification", text);
        t.LANGUAGE = TTemplate::kJScript;
        t.LANGUAGEWIN = "enu";
        t.CATEGORY = 7;
        return t;
    }

    std::string Find(int32_t owner, const TemplateCategories& categories = CategorySet({7})) {
        // Name and language are asked in another case than they are stored, so both have to match
        // regardless of case. The default categories fit every script as it is first made.
        return TextOf(p.model.FindTemplateByLanguage("verification", "ENU", owner, categories));
    }

    TestProject p;
    TEntita* customer;
    std::vector<std::pair<TTemplate*, std::string>> lists;
};

TEST_F(ScriptLookup, ListsAreSearchedInTheirOrder) {
    // With no owner the first script is skipped, although it lies in the same list as the one
    // found.
    EXPECT_EQ(Find(0), "model");
    for (const auto& [script, text] : lists) {
        EXPECT_EQ(Find(customer->ID), text);
        // Disabled after it has answered, so the next round must reach the following list.
        script->ENABLED = false;
    }
    EXPECT_EQ(Find(customer->ID), "none");
}

TEST_F(ScriptLookup, CategoryAndLanguageSkipAndTheAnyLanguageScriptIsTheLastResort) {
    // With category 7 asked, the owner's and the model's scripts no longer fit and the
    // customisation is the first that does.
    lists[0].first->CATEGORY = 3;
    lists[1].first->CATEGORY = 3;
    EXPECT_EQ(Find(customer->ID), "custom");
    EXPECT_EQ(Find(customer->ID, {}), "owner");  // no category asked: every category counts

    for (const auto& entry : lists) {
        // The question stays "ENU", so a script of another language is no substitute even when
        // nothing else is left.
        entry.first->LANGUAGEWIN = "deu";
    }
    EXPECT_EQ(Find(customer->ID), "none");
    // The later list is marked first, yet the customisation answers: among scripts for any
    // language, the search order decides again.
    lists[5].first->LANGUAGEWIN = "---";
    lists[2].first->LANGUAGEWIN = "---";
    EXPECT_EQ(Find(customer->ID), "custom");
}

TEST(UserEditLookup, ModelThenBuiltInThenCustomisationAsOneList) {
    TestProject p;
    TUserEdit& m1 = p.build.UserEditor("m1", UserEditLevel::Entity);
    // This editor and the next must not count for entities, one because of its level and the other
    // because it is disabled. They lie between m1 and m2, so positions have to count matching
    // editors only.
    p.build.UserEditor("attr", UserEditLevel::Attribute);
    p.build.UserEditor("off", UserEditLevel::Entity).ENABLED = false;
    TUserEdit& m2 = p.build.UserEditor("m2", UserEditLevel::Entity);
    // Filled before the built-in definition, though it comes after it in the result, so the order
    // cannot be that of creation.
    TCustom_Typ_Sady& customisation = p.global.Customisation(kTestDatabaseId);
    TUserEdit& custom = *customisation.UserEdits.AddNew();
    custom.LEVEL = static_cast<uint8_t>(UserEditLevel::Entity);
    TUserEdit& builtIn = *p.definition.UserEdits.AddNew();
    builtIn.LEVEL = static_cast<uint8_t>(UserEditLevel::Entity);

    const uint16_t entity = UserEditMask(UserEditLevel::Entity);
    EXPECT_EQ(p.model.CountUserEdits(entity), 4);
    // The last entry stands for position 4, one past the end, which gives null just as a negative
    // position does.
    const std::vector<TUserEdit*> expected = {&m1, &m2, &builtIn, &custom, nullptr};
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        EXPECT_EQ(p.model.GetUserEdit(i, entity), expected[i]) << i;
    }
    EXPECT_EQ(p.model.GetUserEdit(-1, entity), nullptr);
    // Masks can be joined to ask for several levels. The attribute editor now counts too, making
    // five, and it takes position 1 because it follows m1 in the model's list.
    const uint16_t both = entity | UserEditMask(UserEditLevel::Attribute);
    EXPECT_EQ(p.model.CountUserEdits(both), 5);
    EXPECT_EQ(p.model.GetUserEdit(1, both)->NAME, "attr");

    // The objects enumerate their editors in the same order.
    TEntita& customer = p.build.Entity("Customer");
    EXPECT_EQ(customer.GetCountUserEditors(), 4);
    // Position 2 follows the two matching editors of the model, so it is the built-in one.
    EXPECT_EQ(customer.GetUserEditors(2).AsDispatch().Get(), &builtIn);
}

TEST(UserVariables, EditorsOfTheModelThenTheCustomisationThenTheBuiltInDefinition) {
    TestProject p;
    // Gives an editor for entities the name of the variable it creates and the default value that
    // a new variable starts with.
    auto addEditor = [](TList_UserEdit& list, const std::string& name, uint8_t type, const std::string& value) {
        TUserEdit& e = *list.AddNew();
        e.NAME = name;
        e.LEVEL = static_cast<uint8_t>(UserEditLevel::Entity);
        e.TYPE = type;
        e.DEFAULT = value;
    };
    TList_UserEdit& custom = p.global.Customisation(kTestDatabaseId).UserEdits;
    // Owner is defined in all three places, Region in two and Audited in one. The first place in
    // the order supplies the value, so they become "model", "custom" and "1". The customisation
    // goes before the built-in definition here, the reverse of the order in which editors are
    // enumerated.
    addEditor(p.definition.UserEdits, "Owner", TUserEdit::kText, "built-in");
    addEditor(p.definition.UserEdits, "Region", TUserEdit::kText, "built-in");
    addEditor(p.definition.UserEdits, "Audited", TUserEdit::kLogical, "1");
    addEditor(p.definition.UserEdits, "Odd", 3, "x");  // no kind of field: no variable
    addEditor(custom, "Owner", TUserEdit::kText, "custom");
    addEditor(custom, "Region", TUserEdit::kEnumeration, "custom");
    addEditor(p.model.UserEditors, "Owner", TUserEdit::kText, "model");
    p.model.UserEditors.GetItem(0)->ENABLED = false;  // every editor counts here

    TEntita& plain = p.build.Entity("Plain");
    TEntita& stored = p.build.Entity("Stored");
    // A line holds the name, a space and the value. Variables already stored keep their value, and
    // only the missing one, Region, is added from its editor.
    stored.UserVariables().SetLines({"Owner kept", "Audited 0"});
    p.model.UpdateUserVariables();

    EXPECT_EQ(plain.UserVariables().GetString("Owner"), "model");
    EXPECT_EQ(plain.UserVariables().GetString("Region"), "custom");
    EXPECT_TRUE(plain.UserVariables().GetBoolean("Audited"));
    EXPECT_FALSE(plain.UserVariables().Exists("Odd"));
    EXPECT_EQ(stored.UserVariables().GetString("Owner"), "kept");
    // The editor's default is 1, so false can only be the stored 0.
    EXPECT_FALSE(stored.UserVariables().GetBoolean("Audited"));
    EXPECT_EQ(stored.UserVariables().GetString("Region"), "custom");
}

TEST(UserVariables, EachLevelReachesItsKindOfObject) {
    TestProject p;
    TEntita& entity = p.build.Entity("E");
    TAtribut& attribute = p.build.Key(entity, "A");
    TIndex& index = p.build.Index(entity, "I", {&attribute});
    TRelace& relation = p.build.Relation(entity, entity);
    TDict_item& dictType = p.build.DictType("D", kIntegerType);
    TAlterKey& key = p.build.AlterKey(entity, "K", {&attribute});
    TToDoItem& toDo = p.build.ToDo("T");
    // Stored beforehand to show that the model's own variables, too, are kept and not overwritten
    // by the editor's default.
    p.model.VARIABLES.SetLines({"L0 stored"});
    // Each level number is also part of the variable's name, so a name found on an object tells
    // which level reached it. Levels 0 and 1 both go to the model, 2 to 8 to one kind of object
    // each, and L9 must appear on none of those listed.
    for (int level = 0; level <= 9; ++level) {
        p.build.UserEditor("L" + std::to_string(level), static_cast<UserEditLevel>(level), TUserEdit::kText, "new");
    }
    p.model.UpdateUserVariables();

    const std::vector<std::pair<TListVars*, std::vector<std::string>>> expected = {
        {&p.model.VARIABLES, {"L0", "L1"}}, {&entity.UserVariables(), {"L2"}},   {&attribute.UserVariables(), {"L3"}},
        {&index.UserVariables(), {"L4"}},     {&relation.UserVariables(), {"L5"}}, {&dictType.UserVariables(), {"L6"}},
        {&key.UserVariables(), {"L7"}},       {&toDo.UserVariables(), {"L8"}},
    };
    for (const auto& [variables, names] : expected) {
        // The exact count rules out extra variables from other levels. It has to stop the test on
        // failure, since the loop below would otherwise read positions that may not exist.
        ASSERT_EQ(variables->Count(), static_cast<int>(names.size()));
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(variables->GetItem(static_cast<int>(i))->Name(), names[i]);
        }
    }
    EXPECT_EQ(p.model.VARIABLES.GetString("L0"), "stored");
    EXPECT_EQ(p.model.VARIABLES.GetString("L1"), "new");
}

TEST(BoolVariables, TheModelThenTheCustomisationThenTheBuiltInDefinitionAnswers) {
    struct Case {
        std::string model, custom, builtIn;
        bool expected;
    };
    // The first place that has the variable decides, even when its value is false: a customisation
    // with 0 hides a built-in 1. A variable of another name does not count as an answer, so the
    // last row goes on to the built-in 1. Names match regardless of case, and any integer other
    // than zero, such as -1, is true.
    const std::vector<Case> cases = {
        {"", "", "", false},
        {"", "", "lDRISupp 1", true},
        {"", "lDRISupp 1", "lDRISupp 0", true},
        {"", "lDRISupp 0", "lDRISupp 1", false},
        {"LDRISUPP 0", "lDRISupp 1", "lDRISupp 1", false},
        {"ldrisupp -1", "", "lDRISupp 0", true},
        {"lDRISupp yes", "lDRISupp 1", "", false},  // no integer: false, and the model's word counts
        {"lOther 1", "", "lDRISupp 1", true},
    };
    for (const Case& c : cases) {
        TestProject p;
        // An empty text becomes a list without lines, so that place has no variable at all.
        auto lines = [](const std::string& line) { return line.empty() ? StringList{} : StringList{line}; };
        p.model.VARIABLES.SetLines(lines(c.model));
        p.global.Customisation(kTestDatabaseId).UserVariables().SetLines(lines(c.custom));
        p.definition.UserVariables().SetLines(lines(c.builtIn));
        // The name is asked with spaces around it, which must not prevent a match.
        EXPECT_EQ(p.model.GetBoolVariable(" lDRISupp "), c.expected)
            << c.model << " | " << c.custom << " | " << c.builtIn;
        // The named getter has to follow the same order of places as the lookup by name.
        EXPECT_EQ(p.model.GetDRISupp(), c.expected);
    }
}

TEST(BoolVariables, EveryCapabilityAsksItsOwnVariable) {
    // Pairs each variable name with the getter that should read it. Calling these member pointers
    // on the model works because it derives from CapabilityFlags. A new capability is covered only
    // once it has a row here.
    const std::vector<std::pair<std::string, bool (CapabilityFlags::*)()>> flags = {
        {"lIndexDescendSupp", &CapabilityFlags::GetIndexDescendSupp},
        {"lAtrDefaultSupp", &CapabilityFlags::GetAtrDefaultSupp},
        {"lAtrCheckSupp", &CapabilityFlags::GetAtrCheckSupp},
        {"lAtrNotNullSupp", &CapabilityFlags::GetAtrNotNullSupp},
        {"lAtrUniqueSupp", &CapabilityFlags::GetAtrUniqueSupp},
        {"lConstraintFkSupp", &CapabilityFlags::GetConstraintFkSupp},
        {"lConstraintPkSupp", &CapabilityFlags::GetConstraintPkSupp},
        {"lDomainSupp", &CapabilityFlags::GetDomainSupp},
        {"lDRISupp", &CapabilityFlags::GetDRISupp},
        {"lIndexClusterSupp", &CapabilityFlags::GetIndexClusterSupp},
        {"lIndexExprSupp", &CapabilityFlags::GetIndexExprSupp},
        {"lIndexFilterSupp", &CapabilityFlags::GetIndexFilterSupp},
        {"lIndexItDescendSupp", &CapabilityFlags::GetIndexItDescendSupp},
        {"lIndexNameUnique", &CapabilityFlags::GetIndexNameUnique},
        {"lIndexStandSupp", &CapabilityFlags::GetIndexStandSupp},
        {"lIndexUniqueSupp", &CapabilityFlags::GetIndexUniqueSupp},
        {"lIndexCaseSensitiveSupp", &CapabilityFlags::GetIndexCaseSensitiveSupp},
        {"lPkNotNull", &CapabilityFlags::GetPkNotNull},
        {"lTriggerSupp", &CapabilityFlags::GetTriggerSupp},
        {"lAtrCheckConstraintSupp", &CapabilityFlags::GetAtrCheckConstraintSupp},
        {"lAtrDefaultConstraintSupp", &CapabilityFlags::GetAtrDefaultConstraintSupp},
        {"lAtrUniqueConstraintSupp", &CapabilityFlags::GetAtrUniqueConstraintSupp},
        {"lDriChildInsRestrictSupp", &CapabilityFlags::GetDriChildInsRestrictSupp},
        {"lDriChildUpdRestrictSupp", &CapabilityFlags::GetDriChildUpdRestrictSupp},
        {"lDriParDelCascadeSupp", &CapabilityFlags::GetDriParDelCascadeSupp},
        {"lDriParDelRestrictSupp", &CapabilityFlags::GetDriParDelRestrictSupp},
        {"lDriParDelSetDefaultSupp", &CapabilityFlags::GetDriParDelSetDefaultSupp},
        {"lDriParDelSetNullSupp", &CapabilityFlags::GetDriParDelSetNullSupp},
        {"lDriParUpdCascadeSupp", &CapabilityFlags::GetDriParUpdCascadeSupp},
        {"lDriParUpdRestrictSupp", &CapabilityFlags::GetDriParUpdRestrictSupp},
        {"lDriParUpdSetDefaultSupp", &CapabilityFlags::GetDriParUpdSetDefaultSupp},
        {"lDriParUpdSetNullSupp", &CapabilityFlags::GetDriParUpdSetNullSupp},
        {"lAlterKeySupp", &CapabilityFlags::GetAlterKeySupp},
        {"lProceduresSupp", &CapabilityFlags::GetProceduresSupp},
        {"lViewsSupp", &CapabilityFlags::GetViewsSupp},
        {"lRoleSupp", &CapabilityFlags::GetRoleSupp},
        {"lPermissRoleToObjectSupp", &CapabilityFlags::GetPermissRoleToObjectSupp},
        {"lPermissUserToObjectSupp", &CapabilityFlags::GetPermissUserToObjectSupp},
        {"lPermissUserToRoleSupp", &CapabilityFlags::GetPermissUserToRoleSupp},
        {"lUserTypeAttrSupp", &CapabilityFlags::GetUserTypeAttrSupp},
        {"lUserTypeDomainSupp", &CapabilityFlags::GetUserTypeDomainSupp},
        {"lAlterKeyItDescendSupp", &CapabilityFlags::GetAlterKeyItDescendSupp},
        {"lCardinalitySupp", &CapabilityFlags::GetCardinalitySupp},
    };
    TestProject p;
    // With no variable set anywhere, a capability counts as not supported.
    EXPECT_FALSE(p.model.GetViewsSupp());
    for (const auto& [name, set] : flags) {
        // Replaces the lines of the round before, so exactly one variable is set at a time.
        p.model.VARIABLES.SetLines({name + " 1"});
        for (const auto& [other, get] : flags) {
            // Every getter is asked in every round, not only the matching one. A getter that reads
            // a similar name, such as lIndexDescendSupp for lIndexItDescendSupp, fails twice: true
            // when it should be false and false when it should be true.
            EXPECT_EQ((p.model.*get)(), other == name) << "set " << name << ", asked " << other;
        }
    }
}

}  // namespace
}  // namespace zentaro::testing
