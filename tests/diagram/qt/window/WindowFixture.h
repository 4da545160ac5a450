#pragma once

#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "diagram/qt/DrawingPanel.h"
#include "diagram/qt/window/tf_design.h"
#include "model/common/Cp1250.h"
#include "project/modelfile/ModelFile.h"
#include "support/TempFolder.h"
#include "support/diagram/ShapeCount.h"
#include "support/project/ModelBuilder.h"
#include "support/project/ShopModel.h"
#include "support/shell/FakeDocumentEnvironment.h"
#include "support/shell/RecordingFileChooser.h"

// Diagram windows on the offscreen platform over models saved by the tests, with the prompt
// answered by the fake global.
namespace zentaro::testing {

struct WindowFixture {
    WindowFixture() { BuildShop(p); }
    ~WindowFixture() { delete window; }

    // The model saved under that name and opened again in a window.
    tf_design& Open(const std::string& name = "shop.dm2") {
        const std::filesystem::path file = folder / name;
        EXPECT_TRUE(SaveModelToFile(p.model, file));
        window = tf_design::OpenModelFile(nullptr, environment, file);
        EXPECT_NE(window, nullptr);
        window->resize(600, 400);
        window->show();
        window->Document().SetFileChooser(files);
        return *window;
    }
    int Count(int kind) const { return CountShapes(window->Controller(), kind); }
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const auto& shown : p.global.prompt.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    TestProject p;
    FakeDocumentEnvironment environment{p.global};
    TempFolder folder;
    tf_design* window = nullptr;
    RecordingFileChooser files;
};

}  // namespace zentaro::testing
