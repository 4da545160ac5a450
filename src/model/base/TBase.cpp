/*
 * Gives model objects their shared behaviour: identity, change state, binary and XML storage, user
 * variables and script dispatch. Saving writes a class token, the frame fields ID, NAME and GUID,
 * the entries of the class's field table and an end tag; reading takes the frame tags here and
 * hands the others to the same table. XML output follows the same split between frame and table.
 * The user variable list is created on first need, so code that only looks must use the const
 * accessor or test the pointer. An object without an owner still works, with no user editors and
 * never read-only.
 */
#include "model/base/TBase.h"

#include "model/base/AbstractError.h"
#include "model/base/FieldTable.h"
#include "model/base/ModelContext.h"
#include "model/base/XmlField.h"
#include "model/common/ConvertError.h"
#include "model/stream/ByteReader.h"
#include "model/stream/ByteWriter.h"
#include "model/stream/LoadError.h"
#include "model/xml/XmlElement.h"
#include "model/xml/XmlWriter.h"

namespace zentaro {

// Each new object starts with a fresh GUID; Assign or reading a record replaces it later.
TBase::TBase(ModelContext* owner) : owner_(owner) {
    NewGuid();
}

TBase::~TBase() = default;

void TBase::NewGuid() {
    GUID = owner_ != nullptr ? owner_->GetGuidGenerator().NewGuid() : zentaro::NewGuid();
}

void TBase::MarkRemoved() {
    // An added-then-removed copy stays so: it was never in the real list, so applying it must do
    // nothing, not delete whatever object holds the same ID.
    const bool wasAdded = changeState_ == ChangeState::Added || changeState_ == ChangeState::AddedRemoved;
    changeState_ = wasAdded ? ChangeState::AddedRemoved : ChangeState::Removed;
}

// Added outlasts edits, because MarkRemoved relies on it to tell a new object from one already in
// the real list.
void TBase::MarkModified() {
    if (changeState_ != ChangeState::Added) {
        changeState_ = ChangeState::Modified;
    }
}

// Owner and change state stay the target's own.
void TBase::Assign(const TBase& source) {
    ID = source.ID;
    NAME = source.NAME;
    Ordinal = source.Ordinal;
    GUID = source.GUID;
    // With no list on either side none is created. If only the target has one, it is assigned from
    // the shared empty list.
    if (source.userVariables_ || userVariables_) {
        UserVariables().Assign(source.UserVariables());  // stores the source's pending variables first
    }
}

TListVars& TBase::UserVariables() {
    if (!userVariables_) {
        userVariables_ = std::make_unique<TListVars>();
    }
    return *userVariables_;
}

// Empty lines still reach an existing list, so they replace its content; without a list there is
// nothing to replace and none is created.
void TBase::SetUserVariableLines(StringList lines) {
    if (!lines.empty() || userVariables_) {
        UserVariables().SetLines(std::move(lines));
    }
}

// Objects without variables share one empty list, so reading never allocates.
const TListVars& TBase::UserVariables() const {
    static const TListVars none;
    return userVariables_ ? *userVariables_ : none;
}

bool TBase::IsEqual(const TBase& other) const {
    return ID == other.ID && NAME == other.NAME;
}

bool TBase::SameName(const TBase& a, const TBase& b) const {
    return SameTextTrim(a.NAME, b.NAME);
}

bool TBase::SamePhysicalName(const TBase& a, const TBase& b) const {
    return SameTextTrim(b.GetPhysicalNameChecked(), a.GetPhysicalNameChecked());
}

// The token is optional rather than zero for none; a class whose table gives none has to override
// this or saving raises the abstract error.
void TBase::WriteClassToken(ByteWriter& writer) const {
    const FieldTable* table = GetFieldTable();
    if (table == nullptr || !table->ClassToken()) {
        RaiseAbstractError();
    }
    writer.WriteInt16(*table->ClassToken());
}

void TBase::WriteRecordHead(ByteWriter& writer) const {
    WriteClassToken(writer);
    writer.WriteInt16(kTagId);
    writer.WriteInt32(ID);
    writer.WriteInt16(kTagName);
    writer.WriteStr(NAME);
    writer.WriteInt16(kTagGuid);
    writer.WriteGuid(GUID);
}

// A class without a table still gets a complete record: head, then end tag.
void TBase::SaveToStream(ByteWriter& writer) const {
    WriteRecordHead(writer);
    if (const FieldTable* table = GetFieldTable()) {
        table->WriteFields(*this, writer);
    }
    writer.WriteInt16(kTagEnd);
}

// Frame tags are matched first, so a table entry with one of their numbers would never be reached
// from here. A tag unknown to both stops the load, since the length of its value is not known and
// the reader could not skip it.
void TBase::ReadTag(ByteReader& reader, uint16_t tag) {
    switch (tag) {
        case kTagId:
            ID = reader.ReadInt32();
            return;
        case kTagName:
            reader.ReadStr(NAME);
            return;
        case kTagGuid:
            GUID = reader.ReadGuid();
            return;
        default:
            break;
    }
    const FieldTable* table = GetFieldTable();
    if (table == nullptr || !table->ReadTag(*this, reader, tag)) {
        RaiseLoadError(ClassName(), tag);
    }
}

std::string TBase::GetXmlElementName() const {
    const FieldTable* table = GetFieldTable();
    if (table == nullptr || table->XmlElementName().empty()) {
        RaiseAbstractError();
    }
    return table->XmlElementName();
}

std::string TBase::GetXmlOpenTag() const {
    return "<" + GetXmlElementName() + ">";
}

std::string TBase::GetXmlCloseTag() const {
    return "</" + GetXmlElementName() + ">";
}

// The element name and the fields come from virtual calls, so a class may override either and keep
// this frame.
void TBase::ToXmlLines(StringList& lines) const {
    lines.push_back(GetXmlOpenTag());
    WriteXmlFields(lines);
    lines.push_back(GetXmlCloseTag());
}

void TBase::WriteXmlFields(StringList& lines) const {
    XmlLines out(lines);
    WriteTableXmlFields(*this, out);
}

void TBase::ReadXmlFields(const TXmlElement& element) {
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TXmlElement& child = *element.Child(i);
        // Text and other non-element children between the fields are passed over.
        if (child.GetKind() == TXmlElement::kElement) {
            ReadXmlField(*this, child);
        }
    }
}

