#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "generator/job/JobFixture.h"
#include "generator/job/ScriptText.h"
#include "model/common/CalcError.h"
#include "project/files/TextFile.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;
using Outcome = ScriptGenerationJob::Outcome;

TEST(ScriptGenerationJobTest, ARelativeNameLandsBesideTheModelAsUtf8WithCrLf) {
    JobFixture f;
    f.p.build.Entity("B");
    f.p.build.Entity("\xC8\x61j");  // "Čaj" in the model's code page
    f.Job().Choices().FileName = "out.sql";
    const fs::path cwd = fs::current_path();
    EXPECT_EQ(f.Job().Generate(), Outcome::Written);
    EXPECT_EQ(fs::current_path(), cwd);
    EXPECT_EQ(f.Job().WrittenFile(), f.folder / "out.sql");
    EXPECT_EQ(ReadTextFile(f.folder / "out.sql"),
              "create table list:\r\n  B  \xC4\x8C"
              "aj\r\n");
    EXPECT_TRUE(f.starts.empty());
    EXPECT_GE(f.Job().ElapsedSeconds(), 0.0);
    // The log says what went where.
    const std::string written = "The script of 2 tables (2 lines) was written to " + (f.folder / "out.sql").string();
    EXPECT_NE(f.host.log.written.find(written), std::string::npos) << f.host.log.written;
}

// The log counts the lines as the file holds them, a value's own breaks too, and says "1 table".
TEST(ScriptGenerationJobTest, TheLogCountsTheTablesAndTheLinesOfTheFile) {
    struct Case {
        std::vector<const char*> tables;
        StringList script;
        const char* said;
    };
    const Case cases[] = {
        {{}, {"create table list:"}, "The script of 0 tables (1 line) "},
        {{"A"},
         {"'one\ntwo\rthree\r\nfour'", "@FORTABLE('', '', TABLENAME, '', '')"},
         "The script of 1 table (5 lines) "},
        {{"A", "B"}, {"x", "@FORTABLE('', '', TABLENAME, '', '')"}, "The script of 2 tables (2 lines) "},
    };
    for (const Case& c : cases) {
        JobFixture f;
        for (const char* table : c.tables) {
            f.p.build.Entity(table);
        }
        f.p.model.ModelTemplates.FindByName("createdatabase")->VALUE = c.script;
        f.Job().Choices().FileName = "out.sql";
        ASSERT_EQ(f.Job().Generate(), Outcome::Written);
        const std::string file = ReadTextFile(f.folder / "out.sql");
        int breaks = 0;
        for (size_t i = 0; i < file.size(); ++i) {
            breaks += file[i] == '\n' || (file[i] == '\r' && (i + 1 == file.size() || file[i + 1] != '\n'));
        }
        EXPECT_NE(f.host.log.written.find(c.said), std::string::npos) << f.host.log.written << "\n" << file;
        EXPECT_NE(f.host.log.written.find("(" + std::to_string(breaks) + " line"), std::string::npos) << file;
    }
}

TEST(ScriptGenerationJobTest, AModelWithoutAFileAsksWhereToWrite) {
    JobFixture f;
    f.p.model.FileName.clear();
    f.Job().Choices().FileName = "out.sql";
    f.chosen = f.folder / "chosen.sql";
    f.secondsInChooser = 6.5;
    EXPECT_EQ(f.Job().Generate(), Outcome::Written);
    ASSERT_EQ(f.starts.size(), 1u);
    EXPECT_TRUE(fs::exists(f.chosen));
    EXPECT_EQ(f.Job().Choices().FileName, f.chosen.string());
    // The time the dialog was open is the user's, not the run's.
    EXPECT_EQ(f.Job().ElapsedSeconds(), 0.0);
    EXPECT_EQ(f.host.log.written.find("6.50"), std::string::npos) << f.host.log.written;
}

