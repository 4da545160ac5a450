#pragma once

#include <cstdint>
#include <string>

#include "reveng/engines/TRVList.h"

namespace zentaro {

class TAtribut;
class TEntita;

namespace odbccatalog {

// The catalogue rows under the column names of the standard schema rowsets. Texts are
// Windows-1250, empty for null.
struct TAdoTable : TRVRecord {
    std::string TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE, DESCRIPTION;
    bool Selected = true;
    TEntita* Entity = nullptr;
};

struct TAdoColumn : TRVRecord {
    std::string TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME;
    int32_t ORDINAL_POSITION = 0;
    bool COLUMN_HASDEFAULT = false;
    std::string COLUMN_DEFAULT;
    int32_t COLUMN_FLAGS = 0;
    bool IS_NULLABLE = true;
    int32_t DATA_TYPE = 0, CHARACTER_MAXIMUM_LENGTH = 0, CHARACTER_OCTET_LENGTH = 0, NUMERIC_PRECISION = 0,
            NUMERIC_SCALE = 0, DATETIME_PRECISION = 0;
    TAtribut* Attribute = nullptr;
};

struct TAdoPrimaryKey : TRVRecord {
    std::string TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME;
    int32_t ORDINAL = 0;
    std::string PK_NAME;
};

struct TAdoForeignKey : TRVRecord {
    std::string PK_TABLE_CATALOG, PK_TABLE_SCHEMA, PK_TABLE_NAME, PK_COLUMN_NAME;
    std::string FK_TABLE_CATALOG, FK_TABLE_SCHEMA, FK_TABLE_NAME, FK_COLUMN_NAME;
    int32_t ORDINAL = 0;
    std::string UPDATE_RULE, DELETE_RULE, PK_NAME, FK_NAME;
};

struct TAdoTableConstraint : TRVRecord {
    std::string CONSTRAINT_CATALOG, CONSTRAINT_SCHEMA, CONSTRAINT_NAME;
    std::string TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, CONSTRAINT_TYPE, DESCRIPTION;
};

struct TAdoIndex : TRVRecord {
    std::string TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, INDEX_CATALOG, INDEX_SCHEMA, INDEX_NAME;
    bool PRIMARY_KEY = false, UNIQUE = false, CLUSTERED = false;
    int32_t ORDINAL_POSITION = 0;
    std::string COLUMN_NAME;
};

}  // namespace odbccatalog
}  // namespace zentaro
