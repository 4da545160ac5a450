/*
 * Loads, copies and saves two linked lists: the database definitions and the user's customisations
 * of them, paired by ID. Loading goes from the system file through separate files and the shipped
 * file to the user file, and each later step builds on the definitions already in TypeSets. The
 * conversion maps inside the customisations point back at TypeSets, so they are resolved again
 * whenever either list is loaded or copied here. The paths in systemFile_ and userFile_ record
 * where the lists came from and where a save goes.
 */
#include "project/definitions/DefinitionStore.h"

#include <exception>
#include <system_error>

#include "model/common/Services.h"
#include "project/definitions/ShippedDefinitionFill.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSystemFileName = "Zentaro.TS2";
constexpr const char* kUserFileName = "Zentaro.TU2";
constexpr uint8_t kBuiltInTemplateLevel = TTemplate::kDatabase;

// The error_code form does not throw on a file system error; a path that cannot be examined counts
// as missing.
bool FileExists(const fs::path& file) {
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(file, ec);
}

}  // namespace

bool IsOfferedDefinition(const ttyp_sady& definition, const TCustom_Typ_Sady* customisation) {
    // No customisation means the same as following the definition. An explicit choice by the user
    // outweighs the definition's own DISABLED flag.
    const uint8_t choice = customisation != nullptr ? customisation->DISABLED : TCustom_Typ_Sady::kFollowDefinition;
    return choice == TCustom_Typ_Sady::kEnabledByUser ||
           (choice == TCustom_Typ_Sady::kFollowDefinition && !definition.DISABLED);
}

// Records a choice only where it departs from the definition, so that IsOfferedDefinition gives
// the same answer back. Offering a disabled definition stores kEnabledByUser; offering one that is
// enabled stores kFollowDefinition, and later changes of its flag then still take effect.
uint8_t DisabledAfterChoice(bool definitionDisabled, bool offered) {
    if (offered) {
        return definitionDisabled ? TCustom_Typ_Sady::kEnabledByUser : TCustom_Typ_Sady::kFollowDefinition;
    }
    return definitionDisabled ? TCustom_Typ_Sady::kFollowDefinition : TCustom_Typ_Sady::kDisabledByUser;
}

std::string DefinitionLoadResult::MissingFileMessage() const {
    return Format("Unable to load definition file %s", systemFile.string().c_str());
}

DefinitionStore::DefinitionStore(const DefinitionSettings& settings)
    : TypeSets(nullptr), CustomTypeSets(nullptr), settings_(settings) {}

fs::path DefinitionStore::ResolveFile(const std::string& chosen, const char* defaultName) const {
    // A chosen file that does not exist is passed over without an error in favour of the default
    // name in the data folders; an empty path tells the caller that neither was found.
    if (!IsBlank(chosen) && FileExists(fs::path(chosen))) {
        return fs::path(chosen);
    }
    const DataFolders folders = settings_.Folders();
    if (std::optional<fs::path> found = folders.Find(defaultName)) {
        return *found;
    }
    return {};
}

DefinitionLoadResult DefinitionStore::LoadDefinitionFiles() {
    DefinitionLoadResult result;
    systemFile_ = ResolveFile(settings_.SystemDefinitionFile(), kSystemFileName);
    if (systemFile_.empty()) {
        // Nothing is loaded in this case, not even the customisations. The path is the place where
        // the file was expected, for MissingFileMessage to name.
        result.systemFile = settings_.Folders().shipped / kSystemFileName;
        return result;
    }
    result.systemFileFound = true;
    result.systemFile = systemFile_;

    TypeSets.LoadFromFile(systemFile_);
    if (settings_.LoadSeparateFiles()) {
        LoadSeparateFiles();
    }
    result.messages = TypeSets.LoadMessages();
    if (std::string note = FillFromShippedFile(); !note.empty()) {
        result.messages.push_back(std::move(note));
    }
    // Parsed only now, so that it covers the definitions as they stand after the separate files
    // and the shipped file have been added.
    TypeSets.ParseAllVariables();

    fs::path userFile = ResolveFile(settings_.UserDefinitionFile(), kUserFileName);
    // A user file need not exist yet: the default path in the user's folder is then remembered as
    // the place for the first save.
    if (userFile.empty()) {
        userFile = settings_.Folders().user / kUserFileName;
    }
    LoadCustomTypeSets(userFile);
    const StringList& custom = CustomTypeSets.LoadMessages();
    result.messages.insert(result.messages.end(), custom.begin(), custom.end());
    return result;
}

