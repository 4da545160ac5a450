#include <gtest/gtest.h>

#include <stdexcept>

#include "GlobalFixture.h"
#include "project/definitions/DefinitionFileFixtures.h"
#include "project/projekt/TProjekt.h"

namespace zentaro::testing {
namespace {

TEST(TGlobalDefinitions, ABlankOrMissingDefinitionFileFallsBackToTheShippedOne) {
    for (const std::string& chosen : {std::string(), std::string("/nowhere/Other.TS2")}) {
        GlobalFixture f;
        WriteFile(f.Shipped("Zentaro.TS2"), FileText(SystemFileLines()));
        TGlobal& global = f.Make();
        global.Settings.filedef = chosen;
        EXPECT_TRUE(global.LoadDefinitionFiles()) << chosen;
        EXPECT_FALSE(global.DefinitionLoadFailed);
        EXPECT_TRUE(f.prompt.shown.empty());
        EXPECT_NE(global.Definitions().TypeSets.FindById(12), nullptr);
        // Every built-in definition has a customisation, though there is no user file.
        EXPECT_NE(global.Definitions().CustomTypeSets.FindTypeSet(14), nullptr);
        EXPECT_EQ(global.Settings.filedef, chosen);  // the choice stays; the store knows the file
        EXPECT_EQ(global.Definitions().SystemFile(), f.Shipped("Zentaro.TS2"));
    }
}

TEST(TGlobalDefinitions, AMissingOrDamagedDefinitionFileIsReportedAndStopsTheLoad) {
    {
        GlobalFixture f;
        TGlobal& global = f.Make();
        EXPECT_FALSE(global.LoadDefinitionFiles());
        EXPECT_TRUE(global.DefinitionLoadFailed);
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.shown[0].text, "Unable to load definition file " + f.Shipped("Zentaro.TS2").string());
        EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Error);
        EXPECT_EQ(global.Definitions().TypeSets.Count(), 0);
    }
    {
        GlobalFixture f;
        WriteFile(f.Shipped("Zentaro.TS2"), "<SERVERS><SERVER><ID>x</ID></SERVER></SERVERS>");
        TGlobal& global = f.Make();
        EXPECT_FALSE(global.LoadDefinitionFiles());
        EXPECT_TRUE(global.DefinitionLoadFailed);
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.shown[0].icon, PromptIcon::Error);
    }
}

TEST(TGlobalDefinitions, TheUserDefinitionFileComesFromTheSettingOrTheDataFolders) {
    GlobalFixture f;
    WriteFile(f.Shipped("Zentaro.TS2"), FileText(SystemFileLines()));
    WriteFile(f.root / "elsewhere" / "mine.TU2", FileText(UserFileLines()));
    TGlobal& global = f.Make();
    global.Settings.filedefsalter = (f.root / "elsewhere" / "mine.TU2").string();
    ASSERT_TRUE(global.LoadDefinitionFiles());
    EXPECT_EQ(global.Definitions().UserFile(), f.root / "elsewhere" / "mine.TU2");
    EXPECT_EQ(global.Definitions().CustomTypeSets.FindTypeSet(12)->DISABLED, TCustom_Typ_Sady::kDisabledByUser);
}

TEST(TGlobalExtended, ConfigIniGivesItsValuesAndTheDefaultsForTheRest) {
    GlobalFixture f;
    EXPECT_EQ(f.Make().Extended.gridcellsize, 50);  // no file at all

    WriteFile(f.Shipped("Config.ini"), "[autolayout]\r\ngridcellsize=80\r\n[system]\r\nMemoryStreamSize=64\r\n");
    WriteFile(f.UserData("Config.ini"),
              "[System]\r\nmemorystreamsize = 2048\r\nMemoryStreamSize=1\r\n"
              "[editors]\r\nIntellisenseEntityEditDisabled=2\r\nIntellisenseAttributeEditDisabled=no\r\n"
              "[autolayout]\r\ngridcellsize=wide\r\n");
    const TGlobalExtended& extended = f.Make().Extended;  // the user's copy hides the shipped one
    EXPECT_EQ(extended.MemoryStreamSize, 2048);
    EXPECT_EQ(extended.GetMemoryStreamSize(), 2048 * 1024);
    EXPECT_TRUE(extended.IntellisenseEntityEditDisabled);
    EXPECT_FALSE(extended.IntellisenseAttributeEditDisabled);
    EXPECT_FALSE(extended.IntellisenseDictTypeEditDisabled);
    EXPECT_EQ(extended.gridcellsize, 50);

    TGlobalExtended sizes;
    for (const auto& [kilobytes, bytes] : std::vector<std::pair<int32_t, int32_t>>{
             {0, 0}, {-3, 0}, {2097151, 2097151 * 1024}, {2097152, 2147483647}, {2147483647, 2147483647}}) {
        sizes.MemoryStreamSize = kilobytes;
        EXPECT_EQ(sizes.GetMemoryStreamSize(), bytes) << kilobytes;
    }
}

class FixedPrinter : public PrinterInfo {
public:
    explicit FixedPrinter(PrinterPage page, bool readable = true) : page_(page), readable_(readable) {}
    bool ReadPage(PrinterPage& page) const override {
        page = page_;
        return readable_;
    }

private:
    PrinterPage page_;
    bool readable_;
};

