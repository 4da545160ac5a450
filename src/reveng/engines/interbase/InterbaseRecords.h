#pragma once

#include <cstdint>
#include <string>

#include "reveng/engines/TRVList.h"

namespace zentaro {

class TEntita;

// The catalogue rows the InterBase engine reads, one class per system table; each field holds the
// column it is named after (texts as read, numbers 0 for NULL).
namespace interbase {

struct Relation : TRVRecord {
    int32_t relationId = 0;
    std::string relationName;
    std::string description;    // its comment
    TEntita* entity = nullptr;  // built from the row by Run
    bool selected = true;       // the user's tick
};

struct View : Relation {
    std::string viewSource;
};

struct RelationField : TRVRecord {
    std::string fieldName;
    std::string relationName;
    std::string fieldSource;
    int32_t updateFlag = 0;
    int32_t nullFlag = 0;
    std::string defaultSource;
    int32_t collationId = 0;
    std::string description;  // its comment
    bool identity = false;    // filled by a generator of its own (newer servers)
};

struct Field : TRVRecord {
    std::string fieldName;
    std::string validationSource;
    std::string computedSource;
    std::string defaultSource;
    int32_t fieldLength = 0;
    int32_t fieldScale = 0;
    int32_t fieldType = 0;
    int32_t fieldSubType = 0;
    int32_t fieldPrecision = 0;
    int32_t segmentLength = 0;
    int32_t nullFlag = 0;
    int32_t characterLength = 0;
    int32_t collationId = 0;
    int32_t characterSetId = 0;
    std::string bounds;       // of an array, as declared: "5", "0:2, 1:3"; empty for no array
    std::string description;  // a domain's comment
};

struct RelationConstraint : TRVRecord {
    std::string constraintName;
    std::string constraintType;
    std::string relationName;
    std::string indexName;
};

struct RefConstraint : TRVRecord {
    std::string constraintName;
    std::string constNameUq;
    std::string updateRule;
    std::string deleteRule;
};

struct IndexSegment : TRVRecord {
    std::string indexName;
    std::string fieldName;
    int32_t fieldPosition = 0;
};

struct Index : TRVRecord {
    std::string indexName;
    std::string relationName;
    int32_t uniqueFlag = 0;
    int32_t indexType = 0;
    int32_t segmentCount = 0;
    std::string expressionSource;  // of an index on an expression, which has no segments
    bool inactive = false;
};

struct Trigger : TRVRecord {
    std::string triggerName;
    std::string relationName;
    int32_t triggerSequence = 0;
    int32_t triggerType = 0;
    bool inactive = false;
    std::string triggerSource;
};

struct Generator : TRVRecord {
    std::string generatorName;
    int32_t generatorId = 0;
    int64_t value = 0;      // its current value
    int32_t increment = 0;  // of a sequence of newer servers; 0 where the catalogue has none
};

struct Exception : TRVRecord {
    std::string exceptionName;
    int32_t exceptionNumber = 0;
    std::string message;
};

struct Collation : TRVRecord {
    int32_t collationId = 0;
    int32_t characterSetId = 0;
    std::string collationName;
    std::string characterSetName;
};

struct CheckConstraint : TRVRecord {
    std::string constraintName;
    std::string triggerName;
};

struct Procedure : TRVRecord {
    std::string procedureName;
    int32_t procedureInputs = 0;
    int32_t procedureOutputs = 0;
    std::string procedureSource;
    std::string packageName;  // a procedure of a package (newer servers); never converted
};

struct ProcedureParameter : TRVRecord {
    std::string parameterName;
    std::string procedureName;
    int32_t parameterNumber = 0;
    int32_t parameterType = 0;  // 0 input, 1 output
    std::string fieldSource;
    std::string packageName;
};

struct Role : TRVRecord {
    std::string roleName;
    std::string ownerName;
};

struct UserPrivilege : TRVRecord {
    std::string user;
    std::string grantor;
    std::string privilege;
    int32_t grantOption = 0;
    std::string relationName;
    std::string fieldName;
    int32_t userType = 0;
    int32_t objectType = 0;
};

struct Dependency : TRVRecord {
    std::string dependentName;
    std::string dependedOnName;
    int32_t dependentType = 0;
};

}  // namespace interbase
}  // namespace zentaro