// The members CopyFrom takes, in their order: a member added to the store fails here until the copy
// takes it too (the settings are the store's own).
struct DefinitionStoreMembers {
    tlist_sady typeSets;
    TCustomList_Sady customTypeSets;
    const DefinitionSettings* settings;
    fs::path systemFile;
    fs::path userFile;
};
static_assert(sizeof(DefinitionStore) == sizeof(DefinitionStoreMembers), "DefinitionStore::CopyFrom misses a member");

void DefinitionStore::CopyFrom(const DefinitionStore& loaded) {
    if (&loaded == this) {
        return;
    }
    TypeSets.CopyFrom(loaded.TypeSets);
    TypeSets.ParseAllVariables();
    CustomTypeSets.CopyFrom(loaded.CustomTypeSets);
    CustomTypeSets.ParseAllVariables();
    // The maps must refer to this store's definitions, not to those of the loaded store, which may
    // be gone before this one. Resolving waits until both lists are copied.
    CustomTypeSets.ConversionMaps.Definitions = &TypeSets;
    CustomTypeSets.ConversionMaps.ResolveTypes(TypeSets);
    systemFile_ = loaded.systemFile_;
    userFile_ = loaded.userFile_;
}

std::string DefinitionStore::FillFromShippedFile() {
    const fs::path shipped = settings_.Folders().shipped / kSystemFileName;
    std::error_code ec;
    // Nothing can be filled in when the file in use is the shipped one. The comparison is of the
    // files themselves, so two spellings of one path count as equal; if it fails, it reports false
    // and the fill goes ahead.
    if (!FileExists(shipped) || fs::equivalent(shipped, systemFile_, ec)) {
        return {};
    }
    tlist_sady shippedSets(nullptr);
    try {
        shippedSets.LoadFromFile(shipped);
    } catch (const std::exception&) {
        return {};  // the copy in use is all there is; a damaged shipped file adds nothing
    }
    return FillFromShipped(TypeSets, shippedSets, systemFile_, shipped);
}

void DefinitionStore::LoadSeparateFiles() {
    // The folder of the system file; the data folders together when it is one of them.
    const DataFolders folders = settings_.Folders();
    // A bare file name has no parent path; the current folder takes its place.
    const fs::path folder = systemFile_.has_parent_path() ? systemFile_.parent_path() : fs::path(".");
    const bool inDataFolders = IsSameFolder(folder, folders.shipped) || IsSameFolder(folder, folders.user);
    const DataFolders searched = inDataFolders ? folders : DataFolders{folder, folder};
    for (const fs::path& file : searched.ListFiles(".ta2")) {
        TypeSets.LoadSeparateFile(file);
    }
}

void DefinitionStore::LoadCustomTypeSets(const fs::path& file) {
    // Kept even if the file does not exist, since SaveCustomTypeSets writes to this path.
    userFile_ = file;
    if (FileExists(file)) {
        CustomTypeSets.LoadFromFile(file);
        CustomTypeSets.ParseAllVariables();
    }
    for (int i = 0; i < TypeSets.Count(); ++i) {
        ttyp_sady& definition = *TypeSets.GetItem(i);
        definition.SetTemplateLevel(kBuiltInTemplateLevel);
        // Gives each loaded definition a customisation, including definitions the user file does
        // not mention. It comes after the load, so that entries from the file are found and not
        // added twice.
        EnsureCustomisation(definition);
    }
    CustomTypeSets.ConversionMaps.Definitions = &TypeSets;
    CustomTypeSets.ConversionMaps.ResolveTypes(TypeSets);
}

void DefinitionStore::ReloadCustomTypeSets(const std::string& saveFile, const std::string& loadFile) {
    // Saving has to come before ClearAll, which drops the customisations in memory; with a blank
    // saveFile they are dropped unsaved. The file loaded next becomes the one later saves go to.
    if (!IsBlank(saveFile)) {
        const DataFolders folders = settings_.Folders();
        const fs::path target = folders.WritePathFor(fs::path(saveFile));
        folders.PrepareWrite(target);
        CustomTypeSets.SaveToFile(target);
    }
    CustomTypeSets.ClearAll();
    LoadCustomTypeSets(fs::path(loadFile));
}

