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
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) {
        CurrentPrompt().Ask(Format("File %s doesn't exist.", fileName.c_str()), PromptIcon::Error,
                            PromptButtons::Cancel);
        return nullptr;
    }
    if (Global == nullptr) {
        return nullptr;
    }
    try {
        auto model = std::make_unique<TProjekt>(*Global);
        // The reader chooses by extension and has shown what went wrong.
        if (!model->LoadModelFile(fileName)) {
            return nullptr;
        }
        return CreateDesignWindow(owner, std::move(model));
    } catch (const std::exception&) {
        // A failure while reading frees the model; the reader has reported it.
        return nullptr;
    }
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
    auto model = std::make_unique<TProjekt>(*Global);
    try {
        model->SetDatabase(databaseId);
    } catch (const std::exception& e) {
        CurrentPrompt().ShowError(e.what());
        return nullptr;
    }
    model->FONT = Global->Settings.ModelFont;
    model->COLOR = Global->DefaultColor();
    model->EnsureMainSubmodel();
    model->SetModified(false);
    return CreateDesignWindow(owner, std::move(model));
}

}  // namespace zentaro
