#include "reveng/schema/SchemaRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/automation/ZNAO_Exception.h"
#include "project/files/TextFile.h"
#include "reveng/schema/ERVError.h"
#include "reveng/schema/TSchema.h"
#include "support/TempFolder.h"
#include "support/project/ModelBuilder.h"

namespace zentaro::testing {
namespace {

class FakeRunHost : public SchemaRunHost {
public:
    bool OpenModelWindow(std::unique_ptr<TProjekt>& model, bool autoLayout) override {
        layouts.push_back(autoLayout);
        if (!opens) {
            return false;
        }
        windows.push_back(std::move(model));
        return true;
    }
    std::optional<std::filesystem::path> ChooseDumpFile() override {
        ++chooserCalls;
        return dumpFile;
    }

    bool opens = true;
    std::vector<bool> layouts;
    std::vector<std::unique_ptr<TProjekt>> windows;
    std::optional<std::filesystem::path> dumpFile;
    int chooserCalls = 0;
};

struct RunFixture {
    TestProject p;  // the program's one open model before the runs
    TSchema schema{p.global};
    FakeRunHost host;
    std::vector<std::string> log;

    RunFixture() {
        schema.DatabaseId = kTestDatabaseId;
        schema.OnLog = [this](TSchema&, const std::string& text) { log.push_back(text); };
        auto& table = dynamic_cast<TSchemaTables&>(schema.AddRecord(SchemaList::Tables));
        table.TableName = "T";
        table.Selected = true;
    }
    TSchemaColumns& Column(const std::string& name, int32_t dataType) {
        auto& column = dynamic_cast<TSchemaColumns&>(schema.AddRecord(SchemaList::Columns));
        column.TableName = "T";
        column.ColumnName = name;
        column.DataType = dataType;
        return column;
    }
    int OpenModels() { return p.global.OpenModels().Count(); }
    void Run() { RunSchema(schema, p.global, host); }
};

TEST(SchemaRun, HandsEachBuiltModelToItsWindowAndRemembersTheLast) {
    RunFixture f;
    f.Column("ID", kIntegerType);
    f.Run();
    f.schema.AutoLayout = false;
    f.Run();
    ASSERT_EQ(f.host.windows.size(), 2u);
    EXPECT_EQ(f.host.layouts, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.OpenModels(), 3);
    EXPECT_EQ(f.schema.Model(), f.host.windows[1].get());
    EXPECT_EQ(f.host.windows[1]->Entities.Count(), 1);
    // The window closes: the schema no longer answers that model.
    f.host.windows.pop_back();
    EXPECT_EQ(f.schema.Model(), nullptr);
}

// A fatal error: the box, the dump offer, no model and no window.
struct FatalCase {
    const char* name;
    std::vector<PromptAnswer> answers;
    bool chooses;
    bool writes;
};

class SchemaRunFatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(SchemaRunFatal, ShowsTheBoxOffersTheDumpAndLeavesNoModel) {
    RunFixture f;
    TempFolder folder;
    f.Column("Untyped", 0);
    f.p.global.prompt.answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    if (GetParam().chooses) {
        f.host.dumpFile = folder / "error.xml";
    }
    f.Run();
    ASSERT_EQ(f.p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(f.p.global.prompt.shown[0].text,
              "Error number 0\r\nAttribute Untyped in entity T has no data type set"
              "\rAn error occurred while reversing database."
              "\rDo you wish to create a special file for further analysis"
              "\rof errors? This file contains only information on your"
              "\rdatabase structure and should be sent to " +
                  std::string(kSupportAddress) + "." + "\rAll user data will be maintained as confidential.");
    EXPECT_EQ(f.p.global.prompt.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(std::filesystem::exists(folder / "error.xml"), GetParam().writes);
    EXPECT_EQ(f.host.chooserCalls, GetParam().answers.front() == PromptAnswer::Yes ? 1 : 0);
    EXPECT_EQ(f.OpenModels(), 1);
    EXPECT_TRUE(f.host.layouts.empty());
    EXPECT_EQ(f.schema.Model(), nullptr);
    EXPECT_EQ(f.log.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SchemaRunFatal,
                         ::testing::Values(FatalCase{"No", {PromptAnswer::No}, true, false},
                                           FatalCase{"YesCancelled", {PromptAnswer::Yes}, false, false},
                                           FatalCase{"YesWithAName", {PromptAnswer::Yes}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SchemaRun, ADumpThatCannotBeSavedReplacesTheFatalErrorAndLeavesNoModel) {
    RunFixture f;
    TempFolder folder;
    f.Column("Untyped", 0);
    f.p.global.prompt.answers = {PromptAnswer::Yes};
    f.host.dumpFile = folder / "taken";
    std::filesystem::create_directories(folder / "taken" / "inside");
    try {
        f.Run();
        FAIL() << "ran";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find((folder / "taken").string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(f.OpenModels(), 1);
    EXPECT_EQ(f.schema.Model(), nullptr);
}

TEST(SchemaRun, OtherErrorsReachTheCallerAndLeaveNoModel) {
    RunFixture f;
    f.Column("ID", kIntegerType);
    f.Run();
    TProjekt* first = f.schema.Model();
    // A window that cannot be opened.
    f.host.opens = false;
    EXPECT_THROW(f.Run(), ZNAO_Exception);
    EXPECT_EQ(f.OpenModels(), 2);
    EXPECT_EQ(f.schema.Model(), first);
    // A duplicated role membership.
    f.host.opens = true;
    dynamic_cast<TSchemaUsers&>(f.schema.AddRecord(SchemaList::Users)).Name = "u";
    dynamic_cast<TSchemaRoles&>(f.schema.AddRecord(SchemaList::Roles)).Name = "r";
    for (int i = 0; i < 2; ++i) {
        auto& link = dynamic_cast<TSchemaRoleToUser&>(f.schema.AddRecord(SchemaList::RoleToUsers));
        link.UserName = "u";
        link.RoleName = "r";
    }
    EXPECT_THROW(f.Run(), ERVNoFatalError);
    EXPECT_EQ(f.OpenModels(), 2);
    EXPECT_EQ(f.schema.Model(), first);
    // A database without definition.
    f.schema.DatabaseId = 9999;
    EXPECT_ANY_THROW(f.Run());
    EXPECT_EQ(f.OpenModels(), 2);
}

}  // namespace
}  // namespace zentaro::testing
