#pragma once

#include <QComboBox>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <string>

#include "project/modelfile/ModelFile.h"
#include "project/projekt/TProjekt.h"
#include "scripting/ui/dialogs/DialogWindowFixture.h"
#include "scripting/ui/dialogs/Tf_ExecReport.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "versions/compare/TProjZmeny.h"
#include "versions/ui/ComparisonEntries.h"

namespace zentaro::testing {

// The report dialogs' windows on a copy of the sample model, with report templates of a category.
class ReportWindowFixture : public DialogWindowFixture {
protected:
    ReportWindowFixture() {
        modelFile = SampleCopy("report.dm2");
        if (!LoadFromFile(model, modelFile)) {
            throw std::runtime_error("the sample model did not load");
        }
    }
    ~ReportWindowFixture() override {
        DesignDialogs() = DesignEntries();
        ComparisonDialogs() = ComparisonEntries();
    }

    TTemplate& Report(const std::string& name, uint8_t category, const std::string& text) {
        TTemplate& t = Script(name, text);
        t.CATEGORY = category;
        return t;
    }

    // An older copy of the model compared with it by the comparison engine.
    struct Comparison {
        explicit Comparison(ReportWindowFixture& f) : older(*f.global), changes(f.prompt) {
            if (!LoadFromFile(older, f.modelFile)) {
                throw std::runtime_error("the sample model did not load");
            }
            changes.OldModel = &older;
            changes.NewModel = &f.model;
            changes.CompareProjects();
        }
        TProjekt older;
        TProjZmeny changes;
    };

    // Opens a model in the main window, runs the window's action and answers the output file the
    // report dialog it opened proposed; the dialog is closed again.
    std::string ProposedByMainWindowAction(DesignAction action) {
        Tf_mdimain window(*global, Tf_mdimain::Options{{}, false});
        window.show();
        IDesignWindow* design = window.OpenFile(SampleCopy("window.dm2"));
        if (design == nullptr || !design->CanRun(action)) {
            return "<not run>";
        }
        QPointer<Tf_ExecReport> shown;
        std::string proposed = "<no dialog>";
        OnNextModal([&](QWidget& modal) {
            shown = qobject_cast<Tf_ExecReport*>(&modal);
            if (shown != nullptr) {
                proposed = shown->OutputFile()->text().toStdString();
            }
            modal.close();
        });
        design->Run(action);
        return shown.isNull() ? proposed : "<left open>";
    }

    std::string modelFile;
    TProjekt model{*global};
};

// The texts of a combo box's items, in order.
inline std::vector<std::string> ComboItems(const QComboBox& box) {
    std::vector<std::string> items;
    for (int i = 0; i < box.count(); ++i) {
        items.push_back(box.itemText(i).toStdString());
    }
    return items;
}

}  // namespace zentaro::testing
