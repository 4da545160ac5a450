/*
 * Ties the members of an alternate key to their binary and XML forms, to copying and to the script
 * and type-library properties. The key holds no columns itself: the script members find them by
 * scanning the model's list of key items for those that carry the key's ID. Each table is built
 * once, on first use, and shared by all keys.
 */
#include "model/objects/TAlterKey.h"

#include "model/automation/CallContext.h"
#include "model/base/ModelContext.h"
#include "model/lists/ListScan.h"
#include "model/lists/TList_AlterKeyItems.h"
#include "model/objects/FieldMembers.h"

namespace zentaro {

namespace {

const TList_AlterKeyItems* KeyItemsOf(const TAlterKey& key) {
    return key.Owner() != nullptr ? key.Owner()->ListAs<TList_AlterKeyItems>(ListKind::AlterKeyItems) : nullptr;
}

// Tells the list scans under which key an item is filed. Counting and indexing both pass this same
// function, so CountAlterKeyItems and AlterKeyItems agree on which items belong to the key.
void ItemsOfKey(const TBase& item, std::vector<int32_t>& keys) {
    keys.push_back(static_cast<const TAlterKeyItem&>(item).ALTERKEYID);
}

}  // namespace

const FieldTable& TAlterKey::Fields() {
    static const FieldTable table = FieldTable::Build<TAlterKey>(nullptr, [](FieldTableBuilder<TAlterKey>& t) {
        t.ClassToken(129);
        t.XmlElement("ALTERKEY");
        // A tag ties stored bytes to one member, so changing a number would break the reading of
        // saved models. ORDINAL has no tag here and does not survive a binary save.
        t.Binary(1000, &TAlterKey::ENTITYID);
        t.Binary(1001, &TAlterKey::ALTERKEYNAME);
        t.Binary(1003, &TAlterKey::DESCRIPTION);
        t.Binary(1004, &TAlterKey::NOTES);
        t.BinaryUserVariables(1002);

        t.Xml("ENTITYID", &TAlterKey::ENTITYID, XmlForm::Int, {"IDENTITA"});
        t.Xml("ALTERKEYNAME", &TAlterKey::ALTERKEYNAME, XmlForm::Text, {"PHNAME"});
        t.Xml("ORDINAL", &TAlterKey::ORDINAL, XmlForm::Int, {"ORD"});
        t.Xml("DESCRIPTION", &TAlterKey::DESCRIPTION, XmlForm::CData);
        t.Xml("NOTES", &TAlterKey::NOTES, XmlForm::CData);
        t.XmlUserVariables();
    });
    return table;
}

void TAlterKey::Assign(const TBase& source) {
    TBase::Assign(source);
    // Throws std::bad_cast when the source is no alternate key; the base part has already been
    // copied by then.
    const auto& s = dynamic_cast<const TAlterKey&>(source);
    ENTITYID = s.ENTITYID;
    ALTERKEYNAME = s.ALTERKEYNAME;
    ORDINAL = s.ORDINAL;
    DESCRIPTION = s.DESCRIPTION;
    NOTES = s.NOTES;
}

int32_t TAlterKey::GetCountUserEditors() const {
    return CountUserEditors(UserEditMask(UserEditLevel::AlterKey));
}

Variant TAlterKey::GetUserEditors(int32_t index) const {
    return UserEditorAt(index, UserEditMask(UserEditLevel::AlterKey));
}

const MemberTable& TAlterKey::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TAlterKey>(&TBase::ClassMembers(), [](MemberTableBuilder<TAlterKey>& b) {
            AddField(b, "AlterKeyName", &TAlterKey::ALTERKEYNAME, FieldAccess::Name);
            // Checked makes the setter call CheckWritable before it stores the new entity; the
            // name above is instead held to the rules for model names.
            AddField(b, "EntityId", &TAlterKey::ENTITYID, FieldAccess::Checked);
            b.AddReadOnlyProperty("CountAlterKeyItems", ZNST_INT, [](TAlterKey& o, CallContext& ctx) {
                ctx.ReturnInt(CountWithKey(KeyItemsOf(o), ItemsOfKey, o.ID));
            });
            b.AddFunction("AlterKeyItems", {ZNST_INT}, [](TAlterKey& o, CallContext& ctx) {
                const int32_t index = ctx.ArgAsInt(1);
                const TAlterKeyItem* item = NthWithKey(KeyItemsOf(o), ItemsOfKey, o.ID, index);
                // No item at that place among this key's own items: the script gets an error
                // instead of an empty object.
                if (item == nullptr) {
                    throw ZNAO_Exception(Format("Invalid index %d", index));
                }
                ctx.ReturnObject(item);
            });
            AddField(b, "Description", &TAlterKey::DESCRIPTION);
            AddField(b, "Notes", &TAlterKey::NOTES);
        });
    return table;
}

const MemberTable& TAlterKey::TypeLibMembers() {
    static const MemberTable table = MemberTable::BuildTypeLib<TAlterKey>(
        &TBase::TypeLibMembers(),
        [](TypeLibBuilder<TAlterKey>& b) { AddField(b, 4, "NamePh", &TAlterKey::ALTERKEYNAME, FieldAccess::Name); });
    return table;
}

}  // namespace zentaro
