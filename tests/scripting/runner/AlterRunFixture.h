#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/stream/ByteWriter.h"
#include "project/modelfile/ModelFile.h"
#include "scripting/host/TemplateFixture.h"
#include "scripting/objects/ObjectsFixture.h"
#include "scripting/objects/TConsole.h"
#include "scripting/runner/AlterScriptRun.h"
#include "versions/compare/TProjZmeny.h"

namespace zentaro::testing {

// An old model with Customer and Product and the new one, its copy read back (so the objects keep
// their GUIDs) for a test to change; the run's "Log" keeps its lines.
struct AlterRunFixture : TemplateFixture {
    AlterRunFixture() {
        context.ui = &ui;
        context.dates = &dates;
        TEntita& customer = p.build.Entity("Customer");
        p.build.Key(customer, "Id");
        p.build.Key(p.build.Entity("Product"), "Id");
        ByteWriter writer;
        WriteToStream(p.model, writer);
        newModel = std::make_unique<TProjekt>(p.model.Global());
        LoadFromMemory(*newModel, writer.TakeBytes());
        log.OnWriteln = [this](TConsole&, const std::string& text) { lines.push_back(text); };
    }
    void Compare() {
        changes.NewModel = newModel.get();
        changes.OldModel = &p.model;
        changes.CompareProjects();
    }
    AlterScriptOutcome Run() { return RunAlterScript(context, {changes, p.model, *newModel, log, {}, {}}); }

    FakeScriptUi ui;
    FakeDateFormatter dates;
    std::unique_ptr<TProjekt> newModel;
    FakeUiPrompt comparePrompt;
    TProjZmeny changes{comparePrompt};
    TConsole log{dates, [] {}};
    std::vector<std::string> lines;
};

}  // namespace zentaro::testing
