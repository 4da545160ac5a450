/*
 * Fills the values for the current index or alternate key and for one column of either. The
 * table's values must be in place first, because an index's storage text takes the table name from
 * them. Both column setters write the same COLNAME, so it names the column set last.
 */
#include "generator/engine/NameList.h"
#include "generator/engine/TemplateVariables.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

void TemplateVariables::SetIndexVariables(TIndex& index) {
    context.index.Set(&index);
    values.INDEXNAME = index.NAME;
    values.INDEXEXPR = SqlClause(index.EXPRESSION);
    // The flag is the reverse of STAND: true when STAND is false.
    values.LINDEXEXPR = !index.STAND;
    values.INDEXFILTER = SqlClause(index.FILTER);
    values.UNIQUE = index.UNIQUE;
    values.CLUSTERED = index.CLUSTERED;
    values.DESC = index.DESCENDING;
    // The list alternates placeholder and replacement. INDEXNAME is read back from the values, so
    // it has to be assigned above this line.
    values.INDEXSTORAGE = ReplaceTextPairs(
        JoinLines(index.STORAGE),
        {"%tablename%", SqlObjectNameInText(values.TABLENAME), "%indexname%", SqlNameInText(values.INDEXNAME)});
}

// The column is named by its attribute; the current column stays.
void TemplateVariables::SetIndexColumnVariables(TIndex_item& item) {
    context.indexColumn.Set(&item);
    // The look-up can give null; COLNAME then becomes empty instead of keeping the name of the
    // column before.
    const TAtribut* attribute = Index().Attribute(item.ATTRIBUTEID);
    values.COLNAME = attribute != nullptr ? attribute->COLNAME : std::string();
    values.INDEXCOLDESC = item.DESCENDING;
}

void TemplateVariables::SetAlterKeyVariables(TAlterKey& key) {
    context.alterKey.Set(&key);
    values.ALTERKEYNAME = key.NAME;
    // The constraint name is made from the key's ALTERKEYNAME field, while the variable
    // ALTERKEYNAME above takes its NAME.
    values.ALTERKEYCONSTRAINTNAME = MakeConstraintName(key.ALTERKEYNAME);
    StringList names;
    for (const TAlterKeyItem* item : Index().ItemsOfAlterKey(key.ID)) {
        names.push_back(item->NAME);
    }
    // The whole column list is ready as soon as the key is current, with no walk over its columns
    // needed.
    values.ALTERKEYKEYS = JoinNames(names, ",");
}

void TemplateVariables::SetAlterKeyColumnVariables(TAlterKeyItem& item) {
    context.alterKeyColumn.Set(&item);
    const TAtribut* attribute = Index().Attribute(item.ATTRIBUTEID);
    values.COLNAME = attribute != nullptr ? attribute->COLNAME : std::string();
    values.ALTERKEYCOLDESC = item.DESCENDING;
}

}  // namespace zentaro
