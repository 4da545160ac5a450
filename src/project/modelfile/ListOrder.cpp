#include "project/modelfile/ListOrder.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/lists/TListCleared.h"
#include "model/xml/XmlElement.h"
#include "model/xml/XmlWriter.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

struct NestedList {
    ListKind kind;
    const char* element;  // its child of "LISTORDER"
};

constexpr NestedList kNestedLists[] = {
    {ListKind::SubmodelItems, "SUBMODELITEMS"}, {ListKind::Attributes, "ATTRIBUTES"},
    {ListKind::AlterKeys, "ALTERKEYS"},         {ListKind::AlterKeyItems, "ALTERKEYITEMS"},
    {ListKind::Relations, "RELATIONS"},         {ListKind::Indexes, "INDEXES"},
    {ListKind::IndexItems, "INDEXITEMS"},       {ListKind::Triggers, "TRIGGERS"},
    {ListKind::Processes, "PROCESSES"},         {ListKind::Terminators, "TERMINATORS"},
    {ListKind::DataStores, "DATASTORES"},       {ListKind::DataFlows, "DATAFLOWS"},
};

std::vector<int32_t> ParseIds(std::string_view text) {
    std::vector<int32_t> ids;
    size_t start = 0;
    while (start < text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        int32_t id = 0;
        if (TryStrToInt(text.substr(start, comma - start), id)) {
            ids.push_back(id);
        }
        start = comma + 1;
    }
    return ids;
}

// The position of each ID's first mention; IDs not mentioned rank last.
class Ranks {
public:
    explicit Ranks(const std::vector<int32_t>& ids) {
        if (ids.empty()) {
            return;
        }
        const auto [lowest, highest] = std::minmax_element(ids.begin(), ids.end());
        const int64_t span = int64_t{*highest} - *lowest + 1;
        // A model's IDs are mostly dense: then a table by ID, else a map.
        if (span <= 4 * static_cast<int64_t>(ids.size()) + 1024) {
            first_ = *lowest;
            table_.assign(static_cast<size_t>(span), INT_MAX);
            for (size_t i = ids.size(); i-- > 0;) {
                table_[static_cast<size_t>(ids[i] - first_)] = static_cast<int>(i);
            }
        } else {
            for (size_t i = 0; i < ids.size(); ++i) {
                map_.try_emplace(ids[i], static_cast<int>(i));
            }
        }
    }

    int Of(int32_t id) const {
        if (!table_.empty()) {
            const int64_t slot = int64_t{id} - first_;
            return slot >= 0 && slot < static_cast<int64_t>(table_.size()) ? table_[static_cast<size_t>(slot)]
                                                                           : INT_MAX;
        }
        const auto it = map_.find(id);
        return it != map_.end() ? it->second : INT_MAX;
    }

private:
    int32_t first_ = 0;
    std::vector<int> table_;
    std::unordered_map<int32_t, int> map_;
};

}  // namespace

void WriteListOrder(TProjekt& model, StringList& lines) {
    lines.push_back("<LISTORDER>");
    for (const NestedList& nested : kNestedLists) {
        TListCleared& list = *model.List(nested.kind);
        std::string line;
        line.reserve(2 * std::strlen(nested.element) + 5 + static_cast<size_t>(list.Count()) * 8);
        line.append("<").append(nested.element).append(">");
        const char* separator = "";
        for (const TBase* item : list) {
            char digits[16];
            line += separator;
            line.append(digits, std::to_chars(digits, digits + sizeof digits, item->ID).ptr);
            separator = ",";
        }
        line.append("</").append(nested.element).append(">");
        lines.push_back(std::move(line));
    }
    lines.push_back("</LISTORDER>");
}

void ApplyListOrder(TProjekt& model, const TXmlElement& element) {
    for (const NestedList& nested : kNestedLists) {
        if (const TXmlElement* ids = element.ChildByName(nested.element)) {
            RestoreOrder(*model.List(nested.kind), ParseIds(ids->AsText()));
        }
    }
}

void RestoreOrder(TListCleared& list, const std::vector<int32_t>& ids) {
    const Ranks ranks(ids);
    // A list read in the order the file records is left as it is.
    int previous = INT_MIN;
    const bool inOrder = std::all_of(list.begin(), list.end(), [&](const TBase* item) {
        const int rank = ranks.Of(item->ID);
        return std::exchange(previous, rank) <= rank;
    });
    if (inOrder) {
        return;
    }
    // Each item's rank looked up once, not at every comparison.
    std::vector<std::pair<int, TBase*>> items;
    items.reserve(static_cast<size_t>(list.Count()));
    for (TBase* item : list) {
        items.emplace_back(ranks.Of(item->ID), item);
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < items.size(); ++i) {
        list.SetItem(static_cast<int>(i), items[i].second);
    }
}

}  // namespace zentaro
