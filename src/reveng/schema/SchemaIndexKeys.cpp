/*
 * Turns a unique index of a parent table into an alternate key when a foreign key refers to that
 * index's columns. The wanted attribute IDs are compared as a set with each unique index recorded
 * for the parent's entity, and the first match supplies the key. A key made earlier for the same
 * index is returned again; otherwise one is built and entered in the conversion's lookup maps, so
 * uniqueIndexes_ has to be filled beforehand.
 */
#include <algorithm>
#include <vector>

#include "model/common/Text.h"
#include "model/objects/TAlterKey.h"
#include "model/objects/TAlterKeyItem.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TEntita.h"
#include "model/objects/TIndex.h"
#include "model/objects/TIndex_item.h"
#include "project/definitions/ttyp_sady.h"
#include "project/projekt/TProjekt.h"
#include "reveng/schema/RVErrors.h"
#include "reveng/schema/SchemaConversion.h"

namespace zentaro {

namespace {

// The user variable that marks an alternate key the database holds as the unique index of its name;
// a definition that lists it makes such a key by that index alone.
constexpr std::string_view kUniqueIndexVariable = "UniqueIndex";

}  // namespace

TAlterKey* SchemaConversion::UniqueIndexKey(const Table& parent, const std::vector<TAtribut*>& columns,
                                            std::string_view foreignKey) {
    std::vector<int32_t> wanted;
    for (const TAtribut* column : columns) {
        wanted.push_back(column->ID);
    }
    // Both ID lists are sorted so that column order does not count: a reference to columns 7, 3
    // matches an index on 3, 7. An index on 3 alone, or on 3, 7, 9, does not match.
    std::sort(wanted.begin(), wanted.end());
    const auto found = uniqueIndexes_.find(parent.entity->ID);
    if (found == uniqueIndexes_.end()) {
        return nullptr;
    }
    for (const auto& [index, items] : found->second) {
        std::vector<int32_t> held;
        for (const TIndex_item* item : items) {
            held.push_back(item->ATTRIBUTEID);
        }
        std::sort(held.begin(), held.end());
        if (held != wanted) {
            continue;
        }
        // Two foreign keys on the same index share one key; without this lookup the second would
        // add a duplicate.
        if (const auto made = indexKeys_.find(index->ID); made != indexKeys_.end()) {
            return made->second;
        }
        TAlterKey& key = *project_.AlterKeys.AddNew();
        key.NAME = index->NAME;
        key.ALTERKEYNAME = index->NAME;
        key.ENTITYID = parent.entity->ID;
        key.DESCRIPTION = index->DESCRIPTION;
        ttyp_sady* definition = project_.TypeSet();
        if (definition != nullptr) {
            // The definition's variables are parsed before Exists looks among them.
            definition->UserVariables().EnsureParsed();
        }
        const bool asIndex = definition != nullptr && definition->UserVariables().Exists(kUniqueIndexVariable);
        if (asIndex) {
            key.UserVariables().SetString(kUniqueIndexVariable, "1");
            key.StoreUserVariables();
        }
        // The items copy the index's own order and direction, not the order of the foreign key's
        // columns.
        for (const TIndex_item* indexItem : items) {
            TAlterKeyItem& item = *project_.AlterKeyItems.AddNew();
            item.ALTERKEYID = key.ID;
            item.ATTRIBUTEID = indexItem->ATTRIBUTEID;
            item.ORDINAL = indexItem->ORDINAL;
            item.NAME = indexItem->NAME;
            item.DESCENDING = indexItem->DESCENDING;
            alterKeyItems_[key.ID].push_back(&item);
        }
        alterKeysByEntity_[key.ENTITYID].push_back(&key);
        alterKeysByName_[Key(key.ALTERKEYNAME)].push_back(&key);
        indexKeys_.emplace(index->ID, &key);
        LogIndexAsAlterKey(schema_, foreignKey, index->NAME, parent.entity->TABLENAME, asIndex);
        return &key;
    }
    return nullptr;
}

}  // namespace zentaro