TCustom_Typ_Sady& DefinitionStore::EnsureCustomisation(const ttyp_sady& definition) {
    if (TCustom_Typ_Sady* existing = CustomTypeSets.FindTypeSet(definition.ID)) {
        return *existing;
    }
    auto customisation = std::make_unique<TCustom_Typ_Sady>(CustomTypeSets.Owner());
    // The definition's ID is the key by which FindTypeSet pairs the two, so it is copied and not
    // newly assigned.
    customisation->ID = definition.ID;
    customisation->NAME = definition.NAME;
    // The reference is taken before release() empties the pointer; the object itself passes to the
    // list.
    TCustom_Typ_Sady& added = *customisation;
    CustomTypeSets.Add(customisation.release());
    CustomTypeSets.RaiseLastId(definition.ID);
    return added;
}

void DefinitionStore::SaveCustomTypeSets() {
    const DataFolders folders = settings_.Folders();
    const fs::path target = folders.WritePathFor(userFile_.empty() ? folders.user / kUserFileName : userFile_);
    folders.PrepareWrite(target);
    CustomTypeSets.SaveToFile(target);
    // Path and Changed marks are updated only after the file is written. If saving throws, the
    // marks stay and CustomTypeSetsChanged still reports the edits.
    userFile_ = target;
    for (int i = 0; i < CustomTypeSets.Count(); ++i) {
        CustomTypeSets.GetItem(i)->Changed = false;
    }
}

bool DefinitionStore::CustomTypeSetsChanged() const {
    for (int i = 0; i < CustomTypeSets.Count(); ++i) {
        if (CustomTypeSets.GetItem(i)->Changed) {
            return true;
        }
    }
    return false;
}

void DefinitionStore::SaveTypeSets() {
    const DataFolders folders = settings_.Folders();
    // The separate files are written before the system file; the callback turns each file's path
    // into the one to write and prepares it first.
    TypeSets.SaveSeparateFiles(settings_.XmlHeader(), [&folders](const fs::path& file) {
        const fs::path target = folders.WritePathFor(file);
        folders.PrepareWrite(target);
        return target;
    });
    const fs::path target = folders.WritePathFor(systemFile_.empty() ? folders.user / kSystemFileName : systemFile_);
    folders.PrepareWrite(target);
    TypeSets.SaveToFile(target);
    systemFile_ = target;
}

bool DefinitionStore::IsOffered(int32_t databaseId) const {
    const ttyp_sady* definition = TypeSets.FindById(databaseId);
    // An ID without a loaded definition is not offered, even if a customisation for it exists.
    return definition != nullptr && IsOfferedDefinition(*definition, CustomTypeSets.FindTypeSet(databaseId));
}

std::vector<ttyp_sady*> DefinitionStore::OfferedTypeSets() const {
    std::vector<ttyp_sady*> offered;
    for (int i = 0; i < TypeSets.Count(); ++i) {
        ttyp_sady* definition = TypeSets.GetItem(i);
        if (IsOfferedDefinition(*definition, CustomTypeSets.FindTypeSet(definition->ID))) {
            offered.push_back(definition);
        }
    }
    return offered;
}

void DefinitionStore::RecordOffered(int32_t databaseId, bool offered) {
    const ttyp_sady& definition = TypeSets.GetTypeSet(databaseId);
    // Changes the customisation in memory, creating it if needed; it reaches the file with the
    // next SaveCustomTypeSets.
    EnsureCustomisation(definition).DISABLED = DisabledAfterChoice(definition.DISABLED, offered);
}

// Turns a failed save into a message and a false result, so that a caller can stay open or stop
// without handling exceptions itself.
bool SaveCustomTypeSetsReported(DefinitionStore& definitions, UiPrompt& prompt) {
    try {
        definitions.SaveCustomTypeSets();
        return true;
    } catch (const std::exception& error) {
        prompt.ShowError(error.what());
        return false;
    }
}

}  // namespace zentaro
