#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/common/Text.h"
#include "model/lists/IdTable.h"

namespace zentaro {

class TProjekt;

// The names joined by commas; while the text is still empty a name is added without one.
std::string JoinComma(const StringList& names);

// The column lists of many indexes, alternate keys and relationships of an unchanging model:
// each answer is that of TProjekt's GetIndexColumns, GetAlterKeyColumns and GetParentKeyNames,
// but each kind of list is read from the model in one pass, on its first question. Joined
// kCommaBetween, the names take a comma between every two: a first empty name leaves a leading
// comma where the model's own lists leave none (the comparison's column texts). A list made
// kAlsoColumnNames also answers IndexColumnNames, from the same pass over the index items: an index's
// columns named as the generation writes them, by the column name of the item's attribute (an item
// without one by its own name), not by the item's name, which holds the attribute's label.
class ColumnLists {
public:
    enum class Join { kAsModel, kCommaBetween };
    enum class IndexNames { kItemNames, kAlsoColumnNames };

    explicit ColumnLists(const TProjekt& model, Join join = Join::kAsModel,
                         IndexNames indexNames = IndexNames::kItemNames)
        : model_(model), join_(join), indexNames_(indexNames) {}

    std::string IndexColumns(int32_t indexId);
    // Only of a list made kAlsoColumnNames; empty otherwise.
    std::string IndexColumnNames(int32_t indexId);
    std::string AlterKeyColumns(int32_t alterKeyId);
    std::string ParentKeyNames(int32_t relationId);

private:
    using ById = std::unordered_map<int32_t, std::string>;
    struct IndexTexts {
        std::string itemNames;
        std::string columnNames;
    };
    // The texts of each index ID in one block, found by ID.
    struct IndexTable {
        IdTable<int32_t, -1> slots;
        std::vector<IndexTexts> texts;
    };
    void Append(std::string& text, bool added, const std::string& name) const;
    void Append(ById& texts, int32_t id, const std::string& name) const;
    static std::string Of(const ById& texts, int32_t id);
    const IndexTexts* IndexTextsOf(int32_t indexId);

    const TProjekt& model_;
    Join join_;
    IndexNames indexNames_;
    std::optional<IndexTable> indexColumns_;
    std::optional<ById> alterKeyColumns_;
    std::optional<ById> primaryKeyNames_;  // by entity
};

}  // namespace zentaro
