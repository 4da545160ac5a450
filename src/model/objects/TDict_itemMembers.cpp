#include "model/base/ModelContext.h"
#include "model/objects/FieldMembers.h"
#include "model/objects/TDict_item.h"

// The script members and the IDictType members of dictionary types.
namespace zentaro {

const MemberTable& TDict_item::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TDict_item>(&TBase::ClassMembers(), [](MemberTableBuilder<TDict_item>& b) {
            AddField(b, "DictName", &TDict_item::DICTNAME, FieldAccess::Name);
            AddField(b, "DataTypeId", &TDict_item::DATATYPEID, FieldAccess::Checked);
            AddField(b, "Length", &TDict_item::LENGTH);
            AddField(b, "Decimal", &TDict_item::DECIMAL);
            AddField(b, "Default", &TDict_item::DEFAULT);
            b.AddReadOnlyProperty("SQLDataType", ZNST_STRING,
                                  [](TDict_item& o, CallContext& ctx) { ctx.ReturnString(o.GetSQLDataType()); });
            AddField(b, "Check", &TDict_item::CHECK);
            AddField(b, "Def", &TDict_item::DEF);
            AddField(b, "Def2", &TDict_item::DEF2);
            AddField(b, "UserDataType", &TDict_item::USERDATATYPE);
            AddField(b, "Description", &TDict_item::DESCRIPTION);
            AddField(b, "Notes", &TDict_item::NOTES);
            b.AddReadOnlyProperty("CountToDoItems", ZNST_INT, [](TDict_item& o, CallContext& ctx) {
                ctx.ReturnInt(o.Owner() != nullptr ? o.Owner()->CountToDoItems(kToDoParentType, o.ID) : 0);
            });
            b.AddFunction("ToDoItems", {ZNST_INT}, &TDict_item::ToDoItems);
        });
    return table;
}

const MemberTable& TDict_item::TypeLibMembers() {
    static const MemberTable table =
        MemberTable::BuildTypeLib<TDict_item>(&TBase::TypeLibMembers(), [](TypeLibBuilder<TDict_item>& b) {
            AddField(b, 5, "NamePh", &TDict_item::DICTNAME, FieldAccess::Name);
            AddField(b, 6, "OidType", &TDict_item::DATATYPEID, FieldAccess::Checked);
            AddField(b, 7, "DictLength", &TDict_item::LENGTH);
            AddField(b, 8, "DictDecimal", &TDict_item::DECIMAL);
            AddField(b, 9, "DictDefault", &TDict_item::DEFAULT);
            AddField(b, 10, "DictCheck", &TDict_item::CHECK);
            AddField(b, 11, "DictDef", &TDict_item::DEF);
            AddField(b, 12, "DictDef2", &TDict_item::DEF2);
            AddField(b, 13, "DictDef3", &TDict_item::DEF3);
            AddField(b, 14, "DictDescription", &TDict_item::DESCRIPTION);
        });
    return table;
}

void TDict_item::ToDoItems(CallContext& ctx) {
    const int32_t index = ctx.ArgAsInt(1);
    const TBase* item = Owner() != nullptr ? Owner()->GetToDoItem(kToDoParentType, ID, index) : nullptr;
    if (item == nullptr) {
        const int32_t count = Owner() != nullptr ? Owner()->CountToDoItems(kToDoParentType, ID) : 0;
        throw IndexOutOfRangeError(index, count);
    }
    ctx.ReturnObject(item);
}

}  // namespace zentaro
