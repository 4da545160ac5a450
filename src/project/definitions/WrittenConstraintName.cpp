/*
 * Builds a column's constraint name by filling the pattern and letting the definition fit the
 * result to its rules.
 */
#include "project/definitions/WrittenConstraintName.h"

#include "model/common/Text.h"
#include "project/definitions/ttyp_sady.h"

namespace zentaro {

std::string WrittenColumnConstraintName(ttyp_sady* definition, const SqlNames& rules, std::string_view pattern,
                                        const std::string& tableName, const std::string& columnName) {
    // Most names are written as they stand.
    std::string filled = pattern.find('%') == std::string_view::npos
                             ? std::string(pattern)
                             : ReplaceTextPairs(pattern, {"%tablename%", tableName, "%colname%", columnName});
    // For table Orders and column Qty the pattern "CK_%tablename%_%colname%" is "CK_Orders_Qty" at
    // this point; without a definition that is the result.
    if (definition == nullptr || filled.empty()) {
        return filled;
    }
    std::string made;
    definition->MakeConstraintName(filled, made, rules);
    return made;
}

}  // namespace zentaro
