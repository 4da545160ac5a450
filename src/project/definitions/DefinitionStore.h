#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "project/definitions/DefinitionSettings.h"
#include "project/definitions/TCustomList_Sady.h"
#include "project/definitions/tlist_sady.h"

namespace zentaro {

class UiPrompt;

// Whether a built-in definition is offered as a target database: the user enabled it (the
// customisation's DISABLED 2), or the user left it alone (0, or no customisation) and it is not
// disabled itself.
bool IsOfferedDefinition(const ttyp_sady& definition, const TCustom_Typ_Sady* customisation);
// The customisation's DISABLED after the user checks (offered) or unchecks a database.
uint8_t DisabledAfterChoice(bool definitionDisabled, bool offered);

struct DefinitionLoadResult {
    // False when no system definition file was found; nothing else was loaded then.
    bool systemFileFound = false;
    std::filesystem::path systemFile;  // the file loaded, or the default looked for
    // The definition files' load messages: definitions kept aside for a duplicate ID, zero bytes
    // left out of texts.
    StringList messages;

    // "Unable to load definition file %s".
    std::string MissingFileMessage() const;
};

// The database definitions of the program: the built-in ones with their separate files, the
// user's customisations with the conversion maps, where they are read from and where they are
// written. The global settings object owns one.
//
// Files come from the data folders: a user copy hides the shipped file of the same name, and
// every write goes to the user's copy (a file chosen outside the shipped folder is written where
// it is). Writes replace a file in one step; a failed write leaves the old file and raises
// EFileError.
class DefinitionStore {
public:
    explicit DefinitionStore(const DefinitionSettings& settings);
    DefinitionStore(const DefinitionStore&) = delete;
    DefinitionStore& operator=(const DefinitionStore&) = delete;

    // The start-up load: the system file and its variables; the separate files when the setting
    // says so (sorted by name); where the system file is a copy (the user's, or one chosen), what
    // its built-in definitions lack taken from the shipped file, with one message saying so
    // (FillFromShipped); the user file when it exists; level 2 for the built-in templates,
    // a customisation for every built-in definition that has none; the conversion maps resolved.
    // A file that cannot be read or taken raises its error (EFileError, EDefinitionFileError).
    DefinitionLoadResult LoadDefinitionFiles();
    // Replaces what this store holds by a copy of what another store loaded, sharing nothing with
    // it: the definitions, the customisations with their conversion maps (pointing at the copied
    // types), the files loaded, the variables parsed. A load read once serves many stores so.
    void CopyFrom(const DefinitionStore& loaded);
    // The user file (when it exists) into the customisations, then the steps that follow it.
    void LoadCustomTypeSets(const std::filesystem::path& file);
    // Saves the customisations into saveFile (unless blank), empties them, loads loadFile.
    void ReloadCustomTypeSets(const std::string& saveFile, const std::string& loadFile);

    // The user definition file, after every change of customisations, user templates, packages
    // or conversion maps. A written file clears every customisation's Changed flag.
    void SaveCustomTypeSets();
    // Some customisation holds a change not saved yet.
    bool CustomTypeSetsChanged() const;
    // The separate files, then the system file (the template manager's save).
    void SaveTypeSets();

    bool IsOffered(int32_t databaseId) const;
    std::vector<ttyp_sady*> OfferedTypeSets() const;
    // Records the user's check (offered) or uncheck of a database in its customisation; the
    // caller then saves the user file.
    void RecordOffered(int32_t databaseId, bool offered);

    const std::filesystem::path& SystemFile() const { return systemFile_; }
    const std::filesystem::path& UserFile() const { return userFile_; }

    tlist_sady TypeSets;
    TCustomList_Sady CustomTypeSets;

private:
    std::filesystem::path ResolveFile(const std::string& chosen, const char* defaultName) const;
    void LoadSeparateFiles();
    // FillFromShipped from the shipped system file; its message, or empty.
    std::string FillFromShippedFile();
    // A customisation of that definition, made when missing.
    TCustom_Typ_Sady& EnsureCustomisation(const ttyp_sady& definition);

    const DefinitionSettings& settings_;
    std::filesystem::path systemFile_;
    std::filesystem::path userFile_;
};

// SaveCustomTypeSets for a dialog: a file that cannot be written is shown (its message names the
// file) and the answer is false; what was not saved stays marked changed.
bool SaveCustomTypeSetsReported(DefinitionStore& definitions, UiPrompt& prompt);

}  // namespace zentaro
