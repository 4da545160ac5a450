#pragma once

#include <cstdint>
#include <string>

#include "model/common/Guid.h"
#include "model/common/Services.h"

namespace zentaro {

class DefinitionStore;
class TListModels;

// What a model (TProjekt) reaches of the program-wide settings-and-services object: the settings
// it reads, the database definitions, the list of open models and the injected services. The
// global settings object implements it; tests use a fake.
//
// Each setting is named by its registry value; the comment gives the default that applies when
// the setting is stored nowhere. A model reads the values it copies at creation; the others
// (LockFiles, backup, DFDDefaultMinispec) when it needs them.
class GlobalContext {
public:
    virtual ~GlobalContext() = default;

    virtual int32_t Zoom() const = 0;                      // "zoom": 100 (percent)
    virtual uint32_t DefaultColor() const = 0;             // "defaultcolor": 0x80000001 (system colour 1)
    virtual int32_t WhatView() const = 0;                  // "whatview": 1 (display level)
    virtual int32_t SynchronAtr() const = 0;               // "synchronAtr": 1 (partial)
    virtual std::string RuleTableName() const = 0;         // "ruletablename": "%entname%"
    virtual std::string RuleColName() const = 0;           // "rulecolname": "%atrname%"
    virtual std::string RuleDictName() const = 0;          // "ruledictname": "%dictname%"
    virtual std::string RulePkConstraintName() const = 0;  // "rulepkconstraintname": "pk_%tablename%"
    virtual std::string FileScript() const = 0;            // "filescript": "script.sql"
    virtual std::string Rtf() const = 0;                   // "rtf": empty
    virtual std::string FileHtml() const = 0;              // "filehtml": empty
    virtual bool LockFiles() const = 0;                    // "LockFiles": false
    virtual bool Backup() const = 0;                       // "backup": true
    virtual bool DfdDefaultMinispec() const = 0;           // "DFDDefaultMinispec": true

    // Referential actions a new relationship starts with (AddRelation), codes as in
    // TRelace: 0 none, 1 set null, 2 restrict, 3 cascade, 4 set default.
    virtual int32_t IntegParentUpdate() const = 0;  // "parent_update": 2
    virtual int32_t IntegParentDelete() const = 0;  // "parent_delete": 2
    virtual int32_t IntegChildInsert() const = 0;   // "child_insert": 0
    virtual int32_t IntegChildUpdate() const = 0;   // "child_update": 0

    // Diagnostics the model check appends (VerifyModel): integrity lines and counts,
    // and the file's program version.
    virtual bool Beta() const = 0;         // "beta": false
    virtual bool ExpertsOnly() const = 0;  // "ExpertsOnly": false

    // Used by the model files (src/project/modelfile/): the first line of an XML model file
    // ("XmlHeader") and the version text of the running program, which every saved file records.
    virtual std::string XmlHeader() const = 0;
    virtual std::string GetProgramVersion() const = 0;

    // The built-in definitions (TypeSets) and the user's customisations (CustomTypeSets).
    virtual DefinitionStore& Definitions() = 0;
    // Every living model is in it (OpenModels).
    virtual TListModels& OpenModels() = 0;

    virtual GuidGenerator& GetGuidGenerator() = 0;
    virtual Clock& GetClock() = 0;
    virtual DateFormatter& GetDateFormatter() = 0;
    virtual Rng& GetRng() = 0;
    virtual UiPrompt& GetPrompt() = 0;
};

}  // namespace zentaro
