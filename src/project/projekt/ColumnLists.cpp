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

std::string ColumnLists::Joined(const ById& lists, int32_t id) {
    const auto found = lists.find(id);
    return found != lists.end() ? JoinComma(found->second) : std::string();
}

std::string ColumnLists::IndexColumns(int32_t indexId) {
    if (!indexColumns_) {
        indexColumns_.emplace();
        for (const TIndex_item* item : model_.IndexItems.Items()) {
            (*indexColumns_)[item->INDEXID].push_back(item->NAME);
        }
    }
    return Joined(*indexColumns_, indexId);
}

std::string ColumnLists::AlterKeyColumns(int32_t alterKeyId) {
    if (!alterKeyColumns_) {
        alterKeyColumns_.emplace();
        for (const TAlterKeyItem* item : model_.AlterKeyItems.Items()) {
            if (const TAtribut* attribute = model_.Attributes.FindById(item->ATTRIBUTEID)) {
                (*alterKeyColumns_)[item->ALTERKEYID].push_back(attribute->COLNAME);
            }
        }
    }
    return Joined(*alterKeyColumns_, alterKeyId);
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
                (*primaryKeyNames_)[attribute->ENTITYID].push_back(attribute->NAME);
            }
        }
    }
    return Joined(*primaryKeyNames_, relation->PARENTENTITYID);
}

}  // namespace zentaro
