/*
 * Turns model files, target databases and finished models into child windows, and finds the design
 * interface of a child widget again. Opening and creating both end in CreateDesignWindow, which
 * moves the model into a new window. A model that was not loaded or made never reaches that step,
 * and the caller gets nullptr.
 */
#include <QMdiSubWindow>
#include <memory>

#include "project/projekt/TProjekt.h"
#include "shell/design/DesignWindow.h"
#include "shell/design/IDesignWindow.h"
#include "shell/dialogs/Tf_vyber_cil_datab.h"
#include "shell/logic/design/ModelDocument.h"

// Opening and creating models for their windows, whichever window class shows them.
namespace zentaro {

IDesignWindow* DesignWindowOf(QWidget* widget) {
    // The MDI frame does not implement the interface, so the widget it holds is looked at instead.
    // Both casts pass null through, so a null widget or an empty frame gives nullptr.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget)) {
        widget = sub->widget();
    }
    return dynamic_cast<IDesignWindow*>(widget);
}

IDesignWindow* OpenModelFile(QWidget* owner, DocumentEnvironment& environment, const std::string& fileName) {
    // Reports a missing file and what the reader found wrong; a ".dmr" file is saved as ".DM2".
    std::unique_ptr<TProjekt> model = ModelDocument::LoadModel(environment.Program(), fileName);
    return model != nullptr ? CreateDesignWindow(owner, environment, std::move(model)) : nullptr;
}

IDesignWindow* CreateDesignWindow(QWidget* owner, DocumentEnvironment& environment, std::unique_ptr<TProjekt> model) {
    return new DesignWindow(std::move(model), environment, owner);
}

IDesignWindow* NewProjectWindow(QWidget* owner, DocumentEnvironment& environment, int32_t databaseId) {
    if (databaseId == 0) {
        databaseId = SelectTargetDatabase(environment.ProgramObject());
        if (databaseId == 0) {
            return nullptr;
        }
    }
    std::unique_ptr<TProjekt> model;
    try {
        model = ModelDocument::NewModel(environment, databaseId);
    } catch (const std::exception& e) {
        // The caller gets the same nullptr as after a cancel, so the message has to be shown here.
        environment.Program().GetPrompt().ShowError(e.what());
        return nullptr;
    }
    return CreateDesignWindow(owner, environment, std::move(model));
}

}  // namespace zentaro
