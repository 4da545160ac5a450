#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "project/settings/GlobalSettings.h"
#include "support/TempFolder.h"
#include "support/project/ModelBuilder.h"
#include "versions/manager/VersionManager.h"

// A version manager with diagram windows that are plain models, dialogs that answer from queues,
// and real files in a temporary folder.
namespace zentaro::testing {

// A diagram window of a checked-out version, as the manager sees it.
struct FakeVersionWindow {
    std::unique_ptr<TProjekt> model;
    std::string caption;
    bool closeRequested = false;
    int broughtToFront = 0;
};

class FakeVersionHost : public VersionManagerHost {
public:
    explicit FakeVersionHost(FakeGlobal& global) : global_(global) {}

    TProjekt* OpenVersionWindow(const std::filesystem::path& file, TVerze& version, TListVerze& list) override;
    void SetWindowCaption(TProjekt& model, const std::string& caption) override { WindowOf(model)->caption = caption; }
    void BringToFront(TProjekt& model) override { ++WindowOf(model)->broughtToFront; }
    void CloseWindow(TProjekt& model) override { WindowOf(model)->closeRequested = true; }
    CheckInChoice AskCheckIn(const CheckInQuestion& question) override;
    std::filesystem::path ChooseProjectFile() override { return projectFile; }
    void AddRecentFile(const std::filesystem::path& file) override { recentFiles.push_back(file); }
    void SetCaption(const std::string& text) override { caption = text; }
    void TreeChanged() override { ++treeBuilds; }
    void NodeChanged(int32_t) override {}
    void DetailsChanged() override {}

    // The window of the model; nullptr when it has none (any more).
    FakeVersionWindow* WindowOf(const TProjekt& model);
    FakeVersionWindow* WindowOf(const TVerze& version);
    // The requested closes complete, as the event loop would: those windows and models go.
    void RunEventLoop();
    // The user closes the window: its close query, and the window goes when that agrees.
    bool UserCloses(TProjekt& model);

    VersionManager* manager = nullptr;
    std::vector<std::unique_ptr<FakeVersionWindow>> windows;
    std::deque<CheckInChoice> choices;  // Cancel once they run out
    std::vector<CheckInQuestion> questions;
    std::filesystem::path projectFile;
    std::vector<std::filesystem::path> recentFiles;
    std::string caption;
    int treeBuilds = 0;

private:
    FakeGlobal& global_;
};

struct ManagerFixture {
    ManagerFixture();
    ~ManagerFixture();

    // A new project from the source model at "project.dp2", started at that number.
    TVerze& CreateProject(int32_t startNumber = 1);
    // The version's model changed: an entity named marker added, the model marked modified.
    static void Edit(TProjekt& model, const std::string& marker);
    // Checked out, edited with the marker and checked in ("In") with the choice; the window closed.
    TVerze& SaveFrom(TVerze& version, const std::string& marker, CheckInChoice choice);
    TVerze& Version(const std::string& fullText);
    TProjekt& ModelOf(const TVerze& version);
    // Each file of the folder with its bytes.
    std::map<std::string, std::string> Files() const;
    // The entity names of the model in the file, and its title-block VERSION.
    std::vector<std::string> EntitiesIn(const std::filesystem::path& file, std::string* version = nullptr);
    std::filesystem::path ProjectFile() const { return folder / "project.dp2"; }
    size_t Shown() const { return p.global.prompt.shown.size(); }

    TestProject p;
    TempFolder folder;
    GlobalSettings settings;
    FakeVersionHost host{p.global};
    std::unique_ptr<VersionManager> manager;
};

}  // namespace zentaro::testing
