#include <QMdiSubWindow>
#include <filesystem>
#include <memory>
#include <system_error>

#include "model/common/Text.h"
#include "project/definitions/DefinitionStore.h"
#include "project/projekt/TProjekt.h"
#include "project/settings/TGlobal.h"
#include "shell/common/MessageBoxPrompt.h"
#include "shell/design/DesignWindow.h"
#include "shell/design/IDesignWindow.h"
#include "shell/dialogs/Tf_vyber_cil_datab.h"

// Opening and creating models for their windows, whichever window class shows them.
namespace zentaro {

IDesignWindow* DesignWindowOf(QWidget* widget) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(widget)) {
        widget = sub->widget();
    }
    return dynamic_cast<IDesignWindow*>(widget);
}

IDesignWindow* OpenModelFile(QWidget* owner, const std::string& fileName) {
    if (Global == nullptr) {
        return nullptr;
    }
    // Reports a missing file and what the reader found wrong; a ".dmr" file is saved as ".DM2".
    std::unique_ptr<TProjekt> model = tf_design::LoadModel(*Global, fileName);
    return model != nullptr ? CreateDesignWindow(owner, std::move(model)) : nullptr;
}

IDesignWindow* CreateDesignWindow(QWidget* owner, std::unique_ptr<TProjekt> model) {
    return new DesignWindow(std::move(model), owner);
}

IDesignWindow* NewProjectWindow(QWidget* owner, int32_t databaseId) {
    if (Global == nullptr) {
        return nullptr;
    }
    if (databaseId == 0) {
        databaseId = SelectTargetDatabase();
        if (databaseId == 0) {
            return nullptr;
        }
    }
    std::unique_ptr<TProjekt> model;
    try {
        model = tf_design::NewModel(*Global, databaseId);
    } catch (const std::exception& e) {
        CurrentPrompt().ShowError(e.what());
        return nullptr;
    }
    return CreateDesignWindow(owner, std::move(model));
}

}  // namespace zentaro
