/*
 * Gives a script record properties that are known only at run time. The constructor makes one item
 * for each definition of the list. LookupName turns a property name into the key of its item, and
 * InvokeId finds the item by that key, then reads it through ValueOf or writes it through Store.
 * The list is also the way to the user prompt.
 */
#include "scripting/objects/TCustomObject.h"

#include "model/common/Services.h"
#include "model/common/Text.h"
#include "scripting/objects/TCustomList.h"

namespace zentaro {

TCustomObject::TCustomObject(TCustomList& list) : list_(list) {
    for (const TCOStruct& definition : list.Definitions()) {
        // The item is a copy, so definitions added to the list or cleared later leave this record
        // unchanged. Only key, name and type are set; the values start at their defaults.
        items_.push_back({definition.Key, definition.Name, definition.Type});
    }
}

const MemberTable& TCustomObject::ClassMembers() {
    // The null parent leaves out the TZNAO members that the tables of the lists build on.
    static const MemberTable table = MemberTable::Build<TCustomObject>(nullptr, [](auto&) {});
    return table;
}

const TCOItem* TCustomObject::FindItem(std::string_view name) const {
    for (const TCOItem& item : items_) {
        if (SameTextTrim(item.Name, name)) {
            return &item;
        }
    }
    return nullptr;
}

TCOItem* TCustomObject::FindItem(std::string_view name) {
    // as_const selects the const overload; without it this function would call itself without end.
    return const_cast<TCOItem*>(std::as_const(*this).FindItem(name));
}

MemberShape TCustomObject::ShapeOfId(DispId) {
    return MemberShape::Property;
}

DispId TCustomObject::LookupName(std::string_view name) {
    const TCOItem* item = FindItem(name);
    return item != nullptr ? item->Key : kDispIdUnknown;
}

Variant TCustomObject::ValueOf(const TCOItem& item) {
    switch (item.Type) {
        case kCustomText:
            return Variant::FromString(item.Text);
        case kCustomBool:
            return Variant::FromBool(item.Bool);
        case kCustomInt:
            return Variant::FromI4(item.Int);
        case kCustomObject:
            return Variant::FromDispatch(item.Object);
        // DefineProperty accepts any number as a type, so an item of type 3, for example, ends up
        // here.
        default:
            return {};
    }
}

void TCustomObject::Store(TCOItem& item, const Variant& value) {
    const VariantType type = value.Type();
    switch (item.Type) {
        case kCustomText:
            // Nothing is converted: assigning the number 5 to a text property throws, and the old
            // text stays.
            if (type != VariantType::BStr) {
                throw ZNAO_Exception(kInvalidDataTypeMessage);
            }
            item.Text = value.AsString();
            break;
        case kCustomBool:
            if (type != VariantType::Bool) {
                throw ZNAO_Exception(kInvalidDataTypeMessage);
            }
            item.Bool = value.AsBool();
            break;
        case kCustomInt:
            // An integer may arrive 16 or 32 bits wide, so both are taken; a real such as 2.0 is
            // refused.
            if (type != VariantType::I2 && type != VariantType::I4) {
                throw ZNAO_Exception(kInvalidDataTypeMessage);
            }
            item.Int = value.AsInt();
            break;
        case kCustomObject:
            if (type != VariantType::Dispatch) {
                throw ZNAO_Exception(kInvalidDataTypeMessage);
            }
            item.Object = value.AsDispatch();
            break;
        default:
            break;
    }
}

DispStatus TCustomObject::InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) {
    TCOItem* item = nullptr;
    for (TCOItem& candidate : items_) {
        if (candidate.Key == id) {
            item = &candidate;
            break;
        }
    }
    // An unknown key counts as success and leaves the result untouched.
    if (item == nullptr) {
        return DispStatus::Ok;
    }
    // The PutRef form is how a script assigns an object reference; both forms store the value the
    // same way.
    if ((flags & (kDispatchPropertyPut | kDispatchPropertyPutRef)) != 0) {
        // A wrong count is shown to the user and the call still reports Ok, whereas a wrong type
        // in Store throws.
        if (args.size() != 1) {
            list_.Prompt().Ask(kInvalidParameterCountMessage, PromptIcon::Warning, PromptButtons::Ok);
            return DispStatus::Ok;
        }
        Store(*item, args.front());
    } else if (result != nullptr) {
        *result = ValueOf(*item);
    }
    return DispStatus::Ok;
}

}  // namespace zentaro
