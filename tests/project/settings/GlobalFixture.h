#pragma once

#include <memory>

#include "project/settings/TGlobal.h"
#include "support/FakeModel.h"
#include "support/ServiceFakes.h"
#include "support/TempFolder.h"

// A program-wide object on settings files and data folders in a fresh temp folder.
namespace zentaro::testing {

class GlobalFixture {
public:
    GlobalFixture() : locations(ConfigLocations::Under(root.Path(), root / "shipped")) {}

    TGlobal& Make() {
        global = std::make_unique<TGlobal>(locations, GlobalServices{prompt, guids, clock, dates, rng});
        return *global;
    }
    // A new object that reads the settings files.
    TGlobal& Reload() {
        Make().LoadSettings();
        return *global;
    }
    std::filesystem::path Shipped(const std::string& name) const { return locations.data.shipped / name; }
    std::filesystem::path UserData(const std::string& name) const { return locations.data.user / name; }

    TempFolder root;
    ConfigLocations locations;
    FakeUiPrompt prompt;
    SequentialGuidGenerator guids;
    FakeClock clock{45000.5};
    FakeDateFormatter dates;
    FakeRng rng;
    std::unique_ptr<TGlobal> global;
};

// A folder that cannot be made: a file lies where it should be.
inline std::filesystem::path Unwritable(const TempFolder& root, const std::string& name) {
    WriteFile(root / "blocker", "");
    return root / "blocker" / name;
}

}  // namespace zentaro::testing