TEST(TPrinterParams, PaperSizeInHundredthsOfAnInchRoundedHalfToEven) {
    struct Case {
        PrinterPage page;
        bool readable;
        int32_t width;
        int32_t height;
    };
    const std::vector<Case> cases = {
        {{4960, 7016, 600, 600}, true, 827, 1169},
        {{1, 3, 200, 200}, true, 0, 2},  // 0.5 and 1.5
        {{5, 7, 200, 200}, true, 2, 4},  // 2.5 and 3.5
        {{4960, 7016, 0, 600}, true, 750, 1000},
        {{0, 7016, 600, 600}, true, 750, 1000},
        {{4960, 7016, 600, 600}, false, 750, 1000},
    };
    for (const Case& c : cases) {
        FixedPrinter printer(c.page, c.readable);
        TPrinterParams params;
        params.ReadFromPrinter(&printer);
        EXPECT_EQ(params.PaperWidth, c.width) << c.page.pageWidth << "/" << c.page.pixelsPerInchX;
        EXPECT_EQ(params.PaperHeight, c.height) << c.page.pageHeight << "/" << c.page.pixelsPerInchY;
    }
    TPrinterParams none;
    none.PaperWidth = 1;
    none.ReadFromPrinter(nullptr);
    EXPECT_EQ(none.PaperWidth, 750);
    EXPECT_EQ(none.PaperHeight, 1000);
}

TEST(TGlobalServices, TheStartupHandlerHidesTheSplashBeforeItShowsTheError) {
    GlobalFixture f;
    std::vector<std::string> steps;
    CurrentExceptionHandler() = [&steps](const std::exception&) { steps.push_back("earlier"); };
    {
        TGlobal& global = f.Make();
        global.HideSplash = [&steps] { steps.push_back("hide"); };
        global.ProcessPendingEvents = [&steps] { steps.push_back("events"); };
        global.InstallExceptionHandler();
        CurrentExceptionHandler()(std::runtime_error("Cannot start"));
        ASSERT_EQ(f.prompt.shown.size(), 1u);
        EXPECT_EQ(f.prompt.shown[0].text, "Cannot start");
        EXPECT_EQ(steps, (std::vector<std::string>{"hide", "events"}));
        global.RestoreExceptionHandler();
        CurrentExceptionHandler()(std::runtime_error("later"));
        EXPECT_EQ(steps.back(), "earlier");

        global.InstallExceptionHandler();
        f.global.reset();  // a freed object puts the earlier handler back
    }
    CurrentExceptionHandler()(std::runtime_error("after"));
    EXPECT_EQ(steps.size(), 4u);
    CurrentExceptionHandler() = nullptr;
}

TEST(TGlobalServices, ScriptLanguagesComeFromScriptListIni) {
    GlobalFixture f;
    EXPECT_EQ(f.Make().GetScriptLanguageName(2), "VBScript");
    EXPECT_EQ(f.global->ScriptLanguages.Count(), 2);

    WriteFile(f.Shipped("ScriptList.ini"),
              "[ScriptList]\r\n7=PerlScript\r\nx=Ignored\r\n0=Zero\r\n8=\r\n1=NotJScript\r\n9 = \"Python Script\"\r\n"
              "[scriptlist]\r\n7=Second\r\n");
    TGlobal& global = f.Make();
    EXPECT_EQ(global.GetScriptLanguageName(7), "PerlScript");
    EXPECT_EQ(global.GetScriptLanguageName(1), "JScript");
    EXPECT_EQ(global.GetScriptLanguageName(9), "Python Script");
    EXPECT_EQ(global.GetScriptLanguageName(8), "");
    EXPECT_EQ(global.GetScriptLanguageName(0), "");
    EXPECT_EQ(global.ScriptLanguages.Count(), 5);
}

TEST(TGlobalLifeCycle, CreateGlobalReadsEverythingAndFreeGlobalWaitsForTheModels) {
    GlobalFixture f;
    WriteFile(f.Shipped("Zentaro.TS2"), FileText(SystemFileLines()));
    WriteFile(f.locations.userSettings, "[" + NormalizeKeyPath(ConfigSubKey("desktop")) + "]\nzoom=130\n");
    std::unique_ptr<TGlobal> owned =
        CreateGlobal(f.locations, GlobalServices{f.prompt, f.guids, f.clock, f.dates, f.rng});
    TGlobal& global = *owned;
    EXPECT_EQ(global.Settings.zoom, 130);
    EXPECT_NE(global.Definitions().TypeSets.FindById(12), nullptr);
    EXPECT_EQ(global.ProgramVersion, "2.16.0");
    EXPECT_EQ(TGlobal::VersionToNumber(global.ProgramVersion), 2016000);
    {
        TProjekt model(global);
        EXPECT_EQ(model.ZOOM, 130);
        global.Gallery.Modified = true;
        EXPECT_FALSE(FreeGlobal(owned));
        EXPECT_EQ(owned.get(), &global);
        // The modified gallery was saved all the same.
        EXPECT_TRUE(std::filesystem::exists(f.UserData("Zentaro.DG2")));
    }
    EXPECT_TRUE(FreeGlobal(owned));
    EXPECT_EQ(owned, nullptr);
    CurrentExceptionHandler() = nullptr;
}

TEST(TGlobalLifeCycleDeathTest, FreeingTheObjectWhileAModelIsOpenStopsTheProgram) {
    GlobalFixture f;
    EXPECT_DEATH(
        {
            auto* global = new TGlobal(f.locations, GlobalServices{f.prompt, f.guids, f.clock, f.dates, f.rng});
            new TProjekt(*global);
            delete global;
        },
        "freed while models were open");
}

}  // namespace
}  // namespace zentaro::testing
