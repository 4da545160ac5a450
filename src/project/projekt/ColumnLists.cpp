/*
 * Answers repeated questions for comma-separated column names without searching the model's item
 * lists each time. The first question of a kind walks the whole list and caches a text per ID;
 * later ones only look it up. The caches are never refreshed, so an object must not outlive a
 * change to the model.
 */
#include "project/projekt/ColumnLists.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

std::string JoinComma(const StringList& names) {
    std::string text;
    for (const std::string& name : names) {
        // The names "A" and "" give "A,", but "" and "A" give just "A".
        text += text.empty() ? name : "," + name;
    }
    return text;
}

void ColumnLists::Append(std::string& text, bool added, const std::string& name) const {
    // For "" followed by "A", kCommaBetween gives ",A", because the second name is not the first
    // one added; kAsModel sees a text that is still empty and gives "A".
    if (join_ == Join::kCommaBetween ? !added : !text.empty()) {
        text += ',';
    }
    text += name;
}

void ColumnLists::Append(ById& texts, int32_t id, const std::string& name) const {
    // added is true only for an ID's first name, which the text alone cannot show when that name
    // is empty.
    auto [at, added] = texts.try_emplace(id);
    Append(at->second, added, name);
}

std::string ColumnLists::Of(const ById& texts, int32_t id) {
    const auto found = texts.find(id);
    return found != texts.end() ? found->second : std::string();
}

const ColumnLists::IndexTexts* ColumnLists::IndexTextsOf(int32_t indexId) {
    if (!indexColumns_) {
        IndexTable& table = indexColumns_.emplace();
        table.slots.Reserve(0, model_.Indexes.LastId(), static_cast<size_t>(model_.Indexes.Count()));
        table.texts.reserve(static_cast<size_t>(model_.Indexes.Count()));
        const bool columnNames = indexNames_ == IndexNames::kAlsoColumnNames;
        for (const TIndex_item* item : model_.IndexItems.Items()) {
            int32_t slot = table.slots.Find(item->INDEXID);
            const bool added = slot < 0;
            if (added) {
                // The slot is the position the new entry is about to take in texts, so it must be
                // read before emplace_back.
                slot = static_cast<int32_t>(table.texts.size());
                table.slots.Set(item->INDEXID, slot);
                table.texts.emplace_back();
            }
            IndexTexts& texts = table.texts[static_cast<size_t>(slot)];
            Append(texts.itemNames, added, item->NAME);
            if (columnNames) {
                const TAtribut* attribute = model_.Attributes.FindById(item->ATTRIBUTEID);
                Append(texts.columnNames, added, attribute != nullptr ? attribute->COLNAME : item->NAME);
            }
        }
    }
    const int32_t slot = indexColumns_->slots.Find(indexId);
    return slot >= 0 ? &indexColumns_->texts[static_cast<size_t>(slot)] : nullptr;
}

std::string ColumnLists::IndexColumns(int32_t indexId) {
    const IndexTexts* texts = IndexTextsOf(indexId);
    return texts != nullptr ? texts->itemNames : std::string();
}

std::string ColumnLists::IndexColumnNames(int32_t indexId) {
    const IndexTexts* texts = IndexTextsOf(indexId);
    return texts != nullptr ? texts->columnNames : std::string();
}

std::string ColumnLists::AlterKeyColumns(int32_t alterKeyId) {
    if (!alterKeyColumns_) {
        alterKeyColumns_.emplace();
        for (const TAlterKeyItem* item : model_.AlterKeyItems.Items()) {
            // Items without an attribute are left out here, while IndexColumnNames falls back to
            // the item's name.
            if (const TAtribut* attribute = model_.Attributes.FindById(item->ATTRIBUTEID)) {
                Append(*alterKeyColumns_, item->ALTERKEYID, attribute->COLNAME);
            }
        }
    }
    return Of(*alterKeyColumns_, alterKeyId);
}

std::string ColumnLists::ParentKeyNames(int32_t relationId) {
    const TRelace* relation = model_.Relations.FindById(relationId);
    if (relation == nullptr) {
        return {};
    }
    // Keyed by entity, so relationships with the same parent share one text.
    if (!primaryKeyNames_) {
        primaryKeyNames_.emplace();
        for (const TAtribut* attribute : model_.Attributes.Items()) {
            if (attribute->PK) {
                Append(*primaryKeyNames_, attribute->ENTITYID, attribute->NAME);
            }
        }
    }
    return Of(*primaryKeyNames_, relation->PARENTENTITYID);
}

}  // namespace zentaro
