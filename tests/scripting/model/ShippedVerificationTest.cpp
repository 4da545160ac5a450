/*
 * Runs VerifyByScript on small models and compares its return value and its lines with what is
 * expected, for whole models from golden files. The fixture ties a script context to a project, a
 * fake user interface and a fake date formatter; a test fills the model first and then verifies
 * it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "model/common/Text.h"
#include "scripting/host/HostFixture.h"
#include "scripting/model/VerifyByScript.h"
#include "scripting/objects/ObjectsFixture.h"
#include "scripting/objects/ScriptTextFile.h"
#include "support/SourceFolder.h"
#include "support/project/VerificationModels.h"

// The shipped "Verification" template on small models; the expected lines are golden files that
// ZENTARO_WRITE_SAMPLES=1 writes again.
namespace zentaro::testing {
namespace {

namespace fs = std::filesystem;

fs::path GoldenPath(const std::string& name) {
    return SourceFolder() / "tests/scripting/golden" / name;
}

struct ShippedVerification : HostFixture {
    // The context gets pointers to members of this fixture, so it can be used only as long as the
    // fixture lives. The language is fixed because the expected lines are English.
    ShippedVerification() {
        context.definitions = &p.global.Definitions();
        context.ui = &ui;
        context.dates = &dates;
        settings.defaultlanguage = "ENU";
    }

    VerificationProject p;
    FakeScriptUi ui;
    FakeDateFormatter dates;
};

TEST(ShippedVerification, GoldenLinesOfTheFixtureModels) {
    struct Case {
        const char* golden;
        std::function<void(TProjekt&)> build;
        bool passes;
    };
    const Case cases[] = {
        {"verification-clean.txt", BuildCleanModel, true},
        {"verification-faulty.txt", BuildFaultyModel, false},
        {"verification-dfd.txt", BuildDfdModel, false},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the models and the recorded boxes apart.
        ShippedVerification f;
        c.build(f.p.model);
        StringList lines;
        EXPECT_EQ(VerifyByScript(f.context, f.p.model, lines), c.passes) << c.golden;
        // The check runs unattended, so findings go into the lines and no message box may appear.
        EXPECT_TRUE(f.Boxes().empty()) << c.golden;
        const std::string text = JoinLines(lines);
        // With the variable set, the file is written before it is compared. The comparison below
        // then shows just that saving and loading keep the lines, not that they are right.
        if (std::getenv("ZENTARO_WRITE_SAMPLES") != nullptr) {
            SaveScriptTextFile(GoldenPath(c.golden), lines, false);
        }
        EXPECT_EQ(text, JoinLines(LoadScriptTextFile(GoldenPath(c.golden)))) << c.golden;
    }
}

// The check before a script is generated leaves the data-flow diagram out: its findings (an empty
// process specification is an error) say nothing about the script.
TEST(ShippedVerification, ForADatabaseScriptTheDataFlowFindingsDoNotCount) {
    ShippedVerification f;
    BuildDfdModel(f.p.model);
    StringList lines;
    EXPECT_TRUE(VerifyByScript(f.context, f.p.model, lines, VerifyScope::DatabaseScript));
    // Stops here on an empty list, where back() would be undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Verification finished: 0 error(s), 0 warning(s), 0 hint(s).");
    // The same model fails under the default scope, which shows that the pass above comes from the
    // scope and not from the model.
    StringList model;
    EXPECT_FALSE(VerifyByScript(f.context, f.p.model, model));
}

TEST(ShippedVerification, AnEmptyModelPasses) {
    ShippedVerification f;
    StringList lines;
    EXPECT_TRUE(VerifyByScript(f.context, f.p.model, lines));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Verification finished: 0 error(s), 0 warning(s), 0 hint(s).");
}

}  // namespace
}  // namespace zentaro::testing
