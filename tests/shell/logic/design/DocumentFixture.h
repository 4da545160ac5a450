#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "project/modelfile/ModelFile.h"
#include "shell/logic/design/ModelDocument.h"
#include "support/TempFolder.h"
#include "support/diagram/FakeTextMetrics.h"
#include "support/diagram/RecordingCanvas.h"
#include "support/diagram/ShapeCount.h"
#include "support/project/ShopModel.h"
#include "support/shell/FakeDocumentEnvironment.h"
#include "support/shell/RecordingFileChooser.h"

// Model documents without a window: the view is a fake that keeps the scroll position and writes
// down what it is told, the prompt is the fake global's.
namespace zentaro::testing {

class FakeDocumentView : public IDocumentView {
public:
    void SetContentSize(int32_t width, int32_t height) override { contentSize = {width, height}; }
    Point ScrollPosition() const override { return scroll; }
    void SetScrollPosition(Point position) override { scroll = position; }
    Rect VisibleRect() const override { return {scroll.x, scroll.y, scroll.x + viewport.x, scroll.y + viewport.y}; }
    void SetBackgroundColor(uint32_t color) override { background = color; }
    void Invalidate() override { ++invalidated; }
    void ShowTree(bool visible) override { treeShown = visible; }
    void SetTreeWidth(int32_t width) override { treeWidth = width; }
    void ToolChanged(ToolCode tool) override { shownTool = tool; }
    void SetCaption(const std::string& text) override { caption = text; }
    void StateChanged() override {
        ++stateChanges;
        if (onStateChanged) {
            onStateChanged();
        }
    }
    bool CloseWindow() override {
        ++closeRequests;
        return closes;
    }
    void BusyChanged(bool) override {}
    void AttributeDragStarted(const std::string&) override {}
    void AttributeDragEnded() override {}
    void ShowPopup(DiagramPopup popup, Point) override { popups.push_back(popup); }
    void ShowOverviewTree(const OverviewTree&, const OverviewNode* selected) override { ShowTreeSelection(selected); }
    void ShowTreeSelection(const OverviewNode* selected) override {
        treeSelected = selected != nullptr ? selected->text : "";
    }

    Point contentSize;
    Point scroll;
    Point viewport{500, 300};
    uint32_t background = 0;
    int invalidated = 0;
    bool treeShown = true;
    int32_t treeWidth = -1;
    ToolCode shownTool = ToolCode::Pointer;
    std::string caption;
    int stateChanges = 0;
    std::function<void()> onStateChanged;  // what the main window would read at each change
    int closeRequests = 0;
    bool closes = true;
    std::vector<DiagramPopup> popups;
    std::string treeSelected;  // the text of the tree's selected node
};

struct DocumentFixture {
    DocumentFixture() { BuildShop(p); }

    // The model saved under that name, read again and shown by a document.
    ModelDocument& Open(const std::string& name = "shop.dm2") {
        EXPECT_TRUE(SaveModelToFile(p.model, folder / name));
        return Show(ModelDocument::LoadModel(p.global, folder / name));
    }
    ModelDocument& Show(std::unique_ptr<TProjekt> model) {
        EXPECT_NE(model, nullptr);
        document = std::make_unique<ModelDocument>(std::move(model), canvas, metrics, environment, view, files);
        document->InitFromProject();
        return *document;
    }
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const auto& shown : p.global.prompt.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }
    int Shapes(int kind) const { return CountShapes(document->Controller(), kind); }

    TestProject p;
    TempFolder folder;
    RecordingCanvas canvas;
    FakeTextMetrics metrics;
    FakeDocumentEnvironment environment{p.global};
    FakeDocumentView view;
    RecordingFileChooser files;
    std::unique_ptr<ModelDocument> document;
};

}  // namespace zentaro::testing
