#pragma once

#include <string>
#include <vector>

#include "project/settings/GlobalSettings.h"

namespace zentaro {

class TGlobal;

// The main window's gallery window, while it is open: it lists the gallery's items anew.
class GalleryListView {
public:
    virtual ~GalleryListView() = default;
    virtual void FillList() = 0;
};

// What the controls of the environment settings dialog show: the settings in the form the
// controls hold them (spin values within their ranges), and the chosen entries of the lists
// that map to codes (-1: no entry chosen).
struct ConfigValues {
    GlobalSettings settings;
    int parentUpdate = -1;
    int parentDelete = -1;
    int childInsert = -1;
    int childUpdate = -1;
    int language = -1;  // index into the dialog's language list
    // The user chose an entry of that integrity list (also the one it showed).
    bool parentUpdateChosen = false;
    bool parentDeleteChosen = false;
    bool childInsertChosen = false;
    bool childUpdateChosen = false;
};

// The decisions of the environment settings dialog: which value each control shows, what OK
// stores (reloading the gallery and the user definitions when their files changed) and the
// dialog's own rules. Nothing reaches the settings before Store.
class ConfigDialogLogic {
public:
    // languageCodes: the codes of the dialog's language list, in list order.
    ConfigDialogLogic(TGlobal& global, std::vector<std::string> languageCodes,
                      GalleryListView* galleryWindow = nullptr);

    // The values from the settings; what Store compares the lists against.
    const ConfigValues& Fill();
    // The values into the settings, then both settings files written. A list without a chosen
    // entry stores nothing, and an integrity list the user left untouched keeps the stored code
    // (a code the list cannot show survives an OK); any choice stores the chosen entry's code.
    void Store(const ConfigValues& values);

    // "Ask before saving" is forced on and disabled while the saving method is "Save into current
    // revision" (0).
    static bool AskBeforeSavingEnabled(int32_t saveType) { return saveType != 0; }
    static void SetSaveType(ConfigValues& values, int32_t saveType);
    // "Default Values" of the synchronization page: the table, column and dictionary rules.
    static void SetDefaultNameRules(ConfigValues& values);

    // The spin ranges.
    static constexpr int kZoomMin = 10, kZoomMax = 140;
    static constexpr int kScrollMin = 1, kScrollMax = 20;
    static constexpr int kRecentMin = 2, kRecentMax = 20;

private:
    void ChangeGalleryFile(const std::string& file);
    void ChangeUserDefinitionFile(const std::string& file);

    TGlobal& global_;
    std::vector<std::string> languageCodes_;
    GalleryListView* galleryWindow_;
    ConfigValues filled_;
};

// The "Experts only" dialog: "Save alternative templates" and "Load alternative templates".
struct ExpertValues {
    bool saveAlterTemplates = false;
    bool alterDefFiles = false;
};
ExpertValues FillExpertValues(const TGlobal& global);
// Stores both and writes the user settings at once, so the choice survives the session.
void StoreExpertValues(TGlobal& global, const ExpertValues& values);

}  // namespace zentaro
