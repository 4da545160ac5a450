#include "reveng/schema/SchemaRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConvertFixture.h"
#include "model/automation/ZNAO_Exception.h"
#include "project/files/TextFile.h"
#include "reveng/common/OriginalNames.h"
#include "reveng/schema/ERVError.h"
#include "support/DispatchCalls.h"
#include "support/TempFolder.h"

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

// A run with fakes for the window and the dump chooser.
struct RunFixture : ConvertFixture {
    FakeRunHost host;

    int OpenModels() { return p.global.OpenModels().Count(); }
    void Run() { RunSchema(schema, p.global, host); }
};

TEST(SchemaRun, HandsEachBuiltModelToItsWindowAndRemembersTheLast) {
    RunFixture f;
    f.Table("T");
    f.Column("T", "ID");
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

// Names longer than the model's definition takes (30 characters here) are kept as read and told in
// the log, one line each, for the user to shorten before the model generates.
TEST(SchemaRun, NamesOverTheDefinitionsLimitsAreToldInTheLog) {
    RunFixture f;
    const std::string longName(31, 'c');
    f.Table("T");
    f.Column("T", longName);
    f.Column("T", std::string(30, 'd'));
    f.Run();
    ASSERT_EQ(f.host.windows.size(), 1u);
    EXPECT_EQ(f.host.windows[0]->Attributes.GetItem(0)->COLNAME, longName);
    const std::string told = "Warning: Column name \"" + longName + "\" of table \"T\" is 31 characters long; " +
                             f.p.model.TypeSet()->NAME + " takes at most 30.";
    EXPECT_EQ(std::count_if(f.log.begin(), f.log.end(), [](const std::string& l) { return l.starts_with("Warning"); }),
              1);
    EXPECT_NE(std::find(f.log.begin(), f.log.end(), told), f.log.end()) << told;
}

// Zero bytes that a database held in its texts (a comment 'x\0y') are dropped from the model's
// texts, as the model files drop them, and the log names each object once with its fields.
TEST(SchemaRun, ZeroBytesReadAreDroppedAndToldOncePerObject) {
    RunFixture f;
    f.Table("T").Description = std::string("Orders\0 of\0 customers", 22);
    TSchemaColumns& id = f.Column("T", std::string("I\0D", 3), 1);
    id.Description = std::string("x\0y", 3);
    id.Default = std::string("\0", 1);
    f.Column("T", "plain", 2).Description = "kept";
    auto& view = f.Add<TSchemaViews>(SchemaList::Views);
    view.Name = "V";
    view.Text = std::string("select 1\0;", 10);
    f.Run();
    ASSERT_EQ(f.host.windows.size(), 1u);
    const TProjekt& model = *f.host.windows[0];
    EXPECT_EQ(model.Entities.GetItem(0)->DESCRIPTION, StringList{"Orders of customers"});
    EXPECT_EQ(model.Attributes.GetItem(0)->NAME, "ID");
    EXPECT_EQ(model.Attributes.GetItem(0)->DESCRIPTION, "xy");
    EXPECT_EQ(model.Attributes.GetItem(0)->DEFAULT, "");
    EXPECT_EQ(model.Attributes.GetItem(1)->DESCRIPTION, "kept");
    EXPECT_EQ(model.Triggers.GetItem(0)->SOURCE, StringList{"select 1;"});
    // The object's line: its kind and name, then the fields that held zero bytes.
    const auto told = [&f](const std::string& object) {
        std::vector<std::string> lines;
        std::copy_if(f.log.begin(), f.log.end(), std::back_inserter(lines), [&object](const std::string& line) {
            return line.find("zero bytes") != std::string::npos && line.find(object) != std::string::npos;
        });
        return lines.size() == 1 ? lines[0].substr(lines[0].find("dropped from ")) : JoinLines(lines);
    };
    EXPECT_EQ(std::count_if(f.log.begin(), f.log.end(),
                            [](const std::string& l) { return l.find("zero bytes") != std::string::npos; }),
              3)
        << JoinLines(f.log);
    EXPECT_EQ(told("Entity \"T\""), "dropped from DESCRIPTION (a model text holds none).");
    EXPECT_EQ(told("Attribute \"ID\""), "dropped from NAME, COLNAME, DEFAULT, DESCRIPTION (a model text holds none).");
    EXPECT_EQ(told("\"V\""), "dropped from SOURCE (a model text holds none).");
}

// Names the connection read in another form: each object keeps its original, the log and a closing
// box tell every one, and two columns of one table that the conversion made alike are told apart.
TEST(SchemaRun, NamesReadInAnotherFormAreToldAndKeepTheirOriginals) {
    RunFixture f;
    const std::vector<access::LossyText> lossy{{"u5BA2u6237", "\xE5\xAE\xA2\xE6\x88\xB7"},
                                               {"u7F16u53F7", "\xE7\xBC\x96\xE5\x8F\xB7"},
                                               {"Imya", "\xD0\x98\xD0\xBC\xD1\x8F"},
                                               {"u5BA2u6237_pk", "\xE5\xAE\xA2\xE6\x88\xB7_pk"}};
    f.schema.LossyTexts = [&lossy] { return lossy; };
    f.Table("u5BA2u6237");
    f.Column("u5BA2u6237", "u7F16u53F7", 1);
    f.Column("u5BA2u6237", "Imya", 2);
    f.Column("u5BA2u6237", "Imya", 3);  // a form that some other reader gave twice
    f.Column("u5BA2u6237", "plain", 4);
    f.Pk("u5BA2u6237", "u7F16u53F7", 1, "u5BA2u6237_pk");
    f.Run();
    ASSERT_EQ(f.host.windows.size(), 1u);
    const TProjekt& model = *f.host.windows[0];
    const TEntita& table = *model.Entities.GetItem(0);
    EXPECT_EQ(table.NAME, "u5BA2u6237");
    EXPECT_EQ(table.UserVariables().FindVar(reveng::kOriginalNameVariable)->Value(), "\\u5BA2\\u6237");
    EXPECT_EQ(table.UserVariables().FindVar("OriginalPKCONSTRAINT")->Value(), "\\u5BA2\\u6237_pk");
    std::vector<std::string> columns;
    for (const TAtribut* a : model.Attributes.Items()) {
        columns.push_back(a->COLNAME + (a->PK ? " pk" : "") +
                          (a->UserVariables().Exists(reveng::kOriginalNameVariable) ? " kept" : ""));
    }
    EXPECT_EQ(columns, (std::vector<std::string>{"u7F16u53F7 pk kept", "Imya kept", "Imya_2 kept", "plain"}));

    const std::vector<std::string> told{
        "Table \\u5BA2\\u6237 is u5BA2u6237 in the model.",
        "Primary key \\u5BA2\\u6237_pk of table u5BA2u6237 is u5BA2u6237_pk in the model.",
        "Column \\u7F16\\u53F7 of table u5BA2u6237 is u7F16u53F7 in the model.",
        "Column \\u0418\\u043C\\u044F of table u5BA2u6237 is Imya in the model.",
        "Column \\u0418\\u043C\\u044F of table u5BA2u6237 is Imya_2 in the model.",
    };
    for (const std::string& line : told) {
        EXPECT_NE(std::find(f.log.begin(), f.log.end(), line), f.log.end()) << line;
    }
    ASSERT_EQ(f.p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(f.p.global.prompt.shown[0].text, reveng::ChangedNamesMessage(told));
    EXPECT_EQ(f.p.global.prompt.shown[0].icon, PromptIcon::Information);

    // Without such names: no box.
    f.schema.LossyTexts = nullptr;
    f.Run();
    EXPECT_EQ(f.p.global.prompt.shown.size(), 1u);
}

std::string BoxText(const std::string& error) {
    return error +
           "\rAn error occurred while reversing database."
           "\rDo you wish to create a special file for further analysis"
           "\rof errors? This file contains only information on your"
           "\rdatabase structure and should be sent to " +
           std::string(kSupportAddress) + "." + "\rAll user data will be maintained as confidential.";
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
    f.Table("T");
    f.Column("T", "Untyped", 1, 0);
    f.p.global.prompt.answers.assign(GetParam().answers.begin(), GetParam().answers.end());
    if (GetParam().chooses) {
        f.host.dumpFile = folder / "error.xml";
    }
    f.Run();
    ASSERT_EQ(f.p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(f.p.global.prompt.shown[0].text,
              BoxText("Error number 0\r\nAttribute Untyped in entity T has no data type set"));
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
    f.Table("T");
    f.Column("T", "Untyped", 1, 0);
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

// Each fatal error, added to a schema that converted once: its box, and the earlier model stays
// the schema's.
struct FatalError {
    const char* name;
    void (*add)(ConvertFixture&);
    const char* error;
};

class SchemaRunFatalErrors : public ::testing::TestWithParam<FatalError> {};

TEST_P(SchemaRunFatalErrors, ShowTheirBoxAndKeepTheEarlierModel) {
    RunFixture f;
    f.Table("P");
    f.Column("P", "ID", 1);
    f.Column("P", "CODE", 2);
    f.Column("P", "X", 3);
    f.Pk("P", "ID", 1, "pk_p");
    f.Table("C");
    f.Column("C", "CID", 1);
    f.Column("C", "C2", 2);
    f.Pk("C", "CID", 1);
    f.Run();
    TProjekt* first = f.schema.Model();
    ASSERT_NE(first, nullptr);
    f.log.clear();
    f.p.global.prompt.answers = {PromptAnswer::No};
    GetParam().add(f);
    f.Run();
    ASSERT_EQ(f.p.global.prompt.shown.size(), 1u);
    EXPECT_EQ(f.p.global.prompt.shown[0].text, BoxText(GetParam().error));
    EXPECT_EQ(f.log, std::vector<std::string>{GetParam().error});
    EXPECT_EQ(f.host.chooserCalls, 0);
    EXPECT_EQ(f.host.layouts.size(), 1u);
    EXPECT_EQ(f.OpenModels(), 2);
    EXPECT_EQ(f.schema.Model(), first);
}

void AlterKeyOnCodeAndX(ConvertFixture& f) {
    f.Unique("P", "ak", "CODE");
    f.Unique("P", "ak", "X");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchemaRunFatalErrors,
    ::testing::Values(
        FatalError{"NoDataType", [](ConvertFixture& f) { f.Column("C", "Untyped", 3, 0); },
                   "Error number 0\r\nAttribute Untyped in entity C has no data type set"},
        FatalError{"UnknownDomain", [](ConvertFixture& f) { f.Column("C", "Typed", 3, 0).DictTypeName = "D"; },
                   "Error number 0\r\nCould not find dictionary type D."},
        FatalError{"NoChildColumn", [](ConvertFixture& f) { f.Fk("fk", "P", "ID", "C", "NOPE"); },
                   "Error number 1\r\nNo attribute found in child table \"C\", that would belong to the foreign key "
                   "item."},
        FatalError{"NoParentColumn", [](ConvertFixture& f) { f.Fk("fk", "P", "NOPE", "C", "C2"); },
                   "Error number 2\r\nNo attribute found in parent table \"P\", that would belong to the foreign key "
                   "item"},
        FatalError{"ParentColumnNotInPrimaryKey", [](ConvertFixture& f) { f.Fk("fk", "P", "CODE", "C", "C2", "pk_p"); },
                   "Error number 4\r\nThe foreign key attribute \"CODE\" is not a primary key in table \"P\"even "
                   "though the relationship \"fk\" is connected through a primary key."},
        FatalError{"UniqueColumnMissing", [](ConvertFixture& f) { f.Unique("P", "uq", "NOPE"); },
                   "Error number 8\r\nAn attribute could not be found for item uq.NOPE"},
        FatalError{"SeveralItemsFitNoKey",
                   [](ConvertFixture& f) {
                       f.Fk("fk", "P", "CODE", "C", "CID");
                       f.Fk("fk", "P", "X", "C", "C2");
                   },
                   "Error number 8\r\nShould the foreign key be connected through one Unique item\r then the number "
                   "of foreign key items must be only 1."},
        FatalError{"SeveralItemsFitNoNamedKey",
                   [](ConvertFixture& f) {
                       f.Fk("fk", "P", "CODE", "C", "CID", "nokey");
                       f.Fk("fk", "P", "X", "C", "C2", "nokey");
                   },
                   "Error number 8\r\nShould the foreign key be connected through one Unique itemthen the number of "
                   "foreign key items must be only 1."},
        FatalError{"AlternateKeyItemCount",
                   [](ConvertFixture& f) {
                       AlterKeyOnCodeAndX(f);
                       f.Fk("fk", "P", "CODE", "C", "C2", "ak");
                   },
                   "Error number 9\r\nRelationship \"fk\" Number of items (1) in the foreign key doesn't match the "
                   "number of items in the alternate key (2), through which the foreign key is connected."},
        FatalError{"ColumnNotInAlternateKey",
                   [](ConvertFixture& f) {
                       AlterKeyOnCodeAndX(f);
                       f.Fk("fk", "P", "CODE", "C", "CID", "ak");
                       f.Fk("fk", "P", "ID", "C", "C2", "ak");
                   },
                   "Error number 10\r\nNo item in the alternate key matchesthe item \"ID\" in the foreign key"},
        FatalError{"OneItemFitsNoKey", [](ConvertFixture& f) { f.Fk("fk", "P", "CODE", "C", "C2"); },
                   "Error number 14\r\nCouldn't determinate the type of link of relationship \"fk\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchemaRun, TheScriptMemberRunsThroughTheGivenHostAndIsRefusedWithoutOne) {
    RunFixture f;
    TSchema scripted(f.p.global, &f.host);
    scripted.DatabaseId = kTestDatabaseId;
    dynamic_cast<TSchemaTables&>(scripted.AddRecord(SchemaList::Tables)).Selected = true;
    EXPECT_TRUE(CallProcedure(scripted, "Run", {}).Succeeded());
    ASSERT_EQ(f.host.windows.size(), 1u);
    EXPECT_EQ(GetProp(scripted, "Model").value.AsDispatch().Get(), f.host.windows[0].get());
    // Errors reach the script with their text.
    scripted.DatabaseId = 9999;
    ExpectScriptError(CallProcedure(scripted, "Run", {}), "Templates for database with ID 9999 doesn't exist.", "RUN");
    ExpectScriptError(CallProcedure(f.schema, "Run", {}),
                      "This schema cannot open a model window: Run is not available here.", "RUN");
    EXPECT_EQ(f.OpenModels(), 2);
}

TEST(SchemaRun, OtherErrorsReachTheCallerAndLeaveNoModel) {
    RunFixture f;
    f.Table("T");
    f.Column("T", "ID");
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
