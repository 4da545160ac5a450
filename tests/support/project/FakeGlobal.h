#pragma once

#include <cstdint>
#include <string>

#include "project/definitions/DefinitionStore.h"
#include "project/global/GlobalContext.h"
#include "project/global/TListModels.h"
#include "support/FakeDefinitionSettings.h"
#include "support/FakeModel.h"
#include "support/ServiceFakes.h"

// The program-wide object as a model sees it, for the tests of models: every setting at its
// default (set a field to change it), definitions filled by the test, predictable services.
namespace zentaro::testing {

// The small database definition of AddTestDefinition and its data types.
inline constexpr int32_t kTestDatabaseId = 100;
inline constexpr int32_t kIntegerType = 1;  // "Integer", INTEGER: no length
inline constexpr int32_t kStringType = 2;   // "String", VARCHAR: length 1..255, default 20
inline constexpr int32_t kNumberType = 3;   // "Number", DECIMAL: length 1..38 (10), scale 0..10 (2)
inline constexpr int32_t kCounterType = 4;  // "Counter", SERIAL: no length; exported as Integer

class FakeGlobal : public GlobalContext {
public:
    FakeGlobal() = default;

    int32_t Zoom() const override { return zoom; }
    uint32_t DefaultColor() const override { return defaultColor; }
    int32_t WhatView() const override { return whatView; }
    int32_t SynchronAtr() const override { return synchronAtr; }
    std::string RuleTableName() const override { return ruleTableName; }
    std::string RuleColName() const override { return ruleColName; }
    std::string RuleDictName() const override { return ruleDictName; }
    std::string RulePkConstraintName() const override { return rulePkConstraintName; }
    std::string FileScript() const override { return fileScript; }
    std::string Rtf() const override { return rtf; }
    std::string FileHtml() const override { return fileHtml; }
    bool LockFiles() const override { return lockFiles; }
    bool Backup() const override { return backup; }
    bool DfdDefaultMinispec() const override { return dfdDefaultMinispec; }
    int32_t IntegParentUpdate() const override { return integParentUpdate; }
    int32_t IntegParentDelete() const override { return integParentDelete; }
    int32_t IntegChildInsert() const override { return integChildInsert; }
    int32_t IntegChildUpdate() const override { return integChildUpdate; }
    std::string XmlHeader() const override { return xmlHeader; }
    std::string GetProgramVersion() const override { return programVersion; }

    bool Beta() const override { return beta; }
    bool ExpertsOnly() const override { return expertsOnly; }
    DefinitionStore& Definitions() override { return definitions; }
    TListModels& OpenModels() override { return openModels; }
    GuidGenerator& GetGuidGenerator() override { return guids; }
    Clock& GetClock() override { return clock; }
    DateFormatter& GetDateFormatter() override { return dates; }
    Rng& GetRng() override { return rng; }
    UiPrompt& GetPrompt() override { return prompt; }

    // An empty built-in definition with that ID and its empty customisation.
    ttyp_sady& AddDefinition(int32_t id, const std::string& name);
    // The customisation of that database id; it must exist.
    TCustom_Typ_Sady& Customisation(int32_t id);
    // kTestDatabaseId "Test SQL" with the four types above, DEFAULTTYPEID kStringType, names of at
    // most 30 characters where a blank or "-" becomes "_", key words SELECT, TABLE and ORDER,
    // DEFAULTFOREIGNKEYNAME "fk_%childtablename%_%parenttablename%"; no variables.
    ttyp_sady& AddTestDefinition();
    // The definitions shipped in data/ (under ZENTARO_SOURCE_DIR), loaded as the program loads
    // them; a user data folder is looked at only when one is given. Without one, into an empty
    // store and with the definition settings at their defaults, the store gets its own copy of a
    // load made once per test program.
    DefinitionLoadResult LoadShippedDefinitions(const std::filesystem::path& userFolder = {});

    int32_t zoom = 100;
    uint32_t defaultColor = 0x80000001;
    int32_t whatView = 1;
    int32_t synchronAtr = 1;
    std::string ruleTableName = "%entname%";
    std::string ruleColName = "%atrname%";
    std::string ruleDictName = "%dictname%";
    std::string rulePkConstraintName = "pk_%tablename%";
    std::string fileScript = "script.sql";
    std::string rtf;
    std::string fileHtml;
    bool lockFiles = false;
    bool backup = true;
    bool dfdDefaultMinispec = true;
    int32_t integParentUpdate = 2;
    int32_t integParentDelete = 2;
    int32_t integChildInsert = 0;
    int32_t integChildUpdate = 0;
    bool beta = false;
    bool expertsOnly = false;
    std::string xmlHeader = "<?xml version=\"1.0\" encoding=\"windows-1250\"?>";
    std::string programVersion = "2.16.0";

    FakeDefinitionSettings definitionSettings;
    DefinitionStore definitions{definitionSettings};
    TListModels openModels;
    SequentialGuidGenerator guids;
    FakeClock clock{45000.5};
    FakeDateFormatter dates;
    FakeRng rng;
    FakeUiPrompt prompt;
};

}  // namespace zentaro::testing
