/*
 * Tests the logic behind several dialogs without opening them: choosing and enabling target
 * databases, the tip of the day, support request codes and the help map. The database tests share
 * a fixture that writes a definition file and loads it into a program-wide object, while the
 * others build their input from temporary folders, literal text or the shipped help folder. The
 * last test walks the links between the help pages as a graph.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "project/definitions/DefinitionFileFixtures.h"
#include "project/settings/GlobalFixture.h"
#include "shell/logic/dialogs/EnabledDatabasesLogic.h"
#include "shell/logic/dialogs/SupportRequest.h"
#include "shell/logic/dialogs/TargetDatabaseChoice.h"
#include "shell/logic/dialogs/TipOfTheDayLogic.h"
#include "shell/logic/help/HelpMap.h"
#include "support/SourceFolder.h"

namespace zentaro::testing {
namespace {

// A program-wide object with the two fixture definitions (12 "Tiny SQL", 14 "Small ČSQL") and a
// third one, 20 "Acme", that is disabled itself.
class DefinitionsFixture : public ::testing::Test {
protected:
    DefinitionsFixture() : global(f.Make()) {
        StringList lines = SystemFileLines();
        const StringList acme = ServerLines(20, "Acme", false);
        // Inserting before the last line keeps the file's closing line at its end.
        lines.insert(lines.end() - 1, acme.begin(), acme.end());
        std::string text = FileText(lines);
        // Acme was put in last, so the last such tag in the text is its own. The 22 is the length
        // of the tag being replaced.
        const size_t last = text.rfind("<DISABLED>0</DISABLED>");
        text.replace(last, 22, "<DISABLED>1</DISABLED>");
        WriteFile(f.Shipped("Zentaro.TS2"), text);
        global.LoadDefinitionFiles();
    }

    DefinitionStore& Definitions() { return global.Definitions(); }
    // Reads the user's override, not the definition's own flag. The override must exist, since the
    // found type set is used without a null check.
    uint8_t Customisation(int32_t id) { return Definitions().CustomTypeSets.FindTypeSet(id)->DISABLED; }

    // Must stay declared before global, which the constructor initialises from f.Make().
    GlobalFixture f;
    TGlobal& global;
};

TEST_F(DefinitionsFixture, TargetDatabasesAreTheOfferedOnesSortedByName) {
    ASSERT_EQ(Definitions().TypeSets.Count(), 3);
    const std::vector<DatabaseItem> items = OfferedDatabasesByName(Definitions());
    // Acme is disabled itself and drops out. "Small" comes before "Tiny" although its id 14 is the
    // higher one, so the order is by name and not by id.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "Small \xC8SQL");
    EXPECT_EQ(items[1].id, 12);

    TargetDatabaseChoice choice;
    EXPECT_EQ(choice.Result(true), 0);  // OK before any choice
    choice.Choose(14);
    // Without OK the result is 0 even though 14 has been chosen.
    EXPECT_EQ(choice.Result(false), 0);
    EXPECT_EQ(choice.Result(true), 14);
}

TEST_F(DefinitionsFixture, EnabledDatabasesWriteTheUserFileAfterEveryCheck) {
    EnabledDatabasesLogic logic(Definitions(), f.prompt);
    ASSERT_EQ(logic.Items().size(), 3u);
    const EnabledDatabaseItem& acme = logic.Items()[2];
    EXPECT_EQ(acme.name, "Acme");
    EXPECT_EQ(acme.description, "Tiny");
    EXPECT_TRUE(acme.disabledItself);
    EXPECT_FALSE(acme.checked);
    EXPECT_TRUE(logic.Items()[0].checked);

    const std::filesystem::path userFile = f.UserData("Zentaro.TU2");
    ASSERT_TRUE(logic.SetChecked(2, true));
    // The override holds 2 for enabled against the definition's own flag, 0 for no override and 1
    // for disabled. Checking Acme therefore writes 2, unchecking it goes back to 0 because it is
    // disabled anyway, and unchecking "Tiny SQL" below needs a 1.
    EXPECT_EQ(Customisation(20), 2);
    EXPECT_TRUE(Definitions().IsOffered(20));
    // The file is read while the logic object is still alive, which shows that the write happens
    // on the check and not at the end.
    EXPECT_NE(ReadFile(userFile).find("<DISABLED>2</DISABLED>"), std::string::npos);
    EXPECT_EQ(OfferedDatabases(Definitions()).size(), 3u);

    ASSERT_TRUE(logic.SetChecked(2, false));
    EXPECT_EQ(Customisation(20), 0);
    ASSERT_TRUE(logic.SetChecked(0, false));
    EXPECT_EQ(Customisation(12), 1);
    EXPECT_FALSE(Definitions().IsOffered(12));
    EXPECT_TRUE(f.prompt.shown.empty());
}

TEST_F(DefinitionsFixture, AUserFileThatCannotBeWrittenIsReportedAndTheChoiceStays) {
    // "blocker" is a plain file, so nothing can be created beneath it and saving to that path has
    // to fail.
    WriteFile(f.root / "blocker", "");
    Definitions().LoadCustomTypeSets(f.root / "blocker" / "Zentaro.TU2");
    EnabledDatabasesLogic logic(Definitions(), f.prompt);
    EXPECT_FALSE(logic.SetChecked(1, false));
    ASSERT_EQ(f.prompt.shown.size(), 1u);
    EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Error);
    // The false result reports the failed write; the override in memory and the item's check mark
    // have changed all the same.
    EXPECT_EQ(Customisation(14), 1);
    EXPECT_FALSE(logic.Items()[1].checked);
}

TEST(TipOfTheDayLogicTest, TipsAreSortedAndTheUsersCopyWins) {
    TempFolder root;
    const DataFolders folders{root / "shipped", root / "user"};
    // Two names must be left out: "Other.html" for its beginning and "Tip03.txt" for its
    // extension. The extension is matched without case, but the sort heeds case, so "tip01.HTML"
    // comes after "Tip10.html".
    for (const char* name : {"Tip10.html", "Tip02.html", "tip01.HTML", "Other.html", "Tip03.txt"}) {
        WriteFile(folders.shipped / "tips" / name, "");
    }
    WriteFile(folders.user / "tips" / "Tip02.html", "mine");
    const std::vector<std::filesystem::path> tips = TipOfTheDayLogic::FindTips(folders);
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[0].filename(), "Tip02.html");
    // Both folders hold a "Tip02.html"; the folder of the one entry left shows that the user's
    // file replaced the shipped one.
    EXPECT_EQ(tips[0].parent_path(), folders.user / "tips");
    EXPECT_EQ(tips[1].filename(), "Tip10.html");
    EXPECT_EQ(tips[2].filename(), "tip01.HTML");
    EXPECT_TRUE(TipOfTheDayLogic::FindTips({root / "none", root / "nothing"}).empty());
}

TEST(TipOfTheDayLogicTest, TheSameTipFromMiddayToMiddayAndNavigationWraps) {
    TipOfTheDayLogic logic({"a", "b", "c"});
    // Until a tip is chosen the index is -1 and there is no current tip.
    EXPECT_EQ(logic.TipIndex(), -1);
    EXPECT_FALSE(logic.CurrentTip());
    // The date is rounded to a whole day and taken modulo the number of tips. 45001.49 and
    // 45000.51 both round to 45001 and give index 1, while 45000.5 rounds to 45000 and gives index
    // 0.
    logic.ChooseTipOfDay(45001.49);
    EXPECT_EQ(logic.TipIndex(), 45001 % 3);
    logic.ChooseTipOfDay(45000.5);  // halves round to even
    EXPECT_EQ(logic.TipIndex(), 45000 % 3);
    logic.ChooseTipOfDay(45000.51);
    EXPECT_EQ(logic.TipIndex(), 45001 % 3);

    // 2 % 3 is the last index, so the next step forward has to wrap to "a" and the step back has
    // to wrap to "c".
    logic.ChooseTipOfDay(2.0);
    EXPECT_EQ(*logic.CurrentTip(), "c");
    logic.NextTip();
    EXPECT_EQ(*logic.CurrentTip(), "a");
    logic.PreviousTip();
    EXPECT_EQ(*logic.CurrentTip(), "c");
    logic.NextTip();
    logic.PreviousTip();
    logic.PreviousTip();
    EXPECT_EQ(*logic.CurrentTip(), "b");

    // With no tips there is nothing to take a remainder by, and both choosing and stepping must
    // leave the index at -1.
    TipOfTheDayLogic none({});
    none.ChooseTipOfDay(45000);
    none.NextTip();
    EXPECT_EQ(none.TipIndex(), -1);
}

TEST(TipOfTheDayLogicTest, DontDisplayAgainSwitchesTheSettingOffForGood) {
    GlobalFixture f;
    TGlobal& global = f.Make();
    CloseTipWindow(global, false);
    EXPECT_TRUE(global.Settings.TipOfTheDay);
    CloseTipWindow(global, true);
    EXPECT_FALSE(global.Settings.TipOfTheDay);
    // Reading the setting again after a reload shows that it was saved and not just changed in
    // memory.
    EXPECT_FALSE(f.Reload().Settings.TipOfTheDay);
}

TEST(SupportRequestTest, Codes) {
    const char* const expected[] = {"sup", "sal", "bug", "sug", "oth"};
    // The category is passed as a position, so the order of the codes is part of what is checked.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(SupportCategoryCode(i), expected[i]);
    }
    EXPECT_EQ(SupportDatabaseCode(std::nullopt), ".");
    EXPECT_EQ(SupportDatabaseCode(500), "500");
}

TEST(HelpMapTest, ContextsNamePagesAndTheRestShowTheIndex) {
    // Covers a comment, a CRLF line end, blanks around key and page, a key that is no number and
    // an entry without a page. Just 5 and 115 are kept; 508 has no page and so falls back to the
    // index.
    const HelpMap map = HelpMap::FromText("# window help\r\n5=main.html\n 115 = target.html \nx=bad.html\n508=\n");
    EXPECT_EQ(map.PageOf(5), "main.html");
    EXPECT_EQ(map.PageOf(115), "target.html");
    EXPECT_EQ(map.PageOf(508), "index.html");
    EXPECT_EQ(map.Pages().size(), 2u);
    EXPECT_TRUE(HelpMap::Load("/nonexistent").Pages().empty());
}

TEST(HelpMapTest, TheShippedHelpHasAPageForEveryContextTheWindowsUse) {
    const std::filesystem::path help = SourceFolder() / "data" / "help";
    const HelpMap map = HelpMap::Load(help);
    for (const int context : {5, 115, 508}) {
        // PageOf answers with the index for an unknown context, which would hide a missing entry,
        // so the entry itself is checked first.
        ASSERT_EQ(map.Pages().count(context), 1u) << context;
        EXPECT_TRUE(std::filesystem::is_regular_file(help / map.PageOf(context))) << context;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(help / HelpMap::kIndexPage));
}

// A page that no path of links from the index reaches, or a link or context naming a file that is
// not shipped, is lost to the reader.
TEST(HelpMapTest, EveryShippedPageIsReachedFromTheIndexAndEveryLinkAndContextNamesAShippedFile) {
    const std::filesystem::path help = SourceFolder() / "data" / "help";
    std::map<std::string, std::set<std::string>> links;  // page -> the files it links to
    // Captures the file name without its fragment: "a.html#top" gives "a.html". Links containing a
    // colon before any fragment, such as those with a scheme, do not match, nor do links that are
    // a fragment alone.
    static const std::regex kLink(R"re((?:href|src)="([^"#:]+)(?:#[^"]*)?")re");
    for (const auto& entry : std::filesystem::directory_iterator(help)) {
        if (entry.path().extension() == ".html") {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Taking the reference creates the entry, so a page without links is still known as a
            // page.
            std::set<std::string>& out = links[entry.path().filename().string()];
            for (auto it = std::sregex_iterator(text.begin(), text.end(), kLink); it != std::sregex_iterator(); ++it) {
                out.insert((*it)[1]);
            }
        }
    }
    // Guards against an empty or wrong folder, with which the loops below would have little or
    // nothing to check.
    ASSERT_GT(links.size(), 10u);
    std::set<std::string> reached{HelpMap::kIndexPage};
    std::vector<std::string> next{HelpMap::kIndexPage};
    while (!next.empty()) {
        const std::string page = next.back();
        next.pop_back();
        for (const std::string& link : links[page]) {
            EXPECT_TRUE(std::filesystem::is_regular_file(help / link)) << page << " links to " << link;
            // Files that are not pages, such as images, are checked for existence but not
            // followed. A page is queued just the first time it is reached, so pages linking to
            // each other cannot keep the loop going.
            if (links.count(link) == 1 && reached.insert(link).second) {
                next.push_back(link);
            }
        }
    }
    for (const auto& [page, pageLinks] : links) {
        EXPECT_EQ(reached.count(page), 1u) << page << " is reached from no page of the index";
    }
    const HelpMap map = HelpMap::Load(help);
    for (const auto& [context, page] : map.Pages()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(help / page)) << context << "=" << page;
    }
}

}  // namespace
}  // namespace zentaro::testing