TEST(ScriptGenerationJobTest, AFailedSaveShowsTheErrorThenTheSaveDialogAndKeepsWhatWasThere) {
    JobFixture f;
    fs::create_directories(f.folder / "taken.sql" / "inner");
    f.Job().Choices().FileName = "taken.sql";
    EXPECT_EQ(f.Job().Generate(), Outcome::NotSaved);  // the dialog is cancelled
    ASSERT_EQ(f.host.prompt.shown.size(), 1u);
    EXPECT_NE(f.host.prompt.shown[0].text.find("taken.sql"), std::string::npos);
    EXPECT_EQ(f.host.prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(f.starts.size(), 1u);
    EXPECT_TRUE(fs::is_directory(f.folder / "taken.sql" / "inner"));

    f.chosen = f.folder / "other.sql";
    EXPECT_EQ(f.Job().Generate(), Outcome::Written);
    EXPECT_TRUE(fs::exists(f.chosen));
}

TEST(ScriptGenerationJobTest, AScriptIntoAMissingFolderNamesItAndMakesNothing) {
    JobFixture f;
    f.Job().Choices().FileName = "missing/out.sql";
    EXPECT_EQ(f.Job().Generate(), Outcome::NotSaved);  // the dialog is cancelled
    ASSERT_EQ(f.host.prompt.shown.size(), 1u);
    EXPECT_NE(f.host.prompt.shown[0].text.find("the folder \"" + (f.folder / "missing").string() + "\" does not exist"),
              std::string::npos)
        << f.host.prompt.shown[0].text;
    EXPECT_FALSE(fs::exists(f.folder / "missing"));
}

// A column or dictionary type whose data type the definition lacks would make invalid SQL: the run
// names each one an error and writes nothing. Types the templates never read are no error.
TEST(ScriptGenerationJobTest, ATypeTheDefinitionLacksIsAnErrorAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::function<void(TestProject&, TAtribut&)> change;
        std::string error;  // empty: the script is written
    };
    const std::string definition = "the definition \"" + std::string("Test SQL") + "\"";
    const std::vector<Case> cases = {
        {"known type", [](TestProject&, TAtribut&) {}, ""},
        {"unknown type", [](TestProject&, TAtribut& a) { a.DATATYPEID = 9999; },
         "Entity \"T\", attribute \"c\": the data type 9999 is not in " + definition + "."},
        {"no type", [](TestProject&, TAtribut& a) { a.DATATYPEID = 0; },
         "Entity \"T\", attribute \"c\": the data type 0 is not in " + definition + "."},
        {"dictionary type of an unknown type",
         [](TestProject& p, TAtribut& a) { a.DICTTYPEID = p.build.DictType("money", 77).ID; },
         "Entity \"T\", attribute \"c\": its dictionary type \"money\" has the data type 77, which " + definition +
             " does not have."},
        {"missing dictionary type, own type known", [](TestProject&, TAtribut& a) { a.DICTTYPEID = 55; }, ""},
        {"missing dictionary type, no own type",
         [](TestProject&, TAtribut& a) {
             a.DICTTYPEID = 55;
             a.DATATYPEID = 0;
         },
         "Entity \"T\", attribute \"c\": its dictionary type 55 does not exist and the data type 0 is not in " +
             definition + "."},
        {"unused dictionary type of an unknown type", [](TestProject& p, TAtribut&) { p.build.DictType("d", 77); },
         "Dictionary type \"d\": the data type 77 is not in " + definition + "."},
    };
    for (const Case& c : cases) {
        JobFixture f;
        TEntita& table = f.p.build.Entity("T");
        c.change(f.p, f.p.build.Attribute(table, "c", kIntegerType));
        f.p.model.ModelTemplates.FindByName("createdatabase")->VALUE = {
            "@FORTABLE('', '', TABLENAME + ' (' + FORCOL('', '', COLNAME + ' ' + TYPSQL, ', ', '') + ')', '', '')",
            "@FORDICT('', '', DICTNAME + ' ' + TYPSQL, '', '')"};
        f.Job().Choices().FileName = "out.sql";
        if (c.error.empty()) {
            EXPECT_EQ(f.Job().Generate(), Outcome::Written) << c.name << "\n" << f.host.log.written;
            EXPECT_TRUE(f.host.prompt.shown.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(f.Job().Generate(), Outcome::Failed) << c.name;
        EXPECT_FALSE(fs::exists(f.folder / "out.sql")) << c.name;
        EXPECT_TRUE(f.Job().Lines().empty()) << c.name;
        EXPECT_NE(f.host.log.written.find("Error: " + c.error + "\n"), std::string::npos) << c.name << "\n"
                                                                                          << f.host.log.written;
        ASSERT_EQ(f.host.prompt.shown.size(), 1u) << c.name;
        EXPECT_EQ(f.host.prompt.shown[0].icon, PromptIcon::Error) << c.name;
        EXPECT_NE(f.host.prompt.shown[0].text.find(c.error), std::string::npos) << f.host.prompt.shown[0].text;
    }
}

TEST(ScriptGenerationJobTest, AFailingOrStoppedRunWritesNothing) {
    {
        JobFixture f;
        f.p.model.ModelTemplates.FindByName("createdatabase")->VALUE = {"before", "%1 + 'A'%"};
        f.Job().Choices().FileName = "out.sql";
        EXPECT_EQ(f.Job().Generate(), Outcome::Failed);
        EXPECT_FALSE(fs::exists(f.folder / "out.sql"));
        ASSERT_EQ(f.host.prompt.shown.size(), 1u);
        EXPECT_NE(f.host.log.written.find(f.host.prompt.shown[0].text), std::string::npos);
    }
    {
        JobFixture f;
        f.Job().Choices().FileName = "out.sql";
        f.host.onBreathe = [&] { f.Job().Stop(); };
        f.host.prompt.answers = {PromptAnswer::Yes};
        EXPECT_EQ(f.Job().Generate(), Outcome::Stopped);
        EXPECT_FALSE(fs::exists(f.folder / "out.sql"));
        EXPECT_EQ(f.host.prompt.shown.at(0).text, "Abort script generating ?");
        EXPECT_NE(f.host.log.written.find("stopped"), std::string::npos);
        EXPECT_FALSE(f.Job().Running());
    }
}

TEST(ScriptGenerationJobTest, AModelCheckWithErrorsShowsItsLinesAndAsks) {
    JobFixture f;
    StringList shown;
    ScriptJobServices services;
    services.verify = [](TProjekt&, StringList& lines) {
        lines = {"Error: entity without key"};
        return true;
    };
    services.showLines = [&](const StringList& lines) { shown = lines; };
    ScriptGenerationJob job(f.p.model, f.host, services);
    job.Choices().FileName = "out.sql";
    job.Choices().CheckScript = true;
    f.host.prompt.answers = {PromptAnswer::No, PromptAnswer::Yes};
    EXPECT_EQ(job.Generate(), Outcome::Refused);
    EXPECT_EQ(shown, StringList{"Error: entity without key"});
    EXPECT_EQ(f.host.prompt.shown.at(0).text, "Project contains errors. Generate anyway ?");
    EXPECT_FALSE(fs::exists(f.folder / "out.sql"));
    EXPECT_EQ(job.Generate(), Outcome::Written);
}

// A text kept by one run is gone at the next: the name reads the model's variable again until the
// template keeps the text anew, whatever the model became in between.
TEST(ScriptGenerationJobTest, EachRunStartsWithoutTheTextsTheLastOneKept) {
    JobFixture f;
    f.p.model.ModelTemplates.FindByName("createdatabase")->VALUE = {"[%Kept%]", "@KEEPTEXT(Kept, 'kept')", "[%Kept%]"};
    f.Job().Choices().FileName = "out.sql";
    for (const char* value : {"first", "second"}) {
        f.p.model.VARIABLES.SetString("Kept", value);
        ASSERT_EQ(f.Job().Generate(), Outcome::Written);
        EXPECT_EQ(ReadTextFile(f.folder / "out.sql"), "[" + std::string(value) + "]\r\nkept\r\n[kept]\r\n");
    }
}

TEST(ScriptGenerationJobTest, TheOneShotGenerationUsesNoOptionAndReturnsTheLines) {
    JobFixture f;
    f.p.model.Generation.LTABLESGENER = true;
    f.p.model.Integrity.LDRIPARUPDRESTRICT = true;
    f.p.build.Entity("A");
    f.p.build.Template("report",
                       "%HTMLFILENAME%|%HTMLDIRECTORY%\n%IF(LTABLEGENER, 'y', 'n')%%IF(LPARUPDRESTDEKL, 'd', 't')%\n"
                       "@FORTABLE('', '', TABLENAME, '', '')");
    const StringList lines = GenerateTemplateText("report", f.p.model, f.host, "/tmp/rep/index.html");
    EXPECT_EQ(lines, (StringList{"/tmp/rep/index.html|/tmp/rep/", "nt", "A"}));
    EXPECT_THROW(GenerateTemplateText("missing", f.p.model, f.host, "/tmp/rep/index.html"), ECalcError);
}

}  // namespace
}  // namespace zentaro::testing
