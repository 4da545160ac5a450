#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "generator/exchange/ExchangeFile.h"
#include "model/common/Text.h"

namespace zentaro {

class DefinitionStore;
class TBase;
class TListCleared;
class TList_UserEdit;
class TProjekt;
class TTemplateList;
class UiPrompt;
class UserEditorCopies;
struct GlobalSettings;

inline constexpr const char* kPackageExists = "The package \"%s\" already exists \r\nnamed as \"%s\".";
inline constexpr const char* kImportedMessage = "Templates successfully imported";
inline constexpr const char* kStartEventQuestion =
    "For an automatic template execution on application start\r\nyou need to have the property \"Execute event "
    "OnAppStart\" checked.\r\n\r\nDo you want to check this property now?";
inline constexpr const char* kRunStartScriptsQuestion =
    "The imported templates run on application start:\r\n%s\r\nDo you want to run them now?";
inline constexpr const char* kNotSystemPackageQuestion =
    "Templates will not be imported as system templates. \r\nAre you sure you want to import these templates?";

enum class EqualNames : uint8_t { Add, Replace };
// The answer of "Where to import".
enum class ImportPlace : uint8_t { FileDatabase = 0, ModelDatabase = 1, Nothing = 2 };

// A choice of the level and editor boxes: its text and the level or editor owner it stands for.
struct ImportChoice {
    std::string text;
    uint8_t value;
};
// "User-defined system templates" (1), "User-defined database templates" (3), "Model templates"
// (4), for experts "Database templates!!" (2) and "System templates!!" (0).
std::vector<ImportChoice> ImportLevelChoices(bool expert);
// "Database editors" (1), "Model editors" (0), for experts "Database system editors!!" (2).
std::vector<ImportChoice> ImportEditorChoices(bool expert);

// The "Settings" page.
struct ImportSettings {
    EqualNames equalNames = EqualNames::Add;
    uint8_t modelTemplates = TTemplate::kModel;
    uint8_t userDatabaseTemplates = TTemplate::kUserDatabase;
    uint8_t userSystemTemplates = TTemplate::kUserSystem;
    uint8_t databaseTemplates = TTemplate::kDatabase;
    uint8_t systemTemplates = TTemplate::kSystem;
    uint8_t userDatabaseEditors = TUserEdit::kFromUserDefinition;
    uint8_t modelEditors = TUserEdit::kFromModel;
    bool systemPackage = false;  // "Import as system package"
};

// Which controls of the dialog take input for the loaded file (none loaded: nullptr).
struct ImportControls {
    bool run = false;
    bool equalNames = false;
    bool modelTemplates = false;
    bool userDatabaseTemplates = false;
    bool userSystemTemplates = false;
    bool databaseTemplates = false;
    bool systemTemplates = false;
    bool userDatabaseEditors = false;
    bool modelEditors = false;
};
ImportControls ImportControlsFor(const ExchangeFile* loaded);

// What a run did.
struct ImportReport {
    bool imported = false;    // false: refused or "Don't import templates"
    StringList notImported;   // the parts left out and why
    StringList startScripts;  // upper-case names of the OnAppStart scripts imported
};

// What the import needs of the program.
struct ImportServices {
    UiPrompt& prompt;
    GlobalSettings& settings;
    // "Where to import" with the NAMEs of the file's and the model's databases.
    std::function<ImportPlace(const std::string& fileDatabase, const std::string& modelDatabase)> whereToImport;
    std::function<void()> saveSettings;
    // Runs "Main" of the script template of that name.
    std::function<void(const std::string& templateName)> runStartScript;
};

// Copies what an exchange file brings into the template lists of the program and of the model.
// Templates go into the live lists; editors of the model's database into the templates editor's
// working copies, which the editor applies afterwards.
class TemplateImport {
public:
    TemplateImport(DefinitionStore& definitions, TProjekt& model, UserEditorCopies& copies,
                   const ImportServices& services);

    // "Currently open model: %s\r\nImported file %s" when the file was made for another database
    // and brings parts of one; empty otherwise. Raises for a database no definition has.
    std::string DatabaseWarning(const ExchangeFile& file) const;

    // The read templates and editors that already exist where the settings send them.
    std::unordered_set<const TBase*> MarkDuplicates(const ExchangeFile& file, const ImportSettings& settings) const;

    // One file. Outside a bulk run the start scripts are offered at once; in a bulk run the
    // caller offers those of every file once (RunStartScripts). Nothing is imported when the
    // package exists, the user chose not to, or the file's database has no definition.
    ImportReport RunImport(ExchangeFile& file, const ImportSettings& settings, bool bulk);

    // Asks, naming them, whether to run the scripts now; Yes runs "Main" of each once.
    void RunStartScripts(const StringList& names);

    // The folder's files of the list (blank lines skipped) one after another; the text of the
    // closing box ("Imported %s"): the files imported, and the one that failed with its error.
    // Empty when the user declined.
    std::string BulkImport(const std::filesystem::path& folder, const StringList& files, const ImportSettings& settings,
                           bool expert);

private:
    struct Run;
    TTemplateList* LevelList(uint8_t level, int32_t databaseId) const;
    void ImportTemplate(Run& run, const TTemplate& t, uint8_t sourceLevel);
    void ImportSetTemplate(Run& run, const TTemplate& t, const TemplateSet& set);
    void ImportSetEditor(Run& run, const TUserEdit& e, const TemplateSet& set);
    void ImportUserEditor(Run& run, const TUserEdit& e, int source);
    void ImportEditorInto(Run& run, const TUserEdit& e, uint8_t origin, int32_t databaseId);
    void ImportInto(Run& run, TTemplateList& list, const TTemplate& t, uint8_t level);
    void AskStartEvent(const ExchangeFile& file);
    std::string DatabaseName(int32_t id) const;

    DefinitionStore& definitions_;
    TProjekt& model_;
    UserEditorCopies& copies_;
    ImportServices services_;
};

}  // namespace zentaro
