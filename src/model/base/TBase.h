#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "model/automation/TZNAO.h"
#include "model/common/Guid.h"
#include "model/common/Text.h"
#include "model/vars/TListVars.h"

namespace zentaro {

class ByteReader;
class ByteWriter;
class FieldTable;
class ModelContext;
class TXmlElement;
struct UserFieldDefault;

// Tags of the binary record frame; a class's own tags start at kFirstClassTag.
inline constexpr uint16_t kTagEnd = 501;
inline constexpr uint16_t kTagId = 600;
inline constexpr uint16_t kTagName = 601;
inline constexpr uint16_t kTagGuid = 602;
inline constexpr uint16_t kFirstClassTag = 1000;

// Where a working copy stands while a list dialog edits it; the list applies it by this state.
enum class ChangeState : uint8_t { None = 0, Added = 1, Removed = 2, AddedRemoved = 3, Modified = 4 };

// The base of every model object: identity (ID within its list, NAME, GUID), change state,
// user variables and the model it belongs to; its stored forms (a tagged binary record and an
// XML element, both driven by the class's FieldTable) and its script members.
//
// Script and automation clients see, in lookup order: the registered members (1001 ..), the
// type-library members (1 .. 1000; TBase2 has none), dynamic members, then the user variables
// (3003 ..). So a member always hides a user variable of the same name.
//
// The stored fields keep the program's historic names and are public, as the editors, the
// project and the generator read and write them directly.
class TBase : public TZNAO {
public:
    // The GUID comes from the owner's generator, or the process default without an owner.
    explicit TBase(ModelContext* owner);
    ~TBase() override;

    const char* ClassName() const override { return "TBase"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }
    // The members of IBase (GUID 1, OID 2, Name 3, XML 26); class interfaces build on them.
    static const MemberTable& TypeLibMembers();
    const MemberTable* GetTypeLibTable() const override { return &TypeLibMembers(); }
    bool HasTypeLibInterface() const { return GetTypeLibTable() != nullptr; }

    // The class's stored form; nullptr for a class that stores only the frame.
    virtual const FieldTable* GetFieldTable() const { return nullptr; }

    ModelContext* Owner() const { return owner_; }
    void SetOwner(ModelContext* owner) { owner_ = owner; }

    void NewGuid();
    std::string GetGuidString() const { return GuidToString(GUID); }

    ChangeState GetChangeState() const { return changeState_; }
    void MarkAdded() { changeState_ = ChangeState::Added; }
    void MarkRemoved();
    void MarkModified();
    // After the change reached the real list: nothing more to apply.
    void MarkApplied() { changeState_ = IsRemoved() ? ChangeState::AddedRemoved : ChangeState::None; }
    bool IsRemoved() const { return changeState_ == ChangeState::Removed || changeState_ == ChangeState::AddedRemoved; }

    virtual bool IsValid() const { return true; }
    // ID, NAME, Ordinal, GUID and the stored user-variable lines; not the change state or owner.
    // Classes copy their own fields after calling it.
    virtual void Assign(const TBase& source);
    // ID and NAME (exact); classes add their fields.
    virtual bool IsEqual(const TBase& other) const;
    virtual const std::string& GetPhysicalName() const { return NAME; }
    // Every owner is a model here, so this is GetPhysicalName.
    const std::string& GetPhysicalNameChecked() const { return GetPhysicalName(); }

    // Class operations: the rule belongs to the class they are called on, `this` supplies
    // nothing else. Comparing two models calls them on the first object.
    virtual bool SameName(const TBase& a, const TBase& b) const;
    virtual bool SamePhysicalName(const TBase& a, const TBase& b) const;

    // Binary record: class token, 600 ID, 601 NAME, 602 GUID, the class's tags, 501.
    virtual void WriteClassToken(ByteWriter& writer) const;
    virtual void SaveToStream(ByteWriter& writer) const;
    // Reads the value of one tag; a tag the class does not know ends the load (LoadError).
    virtual void ReadTag(ByteReader& reader, uint16_t tag);
    virtual void AfterLoad() {}

