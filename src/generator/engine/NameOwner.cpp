#include "generator/engine/NameOwner.h"

#include "generator/engine/GenerationContext.h"

namespace zentaro {

std::string NameOwner(const GenerationContext& context, std::string_view name) {
    const TEntita* table = context.table.Get();
    const std::string ofTable = table != nullptr ? " of table " + table->TABLENAME : std::string();
    if (const TAtribut* column = context.column.Get(); column != nullptr && column->COLNAME == name) {
        return "column " + column->COLNAME + ofTable;
    }
    if (table != nullptr && table->TABLENAME == name) {
        return "table " + table->TABLENAME;
    }
    if (const TIndex* index = context.index.Get(); index != nullptr && index->NAME == name) {
        return "index " + index->NAME + ofTable;
    }
    if (const TAlterKey* key = context.alterKey.Get();
        key != nullptr && (key->NAME == name || key->ALTERKEYNAME == name)) {
        return "alternate key " + key->NAME + ofTable;
    }
    if (const TRelace* relation = context.relation.Get(); relation != nullptr) {
        for (const TEntita* end : {context.parentTable.Get(), context.childTable.Get()}) {
            if (end != nullptr && end->TABLENAME == name) {
                return "table " + end->TABLENAME;
            }
        }
        if (relation->NAME == name || relation->FKCONSTRAINT == name) {
            return "relationship " + relation->NAME;
        }
    }
    if (const TDict_item* type = context.dictType.Get(); type != nullptr && type->DICTNAME == name) {
        return "dictionary type " + type->DICTNAME;
    }
    for (const auto* slot : {&context.trigger, &context.procedure, &context.view}) {
        if (const TTrigger* item = slot->Get(); item != nullptr && item->NAME == name) {
            return (slot == &context.trigger     ? "trigger "
                    : slot == &context.procedure ? "procedure "
                                                 : "view ") +
                   item->NAME;
        }
    }
    if (const TUserRole* role = context.role.Get(); role != nullptr && role->USERROLENAME == name) {
        return "role " + role->USERROLENAME;
    }
    if (const TUser* user = context.user.Get(); user != nullptr && user->USERNAME == name) {
        return "user " + user->USERNAME;
    }
    return table != nullptr ? "an object" + ofTable : std::string();
}

}  // namespace zentaro
