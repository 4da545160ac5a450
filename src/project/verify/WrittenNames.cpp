#include "project/verify/WrittenNames.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

WrittenNames NamesTheDatabaseWrites(TProjekt& model) {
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
    names.primaryKeys = names.primaryKeys && model.Generation.LPKASCONSTRAINTGENER;
    names.foreignKeys = names.foreignKeys && model.Generation.LFKASCONSTRAINTGENER;
    return names;
}

}  // namespace zentaro
