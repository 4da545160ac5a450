#pragma once

#include <functional>
#include <string>

#include "reveng/engines/TRVList.h"
#include "reveng/engines/odbccatalog/AdoRecords.h"

namespace zentaro {

class TProjekt;

namespace odbccatalog {

// Converts the six catalogue lists of a data source into a model whose data types are the
// generic definition's type codes. The lists are filled in their source's order; Run appends
// to Model and never removes from it.
class tRevAdo {
public:
    tRevAdo() = default;
    tRevAdo(const tRevAdo&) = delete;
    tRevAdo& operator=(const tRevAdo&) = delete;
    ~tRevAdo() { Clear(); }

    TRVList Tables;            // TAdoTable
    TRVList Columns;           // TAdoColumn
    TRVList PrimaryKeys;       // TAdoPrimaryKey
    TRVList ForeignKeys;       // TAdoForeignKey
    TRVList TableConstraints;  // TAdoTableConstraint
    TRVList Indexes;           // TAdoIndex

    TProjekt* Model = nullptr;
    // Lines about what the conversion skipped.
    std::function<void(const std::string&)> OnLog;

    void Clear();
    void Run();

private:
    void Log(const std::string& line) const;
    void ConvertTables();
    void ConvertColumns();
    void ConvertPrimaryKeys();
    void ConvertForeignKeys();
    void ConvertUniqueConstraints();
    void ConvertIndexes();
};

// A constraint kind by its CONSTRAINT_TYPE: "primary key" 1, "foreign key" 2, "unique" 3,
// "check" 4, any other 0.
int ConstraintKind(const std::string& constraintType);
// The parent integrity of a rule: "CASCADE" 3, "SET NULL" 1, "SET DEFAULT" 4, any other 2.
uint8_t IntegrityOfRule(const std::string& rule);

}  // namespace odbccatalog
}  // namespace zentaro
