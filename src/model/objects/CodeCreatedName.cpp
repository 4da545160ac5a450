/*
 * Works out which kind of object a stored code text creates and under what name, joining its
 * source lines into one text for SqlCreatedName to read.
 */
#include "model/objects/CodeCreatedName.h"

#include "model/common/Text.h"
#include "model/objects/TTrigger.h"

namespace zentaro {

CreatedKind CreatedKindOf(uint8_t type) {
    // A value other than kView and kProcedure counts as a trigger; no error is raised for an
    // unknown one.
    return type == TTrigger::kView        ? CreatedKind::View
           : type == TTrigger::kProcedure ? CreatedKind::Procedure
                                          : CreatedKind::Trigger;
}

std::string CreatedNameOf(const TTrigger& code, const SqlLexicon& lexicon) {
    return SqlCreatedName(JoinLines(code.SOURCE), code.NAME, CreatedKindOf(code.TYPE), lexicon);
}

}  // namespace zentaro
