#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/automation/TZNAO.h"
#include "scripting/objects/TCustomObject.h"

namespace zentaro {

class UiPrompt;

inline constexpr const char* kSortFieldMissingMessage = "Field for sorting not found";

// A definition of a record property.
struct TCOStruct {
    DispId Key = 0;
    std::string Name;
    uint8_t Type = kCustomText;
};

// A script-defined list ("ObjectLists".New): a name, property definitions and records with those
// properties, found, sorted and deleted by the script.
class TCustomList : public TZNAO2 {
public:
    explicit TCustomList(UiPrompt& prompt) : prompt_(prompt) {}

    const char* ClassName() const override { return "TCustomList"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    TCustomObject& New();
    int32_t Count() const { return static_cast<int32_t>(records_.size()); }
    TCustomObject& Object(int32_t index) const;
    // Keys go on from the last one, also after Clear; the first is 4005.
    void DefineProperty(const std::string& name, uint8_t type);
    // The index of the first record whose property has the value; -1 when none.
    int32_t Find(const std::string& property, const std::string& text) const;
    int32_t Find(const std::string& property, int32_t value) const;
    // Checks that every record has the field, of text or integer type, before anything moves; a
    // stable sort, Descending reversing every unequal comparison.
    void Sort(const std::string& field);
    // Frees the records (the deleted ones stay until the list goes) and the definitions.
    void Clear();
    // Takes the record out of the list; it stays alive until the list goes.
    void Delete(int32_t index);

    const std::vector<TCOStruct>& Definitions() const { return definitions_; }
    UiPrompt& Prompt() const { return prompt_; }

    std::string Name;
    bool CaseSensitive = false;
    bool Descending = false;

private:
    UiPrompt& prompt_;
    DispId lastKey_ = 4004;
    std::string sortField_;
    std::vector<TCOStruct> definitions_;
    std::vector<std::unique_ptr<TCustomObject>> records_;
    std::vector<std::unique_ptr<TCustomObject>> deleted_;
};

}  // namespace zentaro
