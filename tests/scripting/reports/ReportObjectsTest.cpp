/*
 * Checks that a run's script objects are created by name from the global settings, with the
 * settings read when Make is called rather than when the objects are registered. The settings
 * object must therefore stay alive as long as the providers are used.
 */
#include "scripting/reports/ReportObjects.h"

#include <gtest/gtest.h>

#include "HtmlFixture.h"
#include "project/settings/GlobalSettings.h"
#include "scripting/host/RunObjectProviders.h"
#include "scripting/reports/TZNAO_Rtf.h"

namespace zentaro::testing {
namespace {

TEST(ReportObjectsTest, RunsGetTheReportObjectsAsTheSettingsStandAtEachRun) {
    TempFolder styles;
    MakeStyleRoot(styles.Path());
    GlobalSettings settings;
    settings.pathstyles = styles.Path().string();
    settings.filehtml = "/reports/first/index.htm";
    RunObjectProviders providers;
    RegisterReportObjects(providers, settings);

    EXPECT_NE(dynamic_cast<TZNAO_Rtf*>(providers.Make("Rtf", nullptr).get()), nullptr);
    std::unique_ptr<TZNAO> made = providers.Make("HTML", nullptr);
    auto* html = dynamic_cast<TZNAO_HTML*>(made.get());
    ASSERT_NE(html, nullptr);
    html->SetFileName("model.htm");
    EXPECT_EQ(html->Path(), "/reports/first/");
    html->ScanStyleFolders();
    EXPECT_NE(html->StyleFolders().Find("blue"), nullptr);

    // Changing the setting without registering again must affect the next object made. The name is
    // looked up without regard to case, and assigning made destroys the first object, so html has
    // to be fetched anew.
    settings.filehtml = "/reports/second/index.htm";
    made = providers.Make("html", nullptr);
    html = dynamic_cast<TZNAO_HTML*>(made.get());
    ASSERT_NE(html, nullptr);
    html->SetFileName("model.htm");
    EXPECT_EQ(html->Path(), "/reports/second/");
}

}  // namespace
}  // namespace zentaro::testing
