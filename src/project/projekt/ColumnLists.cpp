#include "project/projekt/ColumnLists.h"

#include "project/projekt/TProjekt.h"

namespace zentaro {

std::string JoinComma(const StringList& names) {
    std::string text;
    for (const std::string& name : names) {
        text += text.empty() ? name : "," + name;
    }
    return text;
}

void ColumnLists::Append(ById& texts, int32_t id, const std::string& name) const {
    auto [at, added] = texts.try_emplace(id);
    std::string& text = at->second;
    if (join_ == Join::kCommaBetween ? !added : !text.empty()) {
        text += ',';
    }
    text += name;
}

std::string ColumnLists::Of(const ById& texts, int32_t id) {
    const auto found = texts.find(id);
    return found != texts.end() ? found->second : std::string();
}

std::string ColumnLists::IndexColumns(int32_t indexId) {
    if (!indexColumns_) {
        indexColumns_.emplace();
        for (const TIndex_item* item : model_.IndexItems.Items()) {
            const TAtribut* attribute =
                indexNames_ == IndexNames::kColumnNames ? model_.Attributes.FindById(item->ATTRIBUTEID) : nullptr;
            Append(*indexColumns_, item->INDEXID, attribute != nullptr ? attribute->COLNAME : item->NAME);
        }
    }
    return Of(*indexColumns_, indexId);
}

std::string ColumnLists::AlterKeyColumns(int32_t alterKeyId) {
    if (!alterKeyColumns_) {
        alterKeyColumns_.emplace();
        for (const TAlterKeyItem* item : model_.AlterKeyItems.Items()) {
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
