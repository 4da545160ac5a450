#include <gtest/gtest.h>

#include <filesystem>

#include "generator/macros/MacroFixture.h"
#include "project/files/TextFile.h"
#include "support/TempFolder.h"

namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

struct FileMacros : MacroFixture {
    FileMacros() {
        fs::create_directories(out);
        generator.SetOutputFolder(out);
        p.build.Template("Body", "create table %TABLENAME%\n\xE8\xED\x9A");  // "číš" in the model's code page
        v.SetTableContext(*customer);
    }
    std::string ToFile(const std::string& file) { return Line("@TEMPLATETOFILE(Body, '" + file + "')"); }

    TempFolder temp;
    fs::path out = temp / "out";
    const std::string written = "create table Customer\r\n\xC4\x8D\xC3\xAD\xC5\xA1\r\n";  // UTF-8
};

TEST(FileMacrosTest, AFileInsideTheOutputFolderIsWrittenWithoutAQuestion) {
    FileMacros f;
    const fs::path cwd = fs::current_path();
    fs::current_path(f.temp.Path());
    EXPECT_EQ(f.ToFile("sub/a.sql"), "");
    fs::current_path(cwd);
    EXPECT_EQ(ReadTextFile(f.out / "sub" / "a.sql"), f.written);
    EXPECT_FALSE(fs::exists(f.temp / "sub"));
    EXPECT_TRUE(f.host.prompt.shown.empty());
    // A second write replaces the file whole.
    f.p.model.ModelTemplates.FindByName("Body")->VALUE = {"short"};
    EXPECT_EQ(f.ToFile("sub/a.sql"), "");
    EXPECT_EQ(ReadTextFile(f.out / "sub" / "a.sql"), "short\r\n");
}

TEST(FileMacrosTest, AFileOutsideIsWrittenOnlyWhenTheUserAllowsIt) {
    TempFolder elsewhere;
    const std::string absolute = (elsewhere / "abs.sql").string();
    for (const std::string& name : {std::string("../up.sql"), absolute, std::string("link/x.sql")}) {
        FileMacros f;
        fs::create_directory_symlink(elsewhere.Path(), f.out / "link");
        const fs::path target = name == absolute      ? fs::path(absolute)
                                : name == "../up.sql" ? f.temp / "up.sql"
                                                      : elsewhere / "x.sql";
        f.host.prompt.answers = {PromptAnswer::No};
        EXPECT_EQ(f.ToFile(name),
                  "error The file " + target.string() + " lies outside the output folder and was not written.")
            << name;
        EXPECT_FALSE(fs::exists(target)) << name;
        ASSERT_EQ(f.host.prompt.shown.size(), 1u);
        EXPECT_NE(f.host.prompt.shown[0].text.find("The template Body writes the file " + target.string()),
                  std::string::npos)
            << f.host.prompt.shown[0].text;

        f.host.prompt.answers = {PromptAnswer::Yes};
        EXPECT_EQ(f.ToFile(name), "") << name;
        EXPECT_EQ(ReadTextFile(target), f.written) << name;
        // Allowed once: the same file asks no more in this run.
        EXPECT_EQ(f.ToFile(name), "") << name;
        EXPECT_EQ(f.host.prompt.shown.size(), 2u) << name;
        fs::remove(target);
    }
}

TEST(FileMacrosTest, AllAllowsEveryFileOfTheRunAndAnUnattendedRunWritesNothing) {
    TempFolder elsewhere;
    FileMacros f;
    f.host.prompt.answers = {PromptAnswer::All};
    EXPECT_EQ(f.ToFile((elsewhere / "a.sql").string()), "");
    EXPECT_EQ(f.ToFile((elsewhere / "b.sql").string()), "");
    EXPECT_EQ(f.host.prompt.shown.size(), 1u);

    FileMacros quiet;  // a prompt nobody answers says neither Yes nor All
    EXPECT_EQ(quiet.ToFile((elsewhere / "c.sql").string()), "error The file " + (elsewhere / "c.sql").string() +
                                                                " lies outside the output folder and was not written.");
    EXPECT_FALSE(fs::exists(elsewhere / "c.sql"));
}

TEST(FileMacrosTest, FilesAreReadAsTemplatesOrIncludedAsTheyAre) {
    FileMacros f;
    WriteFile(f.out / "part.tpl", "-- %TABLENAME%\r\n{1 = 2}\nskipped\n");
    WriteFile(f.out / "plain.txt", "a %TABLENAME%\nb");
    EXPECT_EQ(f.Line("@TEMPLATEFROMFILE(ignored, part.tpl)"), "-- Customer\r");
    EXPECT_EQ(f.Line("@INCLUDEFROMFILE('plain.txt')"), "a %TABLENAME%\r\nb\r\n");
    const std::string missing = f.Line("@INCLUDEFROMFILE('none.txt')");
    EXPECT_NE(missing.find((f.out / "none.txt").string()), std::string::npos) << missing;
    EXPECT_NE(missing.find("\rIncludeFromFile: 'none.txt'"), std::string::npos) << missing;
}

TEST(FileMacrosTest, AFileThatCannotBeWrittenNamesItselfAndTheReasonAndKeepsWhatWasThere) {
    FileMacros f;
    fs::create_directories(f.out / "taken" / "inner");
    const std::string message = f.ToFile("taken");
    EXPECT_NE(message.find((f.out / "taken").string()), std::string::npos) << message;
    EXPECT_NE(message.find("is a folder"), std::string::npos) << message;
    EXPECT_TRUE(fs::is_directory(f.out / "taken" / "inner"));

    // Only folders below the output folder are made: not a folder outside it, nor the output folder.
    TempFolder elsewhere;
    f.host.prompt.answers = {PromptAnswer::All};
    const fs::path outside = elsewhere / "missing" / "x.sql";
    EXPECT_EQ(f.ToFile(outside.string()), "error Unable to save file \"" + outside.string() + "\": the folder \"" +
                                              outside.parent_path().string() + "\" does not exist");
    EXPECT_FALSE(fs::exists(elsewhere / "missing"));
    fs::remove_all(f.out);
    EXPECT_NE(f.ToFile("sub/a.sql").find("the folder \"" + (f.out / "sub").string() + "\" does not exist"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(f.out));
}

}  // namespace
}  // namespace zentaro::testing
