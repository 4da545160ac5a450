#pragma once

#include <QString>
#include <map>
#include <string>

#include "shell/config/TLanguages.h"
#include "shell/forms/TForm_predek.h"
#include "shell/logic/config/ConfigDialogLogic.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace zentaro {

class ColorPanel;
class FontPanel;
class TGlobal;

// "Environment setup": the program-wide settings on nine pages. OK stores them (reloading the
// gallery and the user definitions when their files changed) and writes the settings files;
// Cancel stores nothing. The page shown last is kept in the settings' "editorconfig" section.
//
// The controls are named after the settings they show ("zoom", "parent_update" ...).
class Tf_config : public TForm_predek {
    Q_OBJECT

public:
    explicit Tf_config(TGlobal& global, GalleryListView* galleryWindow = nullptr, QWidget* owner = nullptr);
    ~Tf_config() override;

    // The controls from the settings, and back (OK).
    void Fill();
    void Store();
    // "Default Values" of the synchronization page.
    void DefaultNameRules();

    QTabWidget& Pages() const { return *pages_; }

private:
    QWidget* DesktopPage();
    QWidget* DirectoriesPage();
    QWidget* TextEditorPage();
    QWidget* SynchronizationPage();
    QWidget* IntegrityPage();
    QWidget* VersionManagerPage();
    QWidget* HighlightingPage();
    QWidget* ScriptingPage();
    QWidget* FontsPage();

    QCheckBox* Check(const char* caption, const char* setting);
    QComboBox* List(const QStringList& items, const char* setting);
    QSpinBox* Spin(int minimum, int maximum, int step, const char* setting);
    QLineEdit* Edit(const char* setting);
    // An edit with a browse button: a folder, or a file by its dialog.
    enum class Browse { Folder, OpenFile, OpenExistingFile, SaveFile };
    QWidget* EditWithButton(const char* setting, Browse browse, const QString& filter = {},
                            const QString& defaultSuffix = {}, const QString& title = {});
    void BrowseFor(QLineEdit& edit, Browse browse, const QString& filter, const QString& defaultSuffix,
                   const QString& title);
    void UpdateAskBeforeSaving();

    TGlobal& global_;
    TLanguages languages_;
    ConfigDialogLogic logic_;
    ConfigValues values_;
    QTabWidget* pages_;
    std::map<std::string, QCheckBox*> checks_;
    std::map<std::string, QComboBox*> lists_;
    std::map<std::string, QSpinBox*> spins_;
    std::map<std::string, QLineEdit*> edits_;
    ColorPanel* desktopColor_ = nullptr;
    ColorPanel* commentColor_ = nullptr;
    ColorPanel* stringColor_ = nullptr;
    FontPanel* editorFont_ = nullptr;
    FontPanel* modelFont_ = nullptr;
    FontPanel* globalFont_ = nullptr;
    QButtonGroup* saveType_ = nullptr;
};

// "Experts only": "Save alternative templates" and "Load alternative templates"; OK stores both
// and writes the user settings.
class Tf_ExportsOnlyConfig : public TForm_predek {
    Q_OBJECT

public:
    explicit Tf_ExportsOnlyConfig(TGlobal& global, QWidget* owner = nullptr);

    void Fill();
    void Store();

private:
    TGlobal& global_;
    QCheckBox* saveAlterTemplates_;
    QCheckBox* loadAlterTemplates_;
};

}  // namespace zentaro
