#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/common/Text.h"
#include "project/definitions/tlist_sady.h"

// The shipped system definition file read into plain records, element by element, so the tests
// can check its layout; and the same file loaded by the program, whose routines the tests apply
// to it (type lookups, transform targets, type texts).
namespace zentaro::testing {

struct ShippedType {
    int32_t id = 0;
    std::string name;
    std::string guid;
    std::string phName;
    bool hasLength = false;
    bool hasScale = false;
    int32_t minLength = 0, maxLength = 0, defaultLength = 0;
    int32_t minScale = 0, maxScale = 0, defaultScale = 0;
    std::string transformCode;
    std::string transformTo;
    int32_t exportTo = 0, exportToLength = 0, exportToScale = 0;
    std::vector<std::string> elementNames;  // the children in file order
};

struct ShippedTextObjectType {
    int32_t id = 0;
    std::string name;
    std::string guid;
    int32_t number = 0;
    std::string defaultName;
};

struct ShippedDefinition {
    int32_t id = 0;
    std::string name;
    std::string guid;
    StringList variableLines;
    std::vector<ShippedType> types;
    std::vector<ShippedTextObjectType> textObjectTypes;
    std::string disabled;
    int32_t maxLengthTableName = 0, maxLengthColName = 0, maxLengthIndexName = 0;
    std::string defaultChar;
    std::string invalidCharacters;
    std::string delimCharactersParser;
    std::string delimCharactersScript;
    std::string defaultForeignKeyName;
    int32_t defaultTypeId = 0;
    std::string description;
    StringList keywords;
    std::vector<std::string> elementNames;  // the children in file order
    const ttyp_sady* loaded = nullptr;      // the same definition as the program loads it

    const TList_typ& Types() const { return loaded->DataTypes; }
    // The SQL type text of a type with its default length and scale: "varchar(50)", "numeric(10,2)".
    std::string DefaultTypeText(const ShippedType& type) const;
};

struct ShippedFile {
    std::string version;
    std::vector<ShippedDefinition> definitions;
    std::unique_ptr<tlist_sady> loaded;  // owns what the definitions' `loaded` point to

    const ShippedDefinition* FindDefinition(int32_t id) const;
};

// The file's path: data/Zentaro.TS2 under ZENTARO_SOURCE_DIR.
std::string ShippedFilePath();

// Reads and parses the file and loads it as the program does, once per test program; every call
// returns a copy of its own. Throws std::runtime_error when the file is missing or malformed.
ShippedFile LoadShippedFile();

// The database ids of the definitions the server tests check.
inline constexpr int32_t kPostgresId = 500;
inline constexpr int32_t kMariaDbId = 410;
inline constexpr int32_t kSqliteId = 4000;
inline constexpr int32_t kFirebirdId = 520;
inline constexpr int32_t kSqlServerId = 480;
inline constexpr int32_t kOracleId = 390;
// The InterBase versions, read by their reverse engineering.
inline constexpr int32_t kInterbase4Id = 10;
inline constexpr int32_t kInterbase5Id = 80;
inline constexpr int32_t kInterbase6Dialect1Id = 130;
inline constexpr int32_t kInterbase6Dialect3Id = 120;
// The targets of the Paradox reverse engineering and of any data source read through its catalogue.
inline constexpr int32_t kParadoxId = 1;
inline constexpr int32_t kGenericAdoId = 180;
// The SQL Server versions read by their reverse engineering.
inline constexpr int32_t kSqlServer65Id = 170;
inline constexpr int32_t kSqlServer7Id = 60;
inline constexpr int32_t kSqlServer2000Id = 160;

}  // namespace zentaro::testing