    // XML element: "<ELEMENT>", NAME, ID, GUID, the class's fields, "</ELEMENT>".
    virtual std::string GetXmlElementName() const;
    std::string GetXmlOpenTag() const;
    std::string GetXmlCloseTag() const;
    void ToXmlLines(StringList& lines) const;
    virtual void WriteXmlFields(StringList& lines) const;
    // Every element child in order; names compare exactly; unknown children are ignored.
    virtual void ReadXmlFields(const TXmlElement& element);
    // The conversion error for a GUID text that does not parse, naming the element and this object.
    [[noreturn]] void RaiseInvalidGuid(std::string_view elementName, std::string_view text) const;

    // Writes parsed variables back into their lines; every stored form and Assign call it first.
    void StoreUserVariables() const {
        if (userVariables_) {
            userVariables_->StoreToLines();
        }
    }
    void ParseUserVariables() {
        if (userVariables_) {
            userVariables_->ParseLines();
        }
    }
    // The user variables, made on first use; the const form answers an empty list until then.
    TListVars& UserVariables();
    const TListVars& UserVariables() const;
    bool HasUserVariables() const { return userVariables_ != nullptr; }
    // The stored form read from a file; no list is made for no lines.
    void SetUserVariableLines(StringList lines);

    bool IsOwnerReadOnly() const;
    // Raises ZNAO_Exception "Readonly property" while the owning model is read-only.
    void CheckWritable() const;

    // The owner's enabled user editors of the levels in the mask.
    int32_t CountUserEditors(uint16_t levelMask) const;
    TBase* GetUserEditor(int32_t index, uint16_t levelMask) const;
    // Script getters of "CountUserEditors" and "UserEditors"; classes with user fields override
    // both, usually with CountUserEditors and UserEditorAt for their level.
    virtual int32_t GetCountUserEditors() const { return 0; }
    virtual Variant GetUserEditors(int32_t index) const { return {}; }

    // User variables are properties.
    MemberShape ShapeOfId(DispId id) override;

    // ID beside Ordinal and the change state last: no padding between them, and a derived class's
    // first small fields fill the end.
    std::string NAME;
    Guid GUID;
    int32_t ID = 0;
    int32_t Ordinal = 0;  // stored only by the classes that keep an order, under their own tag

protected:
    DispId LookupName(std::string_view name) override;
    DispStatus InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) override;

    // Members resolved at call time (none in the model classes so far).
    virtual DispId GetDynamicMemberId(std::string_view name) { return kDispIdUnknown; }
    virtual DispStatus InvokeDynamicMember(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) {
        return DispStatus::MemberNotFound;
    }

    // The editor's object; "Index %d out of range %d..%d" when there is none at that index.
    Variant UserEditorAt(int32_t index, uint16_t levelMask) const;
    // The variables with a default added for every enabled editor of the mask that has none yet.
    TListVars& VariablesWithDefaults(uint16_t levelMask);
    // Class token and the three frame tags.
    void WriteRecordHead(ByteWriter& writer) const;

private:
    ModelContext* owner_ = nullptr;
    std::unique_ptr<TListVars> userVariables_;
    ChangeState changeState_ = ChangeState::None;
};

// The variable a user editor gives an object that lacks it: a text (kinds 0 and 2) or a Boolean
// (kind 1) holding the field's default; other kinds add nothing. The editor's name and default are
// taken as the line form can keep them (TVariable::StorableName, StorableValue).
void AddUserFieldDefault(TListVars& variables, std::string_view editorName, const UserFieldDefault& field);

// The model objects without a type-library interface: reached only through registered members;
// dispatch ids up to 1000 answer NotImpl.
class TBase2 : public TBase {
public:
    using TBase::TBase;
    const char* ClassName() const override { return "TBase2"; }
    const MemberTable* GetTypeLibTable() const final { return nullptr; }
};

}  // namespace zentaro
