/*
 * Checks how user-defined fields are collected for one kind of object and how their controls get a
 * starting value. GatherUserFields merges the definitions of the model, its database definition
 * and the customisation, and UserFieldOf turns a single definition into a field. The value
 * functions then look for a variable in a TListVars first and fall back on the field's default.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/definitions/TCustom_Typ_Sady.h"
#include "project/definitions/ttyp_sady.h"
#include "shell/logic/userfields/UserFields.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

using Texts = std::vector<std::string>;

// Without a caption the name stands in for it. The new definition is returned so that a caller can
// still change it, as the disabled one below is.
TUserEdit& AddField(TList_UserEdit& list, const std::string& name, UserEditLevel level, int32_t order,
                    const std::string& caption = "") {
    TUserEdit& field = *list.AddNew();
    field.NAME = name;
    field.CAPTION = caption.empty() ? name : caption;
    field.LEVEL = static_cast<uint8_t>(level);
    field.Ordinal = order;
    return field;
}

Texts Captions(const std::vector<UserField>& fields) {
    Texts captions;
    for (const UserField& field : fields) {
        captions.push_back(field.caption);
    }
    return captions;
}

// Owner exists in three sources and the model's wins, even over "owner" in the definition, so
// names are compared without regard to case. The remaining attribute fields sort by Ordinal: size
// 1, audit 2, owner 3, late 5. The lists are filled in the opposite order of their precedence, so
// the order of insertion can't produce this result.
TEST(UserFields, GatheredFromModelThenDefinitionThenCustomisationByOrderFirstNameWins) {
    TestProject p;
    TList_UserEdit& custom = p.global.Customisation(kTestDatabaseId).UserEdits;
    AddField(custom, "Owner", UserEditLevel::Attribute, 1, "custom owner");
    AddField(custom, "Audit", UserEditLevel::Attribute, 2, "custom audit");
    AddField(p.definition.UserEdits, "owner", UserEditLevel::Attribute, 1, "definition owner");
    AddField(p.definition.UserEdits, "Size", UserEditLevel::Attribute, 1, "definition size");
    AddField(p.definition.UserEdits, "Table", UserEditLevel::Entity, 0, "definition table");
    AddField(p.model.UserEditors, "Late", UserEditLevel::Attribute, 5, "model late");
    AddField(p.model.UserEditors, "Owner", UserEditLevel::Attribute, 3, "model owner");
    // With order 0 it would come first if disabled fields were not left out.
    AddField(p.model.UserEditors, "Off", UserEditLevel::Attribute, 0, "model off").ENABLED = false;

    EXPECT_EQ(Captions(GatherUserFields(p.model, static_cast<uint8_t>(UserEditLevel::Attribute))),
              (Texts{"definition size", "custom audit", "model owner", "model late"}));
    EXPECT_EQ(Captions(GatherUserFields(p.model, static_cast<uint8_t>(UserEditLevel::Entity))),
              (Texts{"definition table"}));
    EXPECT_TRUE(GatherUserFields(p.model, static_cast<uint8_t>(UserEditLevel::Index)).empty());
}

// Two models share one global object, and each has its own field for entities. Starting from the
// entity, just the field of the model that holds it may be found.
TEST(UserFields, TheFieldsComeFromTheObjectsOwnModel) {
    TestProject first;
    TProjekt second(first.global);
    second.SetDatabase(kTestDatabaseId);
    ModelBuilder secondBuild(second);
    TEntita& entity = secondBuild.Entity("Other");
    secondBuild.UserEditor("Mine", UserEditLevel::Entity);
    first.build.UserEditor("Theirs", UserEditLevel::Entity);

    TProjekt* model = ModelOf(entity);
    // Fatal on failure, because the next line dereferences the pointer.
    ASSERT_EQ(model, &second);
    EXPECT_EQ(Captions(GatherUserFields(*model, static_cast<uint8_t>(UserEditLevel::Entity))), (Texts{"Mine"}));
}

// An empty item between two commas is kept, but input that is empty or blank gives no items, not
// one empty item. Quote marks stay part of the item, and spaces inside an item are kept.
TEST(UserFields, ListItemsAreSplitAtCommasAndTrimmed) {
    const std::vector<std::pair<std::string, Texts>> cases = {
        {"red, green ,blue", {"red", "green", "blue"}},
        {"light blue,dark red", {"light blue", "dark red"}},
        {"\"quoted item\", x", {"\"quoted item\"", "x"}},
        {"a,,b", {"a", "", "b"}},
        {"single", {"single"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& [items, expected] : cases) {
        EXPECT_EQ(SplitUserFieldItems(items), expected) << items;
    }
}

TEST(UserFields, CheckBoxStartsFromTheVariableElseFromTheTrimmedDefault) {
    TestProject p;
    TUserEdit& editor = p.build.UserEditor("Flag", UserEditLevel::Entity, TUserEdit::kLogical);
    const std::vector<std::pair<std::string, bool>> defaults = {{" 1 ", true}, {"yes", true},  {"0", false},
                                                                {"", false},   {"   ", false}, {" 0 ", false}};
    for (const auto& [value, checked] : defaults) {
        editor.DEFAULT = value;
        // Empty in each round, so that the default alone decides. After trimming, an empty text
        // and "0" mean unchecked; "1" and "yes" mean checked.
        TListVars none;
        EXPECT_EQ(UserFieldChecked(none, UserFieldOf(editor)), checked) << "'" << value << "'";
    }
    TListVars vars;
    // Stored as "flag" for a field named "Flag", so the lookup ignores case. A variable that is
    // false still overrides the default "1".
    vars.SetBoolean("flag", false);
    editor.DEFAULT = "1";
    EXPECT_FALSE(UserFieldChecked(vars, UserFieldOf(editor)));
}

// The text is returned as stored, while the selection compares trimmed and without case: "green"
// finds "Green" at 1 and " BLUE " finds "blue" at 2.
TEST(UserFields, TextAndListStartFromTheVariableElseFromTheDefault) {
    TestProject p;
    const UserField field =
        UserFieldOf(p.build.UserEditor("Colour", UserEditLevel::Entity, TUserEdit::kEnumeration, "green"));
    const StringList items = SplitUserFieldItems("red, Green, blue");
    TListVars vars;
    EXPECT_EQ(UserFieldText(vars, field), "green");
    EXPECT_EQ(UserFieldSelection(items, vars, field), 1);
    vars.SetString("Colour", " BLUE ");
    EXPECT_EQ(UserFieldText(vars, field), " BLUE ");
    EXPECT_EQ(UserFieldSelection(items, vars, field), 2);
    vars.SetString("Colour", "purple");
    // A value that isn't in the list selects the first item; an empty list has none to select and
    // gives -1.
    EXPECT_EQ(UserFieldSelection(items, vars, field), 0);
    EXPECT_EQ(UserFieldSelection({}, vars, field), -1);
}

}  // namespace
}  // namespace zentaro::testing
