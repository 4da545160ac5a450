#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "model/automation/DispTypes.h"
#include "project/modelfile/ModelFile.h"
#include "project/projekt/ProjectObserver.h"
#include "project/projekt/TProjekt.h"
#include "shell/logic/automation/TCommand2.h"
#include "support/DispatchCalls.h"
#include "support/SourceFolder.h"
#include "support/TempFolder.h"
#include "support/project/FakeGlobal.h"

namespace zentaro {
namespace {

using testing::CallMethod;
using testing::FakeGlobal;

DispResult CallProcedure(TZNAO& object, const std::string& name, const std::vector<Variant>& args) {
    return testing::CallByName(object, name, kDispatchMethod, args, false);
}

// The main window as the application object sees it: models are opened by plain loads.
class FakeHost : public AutomationHost {
public:
    void ShowMainWindow() override { log.push_back("show"); }
    void HideMainWindow() override { log.push_back("hide"); }
    void CascadeWindows() override { log.push_back("cascade"); }
    void TileWindows() override { log.push_back("tile"); }
    void CloseMainWindow() override { log.push_back("exit"); }
    TProjekt* OpenModelFile(const std::string& fileName) override {
        auto model = std::make_unique<TProjekt>(global);
        if (!LoadModelFile(*model, fileName)) {
            return nullptr;
        }
        models.push_back(std::move(model));
        return models.back().get();
    }
    // A window of a modified model asks first; nobody answers, so it stays.
    void CloseModelWindow(TProjekt& model) override {
        std::erase_if(models,
                      [&](const std::unique_ptr<TProjekt>& m) { return m.get() == &model && !m->IsModified(); });
    }
    TListModels& OpenModels() override { return global.OpenModels(); }

    FakeGlobal global;
    std::vector<std::unique_ptr<TProjekt>> models;
    std::vector<std::string> log;
};

class Command2Test : public ::testing::Test {
protected:
    void SetUp() override {
        host.global.LoadShippedDefinitions();
        sample = testing::SourceFolder().string() + "/data/samples/sample.dm2";
    }

