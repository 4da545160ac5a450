#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "project/files/TextFile.h"
#include "scripting/dialogs/ExecScriptFixture.h"
#include "scripting/reports/RtfReport.h"
#include "support/ExpectInOrder.h"
#include "support/TempFolder.h"
#include "support/project/ReportModels.h"
#include "versions/compare/TProjZmeny.h"

namespace zentaro::testing {

class NoReportView : public ExecReportView {
public:
    void ShowOutputFile(const std::string&) override {}
};

// The shipped report templates run through the RTF dialog's run, with the real engine and
// objects, on the report model.
struct ReportTemplateFixture : HostFixture {
    ReportTemplateFixture() {
        context.definitions = &project.global.Definitions();
        context.ui = &ui;
        context.dates = &dates;
        project.model.FileName = folder / "report.dm2";
    }

    std::unique_ptr<RtfReport> Dialog(uint8_t category, std::vector<RtfReport::NamedObject> extra = {}) {
        RtfReport::Options options;
        options.category = category;
        options.extraObjects = std::move(extra);
        ExecScript::Setup setup{context,
                                view,
                                &project.model,
                                ExecScriptTemplateSources(context, &project.model),
                                kExecScriptLanguages,
                                settings.defaultlanguage};
        auto dialog = std::make_unique<RtfReport>(std::move(setup), reportView, std::move(options));
        dialog->Init();
        return dialog;
    }

    // Runs the template listed under that caption into <caption>.rtf; the written text, or a
    // failure with the log.
    std::string Generate(RtfReport& dialog, const std::string& caption) {
        const std::vector<std::string>& captions = dialog.TemplateCaptions();
        const auto at = std::find(captions.begin(), captions.end(), caption);
        if (at == captions.end()) {
            ADD_FAILURE() << caption << " is not listed";
            return {};
        }
        dialog.ChooseTemplate(static_cast<int>(at - captions.begin()));
        const std::filesystem::path file = folder / (caption + ".rtf");
        dialog.SetOutputFile(file.string());
        view.log.clear();
        EXPECT_TRUE(dialog.Generate()) << JoinLines(view.log);
        EXPECT_TRUE(Boxes().empty()) << Boxes().front();
        return std::filesystem::exists(file) ? ReadTextFile(file) : std::string();
    }
    std::string Generate(const std::string& caption) { return Generate(*Dialog(kRtfReportCategory), caption); }

    // The comparison report of the report model (old) and its changed copy (new); equal models
    // when changed is false.
    std::string Compare(bool changed) {
        ComparePair(changed);
        auto dialog = Dialog(kRtfComparisonCategory,
                             {{"OldModel", &older->model}, {"NewModel", &project.model}, {"Changes", changes.get()}});
        return Generate(*dialog, "Model comparison report");
    }

    // The report model as the old model, its changed copy (or an equal one) as the new model, and
    // their comparison.
    void ComparePair(bool changed) {
        older = std::make_unique<ReportProject>();
        BuildReportModel(*older);
        BuildReportModel(project);
        if (changed) {
            ChangeReportModel(project);
        }
        changes = std::make_unique<TProjZmeny>(prompt);
        changes->OldModel = &older->model;
        changes->NewModel = &project.model;
        changes->CompareProjects();
    }

    ReportProject project;
    std::unique_ptr<ReportProject> older;
    std::unique_ptr<TProjZmeny> changes;
    TempFolder folder;
    FakeScriptUi ui;
    FakeDateFormatter dates;
    FakeExecScriptView view;
    NoReportView reportView;
};

}  // namespace zentaro::testing
