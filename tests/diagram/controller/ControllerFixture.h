/*
 * Drives a tgraphcontext2 against test doubles, so that a test can act on a diagram and then read
 * what happened from plain lists of strings. A test fills the model through p, calls Build to turn
 * a submodel into shapes, and then works on the controller. What the controller tells its
 * surroundings lands in window.events, editors.opened and the prompt's shown list, in call order.
 * Answers to prompts have to be set before the action that asks for them.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagram/controller/tgraphcontext2.h"
#include "diagram/shapes/tgraph_entita.h"
#include "diagram/shapes/tgraph_relace.h"
#include "support/diagram/FakeRepaintSink.h"
#include "support/diagram/FakeTextMetrics.h"
#include "support/diagram/RecordingCanvas.h"
#include "support/project/ModelBuilder.h"

// A diagram controller on a recording canvas with fake metrics, over a model on the test
// database, with a window and editors that write down what reaches them.
namespace zentaro::testing {

// Each notification becomes one short text, so a test can compare a whole sequence, order
// included, in a single check. Entity and process edits both read "edited" plus the ID, so only
// the ID and the test's own setting tell them apart.
class RecordingWindow : public IDiagramWindow {
public:
    void BusyChanged(bool busy) override { events.push_back(busy ? "busy" : "idle"); }
    void ObjectRemoved(int32_t entityId, std::optional<int32_t> submodelId) override {
        events.push_back("removed " + std::to_string(entityId) +
                         (submodelId ? " from " + std::to_string(*submodelId) : std::string()));
    }
    void EntityInserted(int32_t entityId) override { events.push_back("inserted " + std::to_string(entityId)); }
    void EntityEdited(int32_t entityId) override { events.push_back("edited " + std::to_string(entityId)); }
    void AttributeDragStarted(const std::string& name) override { events.push_back("drag " + name); }
    void AttributeDragEnded() override { events.push_back("drag ended"); }
    void ResetToolAfterUse() override { events.push_back("reset tool"); }
    // The level is set by hand and does not follow the diagram that was built, so a test that
    // builds another level has to change it too.
    int32_t CurrentDfdLevel() const override { return level; }
    void ProcessInserted(int32_t processId) override { events.push_back("process " + std::to_string(processId)); }
    void ProcessDeleted(int32_t processId) override { events.push_back("deleted " + std::to_string(processId)); }
    void ProcessEdited(int32_t processId) override { events.push_back("edited " + std::to_string(processId)); }
    void ProcessLevelsRemoved(int32_t processId) override {
        events.push_back("levels removed " + std::to_string(processId));
    }
    void EnterProcessLevel(int32_t processId) override { events.push_back("enter " + std::to_string(processId)); }

    std::vector<std::string> events;
    int32_t level = 0;
};

class RecordingEditors : public IObjectEditors {
public:
    bool EditEntity(TProjekt&, TEntita& entity) override {
        // The name is logged before the rename below, so the list holds the name the editor was
        // given.
        opened.push_back("entity " + entity.NAME);
        if (accept) {
            entity.NAME = "Renamed";
        }
        return accept;
    }
    bool EditRelationship(TProjekt&, TRelace& relation) override {
        opened.push_back("relationship " + relation.NAME);
        return accept;
    }
    bool EditNote(TProjekt&, TFreetext&) override {
        opened.push_back("note");
        return accept;
    }
    bool EditStamp(TProjekt&) override {
        opened.push_back("stamp");
        return accept;
    }
    bool EditProcess(TProjekt&, TProces& process) override {
        opened.push_back("process " + process.NAME);
        // The flag changes only when the edit is accepted and a value was set; otherwise the
        // process keeps what it had.
        if (accept && lowestLevel) {
            process.LOWESTLEVEL = *lowestLevel;
        }
        return accept;
    }
    bool EditDataStore(TProjekt&, TDataStore& store) override {
        opened.push_back("data store " + store.NAME);
        return accept;
    }
    bool EditTerminator(TProjekt&, TTerminator& terminator) override {
        opened.push_back("terminator " + terminator.NAME);
        return accept;
    }
    bool EditDataFlow(TProjekt&, TDataFlow& flow) override {
        opened.push_back("flow " + flow.NAME);
        return accept;
    }

    std::vector<std::string> opened;
    bool accept = true;
    std::optional<bool> lowestLevel;  // what the process editor sets
};

struct ControllerParts {
    RecordingCanvas canvas;
    FakeTextMetrics metrics;
    StaticDrawingSettings settings;
    FakeRepaintSink sink;
};

struct ControllerFixture {
    ControllerFixture() {
        parts.settings.pageVisible = false;
        controller.SetRepaintSink(&parts.sink);
        p.model.EnsureMainSubmodel();
    }

    // The diagram of the submodel drawn from the model, laid out and routed.
    void Build(int32_t submodelId = 0) {
        // The ID must belong to an existing submodel, because the result of the lookup below is
        // dereferenced at once. The constructor makes sure that 0 works.
        p.model.IDSUBMOD = submodelId;
        controller.BuildErdDiagram(*p.model.Submodels.FindById(submodelId));
        controller.RefreshDiagram();
        Draw();
    }
    void Draw() {
        // Marked dirty on each call, so a repeated Draw does not depend on the state the last one
        // left.
        controller.SetDirty(true);
        controller.DrawAll(false);
    }
    // For shapes that must be on the diagram. A test for absence calls FindEntityShape itself and
    // compares with null.
    tgraph_entita& Box(const TEntita& entity) { return *controller.FindEntityShape(entity.ID); }
    tgraph_relace& Line(const TRelace& relation) { return *controller.FindRelationshipShape(relation.ID); }
    // Prompts add up over the whole test, so a second action's questions follow the first one's
    // unless the shown list is cleared.
    std::vector<std::string> Questions() const {
        std::vector<std::string> texts;
        for (const auto& shown : p.global.prompt.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }
    // Replaces the answers still waiting instead of adding to them.
    void Answer(std::initializer_list<PromptAnswer> answers) { p.global.prompt.answers = answers; }

    TestProject p;
    ControllerParts parts;
    RecordingWindow window;
    RecordingEditors editors;
    // Declared last because it is built from references and pointers to the members above: they
    // exist before it and are destroyed after it.
    tgraphcontext2 controller{parts.canvas, parts.metrics, parts.settings, p.model, &window, &editors};
};

}  // namespace zentaro::testing
