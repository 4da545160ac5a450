/*
 * Carries the order of the model's lists through the XML file as comma-separated IDs.
 * WriteListOrder and ApplyListOrder both walk kNestedLists, so they agree on the element names. On
 * reading, an element's text goes through ParseIds to RestoreOrder, which ranks the list's items
 * and rewrites its slots. The lists must already be filled by then, since only items present are
 * ranked.
 */
#include "project/modelfile/ListOrder.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "model/lists/IdIndex.h"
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

// Saved files hold these element names. After a rename, the old element is no longer found and
// that list keeps the order it was read in.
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
        // After the last comma find answers npos, which min turns into the text's end. For "12,7"
        // the second part runs from 3 to 4, then start becomes 5 and the loop ends.
        const size_t comma = std::min(text.find(',', start), text.size());
        int32_t id = 0;
        if (TryStrToInt(text.substr(start, comma - start), id)) {
            ids.push_back(id);
        }
        start = comma + 1;
    }
    return ids;
}

}  // namespace

void WriteListOrder(TProjekt& model, StringList& lines) {
    lines.push_back("<LISTORDER>");
    for (const NestedList& nested : kNestedLists) {
        TListCleared& list = *model.List(nested.kind);
        std::string line;
        // The 5 counts the brackets and slash of both tags. The 8 per item is an estimate; longer
        // IDs only make the string grow.
        line.reserve(2 * std::strlen(nested.element) + 5 + static_cast<size_t>(list.Count()) * 8);
        line.append("<").append(nested.element).append(">");
        const char* separator = "";
        for (const TBase* item : list) {
            // A 32-bit integer needs at most 11 characters, sign included, so the conversion fits.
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
    // With the IDs 5, 3, 9 and a list holding 3, 4, 5, the ranks are 1, INT_MAX and 0, and the
    // list becomes 5, 3, 4. The ID 9 has no item and has no effect.
    IdIndex firstMention;
    firstMention.Build(ids);
    // Each item's rank looked up once; IDs not mentioned rank last.
    std::vector<std::pair<int, TBase*>> items;
    items.reserve(static_cast<size_t>(list.Count()));
    for (TBase* item : list) {
        const int rank = firstMention.Find(item->ID);
        items.emplace_back(rank < 0 ? INT_MAX : rank, item);
    }
    const auto byRank = [](const auto& a, const auto& b) { return a.first < b.first; };
    // A list read in the order the file records is left as it is.
    if (std::is_sorted(items.begin(), items.end(), byRank)) {
        return;
    }
    // Must be stable: the unmentioned items share the rank INT_MAX and would otherwise lose their
    // order among themselves.
    std::stable_sort(items.begin(), items.end(), byRank);
    // The pointers come from items, not from the list, so a slot overwritten early costs no item
    // that is placed later.
    for (size_t i = 0; i < items.size(); ++i) {
        list.SetItem(static_cast<int>(i), items[i].second);
    }
}

}  // namespace zentaro
