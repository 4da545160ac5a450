#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "generator/manager/TemplateManagerFixture.h"
#include "project/files/TextFile.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

class TemplateSavingTest : public TemplateManagerFixture {
protected:
    TemplateSavingTest() { p.global.definitionSettings.folders = {folder / "shipped", folder / "user"}; }

    void EditUserTemplate(const std::string& text) {
        Select(&NodeOf("userDbTemplate"));
        TemplateFields fields = Manager().FieldsOf(*Manager().SelectedTemplate());
        fields.source = {text};
        Manager().FieldChanged();
        Manager().Store(fields);
    }

    TempFolder folder;
};

TEST_F(TemplateSavingTest, CloseSavesChangedUserTemplates) {
    EditUserTemplate("edited text");
    ASSERT_TRUE(Manager().Close(p.global.prompt));
    EXPECT_TRUE(p.global.prompt.shown.empty());
    EXPECT_FALSE(Manager().UserDefinitionsChanged());
    const std::string saved = ReadTextFile(folder / "user" / "Zentaro.TU2");
    EXPECT_NE(saved.find("edited text"), std::string::npos);

    DefinitionStore again(p.global.definitionSettings);
    again.LoadCustomTypeSets(folder / "user" / "Zentaro.TU2");
    ASSERT_NE(again.CustomTypeSets.FindTypeSet(kTestDatabaseId), nullptr);
    const TTemplate* reloaded =
        again.CustomTypeSets.FindTypeSet(kTestDatabaseId)->Templates.FindByName("userDbTemplate");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->VALUE, StringList{"edited text"});
}

TEST_F(TemplateSavingTest, ClosingWithoutChangesWritesNothing) {
    ASSERT_TRUE(Manager().Close(p.global.prompt));
    EXPECT_FALSE(std::filesystem::exists(folder / "user" / "Zentaro.TU2"));
}

struct CloseMarkingCase {
    const char* name;
    std::function<void(TemplateSavingTest&)> act;
    bool modified;
};

class CloseMarking : public TemplateSavingTest, public ::testing::WithParamInterface<CloseMarkingCase> {
public:
    using TemplateSavingTest::EditUserTemplate;
    using TemplateSavingTest::Manager;
    using TemplateSavingTest::NodeOf;
    using TemplateSavingTest::p;
    using TemplateSavingTest::Select;
};

// Only a change that the model file keeps (the model's templates and editors) marks the model.
TEST_P(CloseMarking, OnlyAChangeTheModelFileKeepsMarksTheModel) {
    TUserEdit& editor = *p.model.UserEditors.AddNew();
    editor.NAME = "modelEditor";
    p.model.SetModified(false);
    GetParam().act(*this);
    ASSERT_TRUE(Manager().Close(p.global.prompt));
    EXPECT_EQ(p.model.IsModified(), GetParam().modified);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CloseMarking,
    ::testing::Values(CloseMarkingCase{"Nothing", [](TemplateSavingTest&) {}, false},
                      CloseMarkingCase{"ATemplateSelected",
                                       [](TemplateSavingTest& t) {
                                           auto& c = static_cast<CloseMarking&>(t);
                                           c.Select(&c.NodeOf("modelTemplate"));
                                       },
                                       false},
                      CloseMarkingCase{
                          "AUserTemplateEdited",
                          [](TemplateSavingTest& t) { static_cast<CloseMarking&>(t).EditUserTemplate("user text"); },
                          false},
                      CloseMarkingCase{"AModelEditorDeleted",
                                       [](TemplateSavingTest& t) {
                                           auto& c = static_cast<CloseMarking&>(t);
                                           c.p.global.prompt.answers = {PromptAnswer::Yes};
                                           ASSERT_TRUE(c.Manager().Editors().Delete(
                                               *c.Manager().Editors().Rows().front(), c.p.global.prompt));
                                       },
                                       true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateSavingTest, AFailedSaveAtCloseAsksAndNoKeepsTheEditorOpen) {
    p.global.definitionSettings.userFile = (folder / "user").string();  // a folder: no file can replace it
    std::filesystem::create_directories(folder / "user");
    p.global.definitions.LoadCustomTypeSets(folder / "user");
    EditUserTemplate("unsaved");
    p.global.prompt.answers = {PromptAnswer::No};
    EXPECT_FALSE(Manager().Close(p.global.prompt));
    ASSERT_EQ(p.global.prompt.shown.size(), 1u);
    EXPECT_NE(p.global.prompt.shown[0].text.find((folder / "user").string()), std::string::npos);
    EXPECT_EQ(p.global.prompt.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_TRUE(Manager().UserDefinitionsChanged());
    EXPECT_FALSE(p.model.IsModified());

    p.global.prompt.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(Manager().Close(p.global.prompt));
    EXPECT_TRUE(Manager().UserDefinitionsChanged());
}

TEST_F(TemplateSavingTest, APendingEditAsksBeforeClosingAndIsDropped) {
    Select(Manager().Tree().Group(TTemplate::kModel, 0));
    Manager().Add();
    const int count = p.model.ModelTemplates.Count();
    p.global.prompt.answers = {PromptAnswer::Cancel};
    EXPECT_FALSE(Manager().Close(p.global.prompt));
    EXPECT_EQ(p.global.prompt.shown[0].text, kCloseWithPendingEditQuestion);
    EXPECT_TRUE(Manager().Modified());
    p.global.prompt.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(Manager().Close(p.global.prompt));
    EXPECT_EQ(p.model.ModelTemplates.Count(), count - 1);
}

TEST_F(TemplateSavingTest, SaveAsWritesTheUserListElsewhere) {
    EditUserTemplate("copy me");
    Manager().SaveUserDefinitionsAs(folder / "other.tu2");
    EXPECT_NE(ReadTextFile(folder / "other.tu2").find("copy me"), std::string::npos);
    EXPECT_TRUE(Manager().UserDefinitionsChanged());
    Manager().SaveUserDefinitions();
    EXPECT_FALSE(Manager().UserDefinitionsChanged());
}

}  // namespace
}  // namespace zentaro::testing
