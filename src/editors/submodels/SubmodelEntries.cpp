/*
 * Runs the modal submodel dialogs for a model window and reports what came of them. Each dialog
 * lives on the stack, blocks in exec() and is asked for its outcome while it still exists. The
 * list and the editor work on copies, so their commit is made here, after exec() and through
 * CommitUnder. The visibility dialog writes by itself and only gets a callback that rebuilds the
 * diagram.
 */
#include "editors/submodels/SubmodelEntries.h"

#include "diagram/qt/window/tf_design.h"
#include "editors/logic/submodels/ReplaceUnderDiagram.h"
#include "editors/logic/submodels/SubmodelPlacements.h"
#include "editors/submodels/Tf_SubmodelRelVisible.h"
#include "editors/submodels/Tf_submodely.h"
#include "editors/submodels/Tf_submodely_edit.h"
#include "shell/design/IDesignWindow.h"

namespace zentaro {

namespace {

// The commit under the window's diagram; a window without one only commits.
void CommitUnder(IDesignWindow& window, const std::function<void()>& commit) {
    // A null widget, or one of another class, makes the cast give null and takes the plain commit.
    if (auto* design = dynamic_cast<tf_design*>(window.Widget())) {
        ReplaceUnderDiagram(design->Controller(), commit);
    } else {
        commit();
    }
}

struct EditorOutcome {
    bool accepted;
    bool changed;
};

EditorOutcome RunEditor(TGlobal& program, IDesignWindow& window, TSubmodel& submodel,
                        std::optional<std::vector<int32_t>> preselection) {
    // The editor gets this by reference, so it is declared first and outlives the editor and its
    // commit.
    ModelPlacements placements(window.Project());
    Tf_submodely_edit editor(program, window.Project(), placements, submodel, std::move(preselection), false,
                             window.Widget());
    editor.exec();
    if (editor.Changed()) {
        CommitUnder(window, [&editor] { editor.Logic().Commit(); });
    }
    return {editor.Accepted(), editor.Changed()};
}

}  // namespace

bool ShowSubmodelList(TGlobal& program, IDesignWindow& window) {
    Tf_submodely list(program, window.Project(), window.Widget());
    list.exec();
    if (!list.Accepted() || !list.Logic().HasChanges()) {
        return false;
    }
    CommitUnder(window, [&list] { list.Logic().Commit(); });
    return true;
}

bool EditShownSubmodel(TGlobal& program, IDesignWindow& window, TSubmodel& submodel) {
    return RunEditor(program, window, submodel, std::nullopt).changed;
}

// Answers accepted rather than changed: a new submodel confirmed without an edit still has to be
// added by the window.
bool EditNewSubmodel(TGlobal& program, IDesignWindow& window, TSubmodel& submodel,
                     const std::vector<int32_t>& entityIds) {
    // An empty id list is passed on as no preselection at all, not as an empty one.
    return RunEditor(program, window, submodel,
                     entityIds.empty() ? std::nullopt : std::optional<std::vector<int32_t>>(entityIds))
        .accepted;
}

bool EditVisibleRelationships(TGlobal& program, IDesignWindow& window, TSubmodel& submodel) {
    Tf_SubmodelRelVisible dialog(
        program, window.Project(), submodel, [&window] { window.RebuildDiagram(); }, window.Widget());
    dialog.exec();
    return dialog.Changed();
}

}  // namespace zentaro