    FakeHost host;
    TCommand2 command{host};
    std::string sample;
};

TEST_F(Command2Test, LoadsModelsAndReachesThemByPosition) {
    EXPECT_EQ(CallMethod(command, "ModelCount", {}).value.AsInt(), 0);
    const DispResult loaded = CallMethod(command, "LoadFromFile", {Variant::FromString(sample)});
    ASSERT_TRUE(loaded.Succeeded());
    ASSERT_EQ(loaded.value.Type(), VariantType::Dispatch);
    EXPECT_EQ(CallMethod(command, "ModelCount", {}).value.AsInt(), 1);
    const DispResult first = CallMethod(command, "Model", {Variant::FromI4(0)});
    EXPECT_TRUE(first.value.AsDispatch() == loaded.value.AsDispatch());

    const DispResult beyond = CallMethod(command, "Model", {Variant::FromI4(1)});
    EXPECT_EQ(beyond.status, DispStatus::Exception);
    EXPECT_EQ(beyond.excepInfo.description, "List index out of bounds (1)");
}

TEST_F(Command2Test, AMissingFileIsAnErrorAndShowsNoBox) {
    const DispResult result = CallMethod(command, "LoadModelFromFile", {Variant::FromString("/no/such/model.dm2")});
    EXPECT_EQ(result.status, DispStatus::Exception);
    EXPECT_EQ(result.excepInfo.description, "File /no/such/model.dm2 doesn't exist.");
    EXPECT_TRUE(host.global.prompt.shown.empty());
    EXPECT_EQ(host.global.OpenModels().Count(), 0);
}

TEST_F(Command2Test, AFileThatDoesNotLoadIsAnError) {
    testing::TempFolder folder;
    const std::string damaged = (folder / "damaged.dm2").string();
    std::ofstream(damaged) << "This is no model.";
    const DispResult result = CallMethod(command, "LoadFromFile", {Variant::FromString(damaged)});
    EXPECT_EQ(result.status, DispStatus::Exception);
    EXPECT_EQ(result.excepInfo.description, "The model was not loaded from \"" + damaged + "\".");
    // The reader's reason went to the prompt.
    EXPECT_FALSE(host.global.prompt.shown.empty());
    EXPECT_EQ(host.global.OpenModels().Count(), 0);
}

TEST_F(Command2Test, ModelCloseClosesOnlyAnOpenModel) {
    const DispResult loaded = CallMethod(command, "LoadFromFile", {Variant::FromString(sample)});
    ASSERT_TRUE(loaded.Succeeded());
    TProjekt unrelated(host.global);
    ASSERT_TRUE(CallProcedure(command, "ModelClose", {Variant::FromDispatch(unrelated.GetDispatch())}).Succeeded());
    EXPECT_EQ(host.models.size(), 1u);
    ASSERT_TRUE(CallProcedure(command, "ModelClose", {loaded.value}).Succeeded());
    EXPECT_TRUE(host.models.empty());
    // The handle of the closed model is dead; closing it again does nothing.
    EXPECT_TRUE(CallProcedure(command, "ModelClose", {loaded.value}).Succeeded());
}

TEST_F(Command2Test, AModelAScriptRunsOnIsNotClosed) {
    const DispResult loaded = CallMethod(command, "LoadFromFile", {Variant::FromString(sample)});
    ASSERT_TRUE(loaded.Succeeded());
    TProjekt& model = *host.models[0];
    model.RunningScripts = 1;
    for (const DispResult& closed :
         {CallProcedure(command, "ModelClose", {loaded.value}), CallProcedure(model, "ModelClose", {})}) {
        EXPECT_EQ(closed.status, DispStatus::Exception);
        EXPECT_EQ(closed.excepInfo.description, kScriptOnModelMessage);
    }
    EXPECT_EQ(host.models.size(), 1u);
    model.RunningScripts = 0;
    EXPECT_TRUE(CallProcedure(command, "ModelClose", {loaded.value}).Succeeded());
    EXPECT_TRUE(host.models.empty());
}

TEST_F(Command2Test, AModifiedModelStaysOpenAndTheClientLearnsWhy) {
    const DispResult loaded = CallMethod(command, "LoadFromFile", {Variant::FromString(sample)});
    ASSERT_TRUE(loaded.Succeeded());
    host.models[0]->SetModified(true);
    const std::string refusal = "The model \"" + sample + "\" has unsaved changes and was not closed.";

    const DispResult closed = CallProcedure(command, "ModelClose", {loaded.value});
    EXPECT_EQ(closed.status, DispStatus::Exception);
    EXPECT_EQ(closed.excepInfo.description, refusal);
    const DispResult exited = CallProcedure(command, "Exit", {});
    EXPECT_EQ(exited.status, DispStatus::Exception);
    EXPECT_EQ(exited.excepInfo.description, refusal);
    EXPECT_EQ(host.models.size(), 1u);
    EXPECT_TRUE(host.log.empty());
}

// Its window would ask for a name in a dialog that nobody answers.
TEST_F(Command2Test, SavingAModelThatHasNoNameIsAnErrorAndAsksNothing) {
    class CountingWindow : public ProjectObserver {
    public:
        bool SaveModel() override { return ++saves, true; }
        void CloseModel() override {}
        void RebuildDiagram() override {}
        void SubmodelViewChanged(const TSubmodel&, ViewChange) override {}
        int saves = 0;
    } window;
    TProjekt model(host.global);
    model.SetObserver(&window);
    const DispResult saved = CallProcedure(model, "Save", {});
    EXPECT_EQ(saved.status, DispStatus::Exception);
    EXPECT_NE(saved.excepInfo.description.find("no file name"), std::string::npos);
    EXPECT_EQ(window.saves, 0);

    model.FileName = "named.dm2";
    EXPECT_TRUE(CallProcedure(model, "Save", {}).Succeeded());
    EXPECT_EQ(window.saves, 1);
    model.SetObserver(nullptr);
}

// A file name from outside comes in the file system's bytes; one that went through the code page and
// lost characters on the way is refused instead of naming another file.
TEST_F(Command2Test, FileNamesReachTheFileSystemAsTheyCame) {
    testing::TempFolder folder;
    const DispResult loaded = CallMethod(command, "LoadFromFile", {Variant::FromString(sample)});
    TZNAO& model = *loaded.value.AsDispatch().Get();
    const std::string native = (folder / "报告.dm2").string();
    ASSERT_TRUE(CallProcedure(model, "SaveToFile", {Variant::FromFileName(native)}).Succeeded());
    EXPECT_TRUE(std::filesystem::is_regular_file(native));
    const DispResult again = CallMethod(command, "LoadModelFromFile", {Variant::FromFileName(native)});
    ASSERT_TRUE(again.Succeeded()) << again.excepInfo.description;

    const DispResult lossy =
        CallProcedure(model, "SaveToFile", {Variant::FromLossyString((folder / "??.dm2").string())});
    EXPECT_EQ(lossy.status, DispStatus::Exception);
    EXPECT_NE(lossy.excepInfo.description.find("cannot be kept"), std::string::npos);
    EXPECT_EQ(testing::FolderNames(folder.Path()), std::vector<std::string>{"报告.dm2"});
}

TEST_F(Command2Test, WindowMembersReachTheHost) {
    for (const char* name : {"Show", "Hide", "Tile", "Cascade", "Exit"}) {
        ASSERT_TRUE(CallProcedure(command, name, {}).Succeeded()) << name;
    }
    EXPECT_EQ(host.log, (std::vector<std::string>{"show", "hide", "tile", "cascade", "exit"}));
}

TEST_F(Command2Test, TheModelSavesItselfUnderANewName) {
    testing::TempFolder folder;
    const DispResult loaded = CallMethod(command, "LoadFromFile", {Variant::FromString(sample)});
    TZNAO& model = *loaded.value.AsDispatch().Get();
    const std::string copy = (folder / "copy.dmx").string();
    ASSERT_TRUE(CallProcedure(model, "SaveToFile", {Variant::FromString(copy)}).Succeeded());
    EXPECT_EQ(CallMethod(model, "EntityCount", {}).value.AsInt(), host.models[0]->Entities.Count());

    TProjekt reloaded(host.global);
    ASSERT_TRUE(LoadModelFile(reloaded, copy));
    StringList original, again;
    WriteXml(*host.models[0], original);
    WriteXml(reloaded, again);
    EXPECT_EQ(original, again);

    const DispResult failed =
        CallProcedure(model, "SaveToFile", {Variant::FromString((folder / "copy.dmx" / "x.dm2").string())});
    EXPECT_EQ(failed.status, DispStatus::Exception);
    EXPECT_NE(failed.excepInfo.description.find("was not saved"), std::string::npos);
}

}  // namespace
}  // namespace zentaro
