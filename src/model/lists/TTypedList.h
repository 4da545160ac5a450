#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "model/lists/TListCleared.h"

namespace zentaro {

// The base of the typed model lists: the item class's factory, typed lookups and hooks for the
// defaults of new items. A typed list is then a few lines:
//
//     class TList_relace : public TTypedList<TRelace> {
//     public:
//         using TTypedList::TTypedList;
//         const char* ClassName() const override { return "TList_relace"; }
//         std::string GetXmlElementName() const override { return "LISTREL"; }
//     protected:
//         void InitNewItem(TRelace& item) override { item.NAME = Format("Relationship%d", item.ID); }
//     };
//
// The item class is built with the list's owner; its record token comes from its field table
// (a static TItem::Fields()), when it has one.
template <class TItem>
class TTypedList : public TListCleared {
public:
    using TListCleared::TListCleared;

    std::unique_ptr<TBase> CreateItem(ModelContext* owner) const override { return std::make_unique<TItem>(owner); }
    std::unique_ptr<TBase> NewItem() override {
        std::unique_ptr<TBase> item = TListCleared::NewItem();
        InitNewItem(static_cast<TItem&>(*item));
        return item;
    }
    TItem* AddNew() override {
        TItem* item = static_cast<TItem*>(TListCleared::AddNew());
        InitAddedItem(*item);
        return item;
    }
    std::optional<uint16_t> ItemClassToken() const override {
        if constexpr (requires { TItem::Fields(); }) {
            return TItem::Fields().ClassToken();
        } else {
            return std::nullopt;
        }
    }

    // NewItem as the item class; the caller owns it.
    std::unique_ptr<TItem> NewTypedItem() { return std::unique_ptr<TItem>(static_cast<TItem*>(NewItem().release())); }

    TItem* GetItem(int index) const { return static_cast<TItem*>(TListCleared::GetItem(index)); }
    // The items as the item class, in list order: for (TEntita* e : list.Items()).
    class ItemRange {
    public:
        using Base = decltype(std::declval<const TNewList<TBase>&>().begin());
        class Iterator {
        public:
            explicit Iterator(Base at) : at_(at) {}
            TItem* operator*() const { return static_cast<TItem*>(*at_); }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            bool operator==(const Iterator&) const = default;

        private:
            Base at_;
        };
        ItemRange(Base first, Base last) : first_(first), last_(last) {}
        Iterator begin() const { return Iterator(first_); }
        Iterator end() const { return Iterator(last_); }

    private:
        Base first_;
        Base last_;
    };
    ItemRange Items() const { return ItemRange(begin(), end()); }
    TItem* FindById(int32_t id) const { return static_cast<TItem*>(TListCleared::FindById(id)); }
    TItem* FindByName(std::string_view name) const { return static_cast<TItem*>(TListCleared::FindByName(name)); }
    TItem* FindByNameIgnoreCase(std::string_view name) const {
        return static_cast<TItem*>(TListCleared::FindByNameIgnoreCase(name));
    }
    TItem* FindByGuid(const Guid& guid) const { return static_cast<TItem*>(TListCleared::FindByGuid(guid)); }

protected:
    // Defaults of NewItem (and so of AddNew), after the ID is set.
    virtual void InitNewItem(TItem& item) {}
    // Defaults that only AddNew sets, after the item was appended.
    virtual void InitAddedItem(TItem& item) {}
};

}  // namespace zentaro
