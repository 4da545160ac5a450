/*
 * Works out which constraint and domain names a script will contain, narrowing in steps from the
 * database's capabilities to the model's settings to the single table.
 */
#include "project/verify/WrittenNames.h"

#include "model/common/Cp1250.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "project/projekt/AttributeTypeDetails.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

WrittenNames NamesTheDatabaseWrites(TProjekt& model) {
    // The field for indexes is not assigned below and keeps its default of true.
    WrittenNames names;
    names.primaryKeys = model.GetConstraintPkSupp();
    names.foreignKeys = model.GetConstraintFkSupp();
    names.alternateKeys = model.GetAlterKeySupp();
    names.checks = model.GetAtrCheckConstraintSupp();
    names.uniques = model.GetAtrUniqueConstraintSupp();
    names.defaults = model.GetAtrDefaultConstraintSupp();
    names.domains = model.GetDomainSupp();
    return names;
}

WrittenNames NamesTheModelGenerates(TProjekt& model) {
    WrittenNames names = NamesTheDatabaseWrites(model);
    // A setting can only switch a name off, never on where the database lacks support.
    names.primaryKeys = names.primaryKeys && model.Generation.LPKASCONSTRAINTGENER;
    names.foreignKeys = names.foreignKeys && model.Generation.LFKASCONSTRAINTGENER;
    return names;
}

bool PkNameWritten(TProjekt& model, const TEntita& table) {
    if (!NamesTheModelGenerates(model).primaryKeys) {
        return false;
    }
    // The create script leaves the key clause out when a key column's type holds it.
    for (const TAtribut* attribute : table.OwnAttributes) {
        // Upper-casing lets a type such as "integer primary key" match too; one such key column is
        // enough for false.
        if (attribute->PK &&
            cp1250::UpperAscii(GetAttributeTypeDetails(model, *attribute).physicalType).find("PRIMARY KEY") !=
                std::string::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace zentaro
