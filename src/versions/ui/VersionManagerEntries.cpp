#include "versions/ui/VersionManagerEntries.h"

#include <QMdiSubWindow>

#include "diagram/qt/window/tf_design.h"
#include "project/settings/TGlobal.h"
#include "shell/design/DesignEntries.h"
#include "shell/design/IDesignWindow.h"
#include "shell/mainwindow/SubsystemEntries.h"
#include "shell/mainwindow/Tf_mdimain.h"
#include "versions/ui/Tf_proj_compare.h"
#include "versions/ui/Tf_verze.h"
#include "versions/ui/Tf_verzovani_edit.h"

namespace zentaro {

void InstallVersionManager(TGlobal& global) {
    Subsystems().openVersionProject = [&global](QWidget* owner, const std::string& fileName) -> QWidget* {
        auto* main = qobject_cast<Tf_mdimain*>(owner);
        if (main == nullptr) {
            return nullptr;
        }
        auto* window = new Tf_verze(global, *main);
        if (!window->Manager().OpenProject(fileName)) {
            delete window;
            return nullptr;
        }
        return window;
    };
    Subsystems().createVersionWindow = [&global](QWidget* owner) -> QWidget* {
        auto* main = qobject_cast<Tf_mdimain*>(owner);
        return main != nullptr ? new Tf_verze(global, *main) : nullptr;
    };
    Subsystems().versionProjectOf = [](QWidget* window) -> std::string {
        auto* manager = qobject_cast<Tf_verze*>(window);
        return manager != nullptr ? manager->Manager().Versions().FileName.string() : std::string();
    };
    DesignDialogs().createVersionedProject = [&global](IDesignWindow& window) { CreateVersionProject(global, window); };
    DesignDialogs().versionComparison = [&global](IDesignWindow& window) { ShowVersionComparison(global, window); };
}

void RemoveVersionManager() {
    Subsystems().openVersionProject = {};
    Subsystems().createVersionWindow = {};
    Subsystems().versionProjectOf = {};
    DesignDialogs().createVersionedProject = {};
    DesignDialogs().versionComparison = {};
}

void CreateVersionProject(TGlobal& global, IDesignWindow& window) {
    auto* main = qobject_cast<Tf_mdimain*>(window.Widget()->window());
    if (main == nullptr) {
        return;
    }
    NewProjectAnswers answers;
    {
        Tf_verzovani_edit dialog(global.Settings, global.GetPrompt(), window.Widget());
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        answers = dialog.Answers();
    }
    auto* manager = qobject_cast<Tf_verze*>(main->CreateVersionWindow());
    if (manager == nullptr) {
        return;
    }
    if (!manager->Manager().CreateProject(window.Project(), answers.fileName, answers.startNumber)) {
        manager->CloseNow();
    }
}

void ShowVersionComparison(TGlobal& global, IDesignWindow& window) {
    TVerze* version = nullptr;
    TListVerze* list = nullptr;
    if (auto* design = dynamic_cast<tf_design*>(window.Widget());
        design != nullptr && design->Document().VersionManagerMode()) {
        version = design->Document().VersionRecord();
        list = version != nullptr ? design->Document().VersionList() : nullptr;
    }
    Tf_proj_compare dialog(global, window, version, list, window.Widget());
    dialog.exec();
}

}  // namespace zentaro
