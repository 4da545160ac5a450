#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "project/settings/TGlobal.h"
#include "shell/ShellFixture.h"
#include "support/FakeModel.h"
#include "support/ServiceFakes.h"
#include "support/SourceFolder.h"
#include "support/TempFolder.h"

namespace zentaro::testing {

// The shipped data of the source tree.
inline std::filesystem::path SourceData() {
    return SourceFolder() / "data";
}

// The program-wide object as the program makes it, on fresh settings in a temp folder and the
// shipped definitions; prompts are recorded and answered from a queue.
class MainWindowFixture : public ::testing::Test {
protected:
    MainWindowFixture() : locations(ConfigLocations::Under(root.Path(), SourceData())) {
        global = std::make_unique<TGlobal>(locations, GlobalServices{prompt, guids, clock, dates, rng});
        global->LoadSettings();
        global->LoadDefinitionFiles();
        global->Settings.TipOfTheDay = false;
        global->Settings.GalleryVisible = false;
    }
    ~MainWindowFixture() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A copy of the sample model under a new name.
    std::string SampleCopy(const std::string& name) {
        const std::filesystem::path target = root / name;
        std::filesystem::copy_file(SourceData() / "samples" / "sample.dm2", target,
                                   std::filesystem::copy_options::overwrite_existing);
        return target.string();
    }

    TempFolder root;
    ConfigLocations locations;
    FakeUiPrompt prompt;
    SequentialGuidGenerator guids;
    FakeClock clock{45000.5};
    FakeDateFormatter dates;
    FakeRng rng;
    std::unique_ptr<TGlobal> global;
};

}  // namespace zentaro::testing
