/*
 * Stands in for the version manager's surroundings so that tests can run it against real files
 * without real windows or dialogs. The fake host loads a version file into a plain model, keeps it
 * in its windows list and answers check-in questions from a queue. The fixture builds a source
 * model, a manager and a host that point at each other, and offers steps such as create, edit and
 * save. A window the manager closes is merely flagged; its model lives on until RunEventLoop
 * erases it.
 */
#include "ManagerFixture.h"

#include <algorithm>

#include "project/files/TextFile.h"
#include "project/modelfile/ModelFile.h"

namespace zentaro::testing {

// A file that fails to load adds no window and yields nullptr. Otherwise the windows list owns the
// model, and the returned pointer is good until that window is erased.
TProjekt* FakeVersionHost::OpenVersionWindow(const std::filesystem::path& file, TVerze& version, TListVerze&) {
    auto model = std::make_unique<TProjekt>(global_);
    if (!LoadModelFile(*model, file)) {
        return nullptr;
    }
    auto window = std::make_unique<FakeVersionWindow>();
    window->model = std::move(model);
    window->caption = version.GetCaption();
    windows.push_back(std::move(window));
    return windows.back()->model.get();
}

// The question is recorded before the answer is picked, so a test can inspect it even when the
// answer is Cancel.
CheckInChoice FakeVersionHost::AskCheckIn(const CheckInQuestion& question) {
    questions.push_back(question);
    if (choices.empty()) {
        return CheckInChoice::Cancel;
    }
    const CheckInChoice choice = choices.front();
    choices.pop_front();
    return choice;
}

FakeVersionWindow* FakeVersionHost::WindowOf(const TProjekt& model) {
    for (const auto& window : windows) {
        // Models are matched by address, so an equal copy of a model finds no window.
        if (window->model.get() == &model) {
            return window.get();
        }
    }
    return nullptr;
}

FakeVersionWindow* FakeVersionHost::WindowOf(const TVerze& version) {
    const TProjekt* model = version.GetModel();
    return model != nullptr ? WindowOf(*model) : nullptr;
}

void FakeVersionHost::RunEventLoop() {
    // Erasing here rather than in CloseWindow keeps the model alive while the manager finishes the
    // call that asked for the close.
    std::erase_if(windows, [](const std::unique_ptr<FakeVersionWindow>& window) { return window->closeRequested; });
}

bool FakeVersionHost::UserCloses(TProjekt& model) {
    // The query comes first because model is a dangling reference once its window is erased.
    if (!manager->QueryVersionClose(model)) {
        return false;
    }
    std::erase_if(windows,
                  [&model](const std::unique_ptr<FakeVersionWindow>& window) { return window->model.get() == &model; });
    return true;
}

ManagerFixture::ManagerFixture() {
    // Distinct version file names, one per draw.
    for (int32_t i = 1; i <= 200; ++i) {
        // The values run 37, 74, 111 and so on to 7400, without a repeat.
        p.global.rng.values.push_back(i * 37);
    }
    p.build.Entity("Source");
    p.model.FileName = folder / "source.dm2";
    // Plain text instead of a model, so any save into this file shows up as changed bytes.
    WriteFile(p.model.FileName, "the source model's own file");
    p.model.SetModified(true);
    settings.VCSSAVETYPE = 1;
    settings.VCSAskSaveType = true;
    manager = std::make_unique<VersionManager>(p.global, settings, host);
    // The host must exist before the manager that takes it, so the pointer back is set afterwards;
    // UserCloses relies on it.
    host.manager = manager.get();
}

ManagerFixture::~ManagerFixture() {
    // The windows' models go before the manager, as the program closes them first.
    host.windows.clear();
}

TVerze& ManagerFixture::CreateProject(int32_t startNumber) {
    EXPECT_TRUE(manager->CreateProject(p.model, ProjectFile(), startNumber));
    return *manager->Versions().GetItem(0);
}

void ManagerFixture::Edit(TProjekt& model, const std::string& marker) {
    ModelBuilder(model).Entity(marker);
    model.SetModified(true);
}

TVerze& ManagerFixture::SaveFrom(TVerze& version, const std::string& marker, CheckInChoice choice) {
    // A version fresh from CreateProject is already checked out, and a second check-out would
    // fail.
    if (!version.IsCheckedOut) {
        EXPECT_TRUE(manager->CheckOut(version));
    }
    Edit(ModelOf(version), marker);
    // Queued before the check-in, which may ask at once. A choice that is not asked for stays
    // queued for the next question.
    host.choices.push_back(choice);
    EXPECT_TRUE(manager->CheckInAndClose(version));
    host.RunEventLoop();
    return *manager->Versions().GetItem(manager->Versions().Count() - 1);
}

TVerze& ManagerFixture::Version(const std::string& fullText) {
    for (TVerze* version : manager->Versions().Items()) {
        if (version->VERFULL == fullText) {
            return *version;
        }
    }
    throw std::runtime_error("no version " + fullText);
}

TProjekt& ManagerFixture::ModelOf(const TVerze& version) {
    TProjekt* model = version.GetModel();
    if (model == nullptr) {
        throw std::runtime_error("version not checked out: " + version.VERFULL);
    }
    return *model;
}

std::map<std::string, std::string> ManagerFixture::Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        files[entry.path().filename().string()] = ReadTextFile(entry.path());
    }
    return files;
}

std::vector<std::string> ManagerFixture::EntitiesIn(const std::filesystem::path& file, std::string* version) {
    TProjekt model(p.global);
    std::vector<std::string> names;
    if (!LoadModelFile(model, file)) {
        // The marker keeps a failed load apart from a model without entities; the version text is
        // then left untouched.
        return {"<not loaded>"};
    }
    for (const TEntita* entity : model.Entities.Items()) {
        names.push_back(entity->NAME);
    }
    if (version != nullptr) {
        *version = model.TitleBlock.VERSION;
    }
    return names;
}

}  // namespace zentaro::testing
