#include <gtest/gtest.h>

#include <filesystem>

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
}

TEST(ScriptGenerationJobTest, AModelWithoutAFileAsksWhereToWrite) {
    JobFixture f;
    f.p.model.FileName.clear();
    f.Job().Choices().FileName = "out.sql";
    f.chosen = f.folder / "chosen.sql";
    EXPECT_EQ(f.Job().Generate(), Outcome::Written);
    ASSERT_EQ(f.starts.size(), 1u);
    EXPECT_TRUE(fs::exists(f.chosen));
    EXPECT_EQ(f.Job().Choices().FileName, f.chosen.string());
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