void TBase::RaiseInvalidGuid(std::string_view elementName, std::string_view text) const {
    const FieldTable* table = GetFieldTable();
    const std::string kind =
        table != nullptr && !table->XmlElementName().empty() ? table->XmlElementName() : ClassName();
    // The views need not end in a zero, so their lengths are passed as int precisions.
    throw EConvertError(Format("'%.*s' is not a valid GUID in element %.*s of %s \"%s\"", static_cast<int>(text.size()),
                               text.data(), static_cast<int>(elementName.size()), elementName.data(), kind.c_str(),
                               NAME.c_str()));
}

bool TBase::IsOwnerReadOnly() const {
    return owner_ != nullptr && owner_->IsReadOnly();
}

void TBase::CheckWritable() const {
    if (IsOwnerReadOnly()) {
        throw ZNAO_Exception("Readonly property");
    }
}

int32_t TBase::CountUserEditors(uint16_t levelMask) const {
    return owner_ != nullptr ? owner_->CountUserEdits(levelMask) : 0;
}

TBase* TBase::GetUserEditor(int32_t index, uint16_t levelMask) const {
    return owner_ != nullptr ? owner_->GetUserEdit(index, levelMask) : nullptr;
}

// With three matching editors, index 3 gives "Index 3 out of range 0..2"; without an owner the
// count is 0 and the range reads 0..-1.
Variant TBase::UserEditorAt(int32_t index, uint16_t levelMask) const {
    const TBase* editor = GetUserEditor(index, levelMask);
    if (editor == nullptr) {
        throw ZNAO_Exception(Format("Index %d out of range %d..%d", index, 0, CountUserEditors(levelMask) - 1));
    }
    return Variant::FromDispatch(editor->GetDispatch());
}

void AddUserFieldDefault(TListVars& variables, std::string_view editorName, const UserFieldDefault& field) {
    // Converted before the lookup, so that Exists compares the name under which the variable would
    // be stored. A value already there is kept.
    const std::string name = TVariable::StorableName(editorName);
    if (variables.Exists(name)) {
        return;
    }
    if (field.type == 0 || field.type == 2) {
        variables.AddString(name, TVariable::StorableValue(field.text));
    } else if (field.type == 1) {
        variables.AddBoolean(name, field.asBool);
    }
}

TListVars& TBase::VariablesWithDefaults(uint16_t levelMask) {
    // The stored lines first: Exists looks only at parsed variables, and marking the list parsed
    // without parsing would drop the lines on the next save.
    UserVariables().ParseLines();
    const int32_t count = CountUserEditors(levelMask);
    for (int32_t i = 0; i < count; ++i) {
        const TBase* editor = GetUserEditor(i, levelMask);
        if (editor == nullptr) {
            continue;
        }
        // Owner() cannot be null here: without an owner the count is 0 and the loop does not run.
        AddUserFieldDefault(UserVariables(), editor->NAME, Owner()->GetUserFieldDefault(*editor));
    }
    UserVariables().MarkParsed();
    return UserVariables();
}

// Fixed members win over dynamic ones, and both over user variables, so a variable sharing a
// member's name is not found by name. The pointer is tested directly to keep a lookup from
// creating the list.
DispId TBase::LookupName(std::string_view name) {
    DispId id = TZNAO::LookupName(name);
    if (id == kDispIdUnknown) {
        id = GetDynamicMemberId(name);
    }
    if (id == kDispIdUnknown && userVariables_) {
        id = userVariables_->GetVarDispID(name);
    }
    return id;
}

MemberShape TBase::ShapeOfId(DispId id) {
    // The whole variable range counts as properties, without checking that the variable exists.
    if (id >= kFirstVarDispId && id <= kLastVarDispId) {
        return MemberShape::Property;
    }
    return TZNAO::ShapeOfId(id);
}

// Routes by ascending id ranges, each test relying on the ones before it, so their order matters:
// type library, class members, a reserved gap, user variables, then dynamic members above them.
DispStatus TBase::InvokeId(DispId id, uint16_t flags, std::span<const Variant> args, Variant* result) {
    if (id <= kLastTypeLibDispId) {
        return HasTypeLibInterface() ? TZNAO::InvokeId(id, flags, args, result) : DispStatus::NotImpl;
    }
    if (id <= kLastMemberDispId) {
        return DispatchMember(id, flags, args, result);
    }
    if (id < kFirstVarDispId) {
        return DispStatus::MemberNotFound;  // reserved range: nothing lives there
    }
    if (id <= kLastVarDispId) {
        return UserVariables().InvokeVar(id, flags, args, result);
    }
    return InvokeDynamicMember(id, flags, args, result);
}

}  // namespace zentaro
