#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/automation/TZNAO.h"

namespace zentaro {

class TCustomList;

// Property types of script-defined records.
enum CustomPropertyType : uint8_t { kCustomText = 0, kCustomBool = 1, kCustomInt = 2, kCustomObject = 5 };

inline constexpr const char* kInvalidDataTypeMessage = "Invalid data type";
inline constexpr const char* kInvalidParameterCountMessage = "Invalid number of parameters.";

// One property of a record: the definition it was made from and its value.
struct TCOItem {
    DispId Key = 0;
    std::string Name;
    uint8_t Type = kCustomText;
    std::string Text{};
    int32_t Int = 0;
    bool Bool = false;
    DispatchHandle Object{};
};

// A record of a script-defined list: its properties, by name, and nothing else (no base members).
class TCustomObject : public TZNAO2 {
public:
    explicit TCustomObject(TCustomList& list);

    const char* ClassName() const override { return "TCustomObject"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    MemberShape ShapeOfId(DispId id) override;
    // Names are its own, whatever the tables hold.
    bool TableNamesFirst() const override { return false; }

    // The first item of that name (trimmed, without regard to case); nullptr when none.
    const TCOItem* FindItem(std::string_view name) const;
    TCOItem* FindItem(std::string_view name);
    const std::vector<TCOItem>& Items() const { return items_; }

    // The value by the item's type; Empty for types without a value.
    static Variant ValueOf(const TCOItem& item);
    // Stores a value of the type's script type; "Invalid data type" for another script type;
    // types without a value ignore it.
    static void Store(TCOItem& item, const Variant& value);

protected:
    DispId LookupName(std::string_view name) override;
    DispStatus InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) override;

private:
    TCustomList& list_;
    std::vector<TCOItem> items_;
};

}  // namespace zentaro
