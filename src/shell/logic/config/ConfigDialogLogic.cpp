#include "shell/logic/config/ConfigDialogLogic.h"

#include <algorithm>
#include <exception>

#include "model/common/Cp1250.h"
#include "model/common/Text.h"
#include "project/settings/TGlobal.h"
#include "shell/logic/config/IntegrityChoice.h"

namespace zentaro {

namespace {

constexpr const char* kDefaultUserDefinitionFile = "Zentaro.TU2";

// A list's stored value: the chosen entry, or the old value while none is chosen.
int32_t ListValue(int index, int32_t old) {
    return index >= 0 ? index : old;
}

// An integrity list's code: kept until the user chooses an entry, even the one it showed.
template <class ToCode>
int32_t IntegrityValue(int index, bool chosen, int filledIndex, int32_t old, ToCode toCode) {
    if (index < 0 || (!chosen && index == filledIndex)) {
        return old;
    }
    return toCode(index);
}

}  // namespace

ConfigDialogLogic::ConfigDialogLogic(TGlobal& global, std::vector<std::string> languageCodes,
                                     GalleryListView* galleryWindow)
    : global_(global), languageCodes_(std::move(languageCodes)), galleryWindow_(galleryWindow) {}

const ConfigValues& ConfigDialogLogic::Fill() {
    ConfigValues values;
    GlobalSettings& s = values.settings;
    s = global_.Settings;
    s.zoom = std::clamp(s.zoom, kZoomMin, kZoomMax);
    s.dScroll = std::clamp(s.dScroll, kScrollMin, kScrollMax);
    s.MaxRecentMenu = std::clamp(s.MaxRecentMenu, kRecentMin, kRecentMax);
    if (s.VCSSAVETYPE == 0) {
        s.VCSAskSaveType = true;
    }
    values.parentUpdate = ParentIntegrityIndex(s.parent_update);
    values.parentDelete = ParentIntegrityIndex(s.parent_delete);
    values.childInsert = ChildIntegrityIndex(s.child_insert);
    values.childUpdate = ChildIntegrityIndex(s.child_update);
    // Without a setting, templates are looked up in English first: the list shows that.
    const std::string language = s.defaultlanguage.empty() ? "enu" : s.defaultlanguage;
    values.language = -1;
    for (size_t i = 0; i < languageCodes_.size(); ++i) {
        if (cp1250::SameTextAscii(languageCodes_[i], language)) {
            values.language = static_cast<int>(i);
            break;
        }
    }
    filled_ = values;
    return filled_;
}

void ConfigDialogLogic::Store(const ConfigValues& values) {
    const GlobalSettings& v = values.settings;
    if (v.filegaller != global_.Settings.filegaller) {
        ChangeGalleryFile(v.filegaller);
    }
    if (v.filedefsalter != global_.Settings.filedefsalter) {
        ChangeUserDefinitionFile(v.filedefsalter);
    }

    GlobalSettings& s = global_.Settings;
    // Desktop.
    s.defaultcolor = v.defaultcolor;
    s.zoom = v.zoom;
    s.whatview = ListValue(v.whatview, s.whatview);
    s.dScroll = v.dScroll;
    s.ToolbarIcons = ListValue(v.ToolbarIcons, s.ToolbarIcons);
    s.MaxRecentMenu = v.MaxRecentMenu;
    s.delphistyle = v.delphistyle;
    s.pagevisible = v.pagevisible;
    s.printcolor = v.printcolor;
    s.ShowHint = v.ShowHint;
    s.savedesktop = v.savedesktop;
    s.save = v.save;
    s.XP = v.XP;
    s.TipOfTheDay = v.TipOfTheDay;
    s.DFDDefaultMinispec = v.DFDDefaultMinispec;
    s.ConfirmAutoLayout = v.ConfirmAutoLayout;
    // Directories.
    s.files = v.files;
    s.filedef = v.filedef;
    s.filescript = v.filescript;
    s.filehtml = v.filehtml;
    s.rtf = v.rtf;
    s.pathstyles = v.pathstyles;
    s.XmlHeader = v.XmlHeader;
    s.LockFiles = v.LockFiles;
    s.alterdeffiles = v.alterdeffiles;
    s.OneInstance = v.OneInstance;
    s.backup = v.backup;
    // Text editor.
    s.edit = ListValue(v.edit, s.edit);
    s.extedit = v.extedit;
    // Synchronization.
    s.synchronAtr = ListValue(v.synchronAtr, s.synchronAtr);
    s.ruletablename = v.ruletablename;
    s.rulecolname = v.rulecolname;
    s.ruledictname = v.ruledictname;
    s.rulepkconstraintname = v.rulepkconstraintname;
    // Integrity.
    s.parent_update = IntegrityValue(values.parentUpdate, values.parentUpdateChosen, filled_.parentUpdate,
                                     s.parent_update, ParentIntegrityCode);
    s.parent_delete = IntegrityValue(values.parentDelete, values.parentDeleteChosen, filled_.parentDelete,
                                     s.parent_delete, ParentIntegrityCode);
    s.child_insert = IntegrityValue(values.childInsert, values.childInsertChosen, filled_.childInsert, s.child_insert,
                                    ChildIntegrityCode);
    s.child_update = IntegrityValue(values.childUpdate, values.childUpdateChosen, filled_.childUpdate, s.child_update,
                                    ChildIntegrityCode);
    // Version manager.
    s.VCSSAVETYPE = ListValue(v.VCSSAVETYPE, s.VCSSAVETYPE);
    s.VCSAskSaveType = v.VCSAskSaveType;
    // Syntax highlighting.
    s.HighLight = v.HighLight;
    s.ColorComment = v.ColorComment;
    s.ColorString = v.ColorString;
    // Scripting.
    if (values.language >= 0 && values.language < static_cast<int>(languageCodes_.size())) {
        s.defaultlanguage = languageCodes_[values.language];
    }
    s.StartEventEnabled = v.StartEventEnabled;
    // Fonts.
    s.EditorFontName = v.EditorFontName;
    s.EditorFontSize = v.EditorFontSize;
    s.EditorFontCharset = v.EditorFontCharset;
    s.EditorFontBold = v.EditorFontBold;
    s.EditorFontItalic = v.EditorFontItalic;
    s.GlobalFont = v.GlobalFont;
    s.ModelFont = v.ModelFont;

    global_.SaveSettings(true);
}

void ConfigDialogLogic::ChangeGalleryFile(const std::string& file) {
    // The gallery is saved into its file and replaced by the new file's; when it could not be
    // saved, the setting keeps naming the file the gallery belongs to.
    if (!global_.ReloadGallery(file)) {
        return;
    }
    if (galleryWindow_ != nullptr) {
        galleryWindow_->FillList();
    }
}

void ConfigDialogLogic::ChangeUserDefinitionFile(const std::string& file) {
    DefinitionStore& definitions = global_.Definitions();
    // Saved first, into the file the customisations came from: a failure there changes nothing.
    if (!SaveCustomTypeSetsReported(definitions, global_.GetPrompt())) {
        return;
    }
    const std::string previous = definitions.UserFile().string();
    // A blank name stands for the default file, as at start-up.
    std::string load = file;
    if (IsBlank(file)) {
        const DataFolders folders = global_.Folders();
        load = folders.Find(kDefaultUserDefinitionFile).value_or(folders.user / kDefaultUserDefinitionFile).string();
    }
    try {
        definitions.ReloadCustomTypeSets("", load);
        global_.Settings.filedefsalter = file;
    } catch (const std::exception& error) {
        global_.GetPrompt().ShowError(error.what());
        // Back to the customisations just saved, so the program goes on with what it had.
        try {
            definitions.ReloadCustomTypeSets("", previous);
        } catch (const std::exception& again) {
            global_.GetPrompt().ShowError(again.what());
        }
    }
}

void ConfigDialogLogic::SetSaveType(ConfigValues& values, int32_t saveType) {
    values.settings.VCSSAVETYPE = saveType;
    if (!AskBeforeSavingEnabled(saveType)) {
        values.settings.VCSAskSaveType = true;
    }
}

void ConfigDialogLogic::SetDefaultNameRules(ConfigValues& values) {
    values.settings.ruletablename = "%entname%";
    values.settings.rulecolname = "%atrname%";
    values.settings.ruledictname = "%dictname%";
}

ExpertValues FillExpertValues(const TGlobal& global) {
    return {global.Settings.SaveAlterTemplates, global.Settings.alterdeffiles};
}

void StoreExpertValues(TGlobal& global, const ExpertValues& values) {
    global.Settings.SaveAlterTemplates = values.saveAlterTemplates;
    global.Settings.alterdeffiles = values.alterDefFiles;
    global.SaveSettings(false);
}

}  // namespace zentaro
