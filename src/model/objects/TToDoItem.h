#pragma once

#include <cstdint>
#include <string>

#include "model/base/FieldTable.h"
#include "model/base/TBase.h"

namespace zentaro {

// A note of work still to do, attached to one model object (or to the model, or to nothing).
class TToDoItem : public TBase2 {
public:
    // PARENTOBJECTTYPE: the kind of object PARENTOBJECTID names (ToDoObjectKindName gives the captions).
    static constexpr uint8_t kUnassigned = 0;
    static constexpr uint8_t kModel = 1;
    static constexpr uint8_t kEntity = 2;
    static constexpr uint8_t kDictionary = 3;
    static constexpr uint8_t kDictionaryType = 4;
    static constexpr uint8_t kRelationship = 5;
    static constexpr uint8_t kTextObjects = 6;
    static constexpr uint8_t kUsers = 7;
    static constexpr uint8_t kUserRoles = 8;

    // Dated now by the owner's clock; without an owner the date is 0.
    explicit TToDoItem(ModelContext* owner);

    const char* ClassName() const override { return "TToDoItem"; }
    std::string GetInterfaceName() const override { return "IToDoItem"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    static const FieldTable& Fields();
    const FieldTable* GetFieldTable() const override { return &Fields(); }

    void Assign(const TBase& source) override;
    // The model's enabled user editors of the to-do level.
    int32_t GetCountUserEditors() const override;
    Variant GetUserEditors(int32_t index) const override;

    double DATE = 0;  // OLE date and time
    StringList TEXT;
    int32_t PRIORITY = 0;
    int32_t PARENTOBJECTID = 0;
    uint8_t PARENTOBJECTTYPE = kModel;
    std::string OWNER;  // free text: who is to do it
    std::string CATEGORY;
    bool DONE = false;
};

}  // namespace zentaro
