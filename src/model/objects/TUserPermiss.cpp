#include "model/objects/TUserPermiss.h"

#include "model/automation/CallContext.h"
#include "model/objects/ByteAsInt32.h"

namespace zentaro {

const FieldTable& TUserPermiss::Fields() {
    static const FieldTable table = FieldTable::Build<TUserPermiss>(nullptr, [](FieldTableBuilder<TUserPermiss>& t) {
        t.ClassToken(133);
        t.XmlElement("USERPERMISS");
        t.Binary(1006, &TUserPermiss::OBJECTID);
        t.Binary(1007, &TUserPermiss::OWNERID);
        BinaryByteAsInt32(t, 1008, &TUserPermiss::OBJECTTYPE);
        BinaryByteAsInt32(t, 1009, &TUserPermiss::OWNERTYPE);
        // The binary record holds the rights as they were; it is not checked on reading.
        t.Binary(1003, &TUserPermiss::SELECT);
        t.Binary(1001, &TUserPermiss::INSERT);
        t.Binary(1002, &TUserPermiss::UPDATE);
        t.Binary(1005, &TUserPermiss::DELETE);
        t.Binary(1000, &TUserPermiss::EXECUTE);
        t.Binary(1004, &TUserPermiss::DRI);

        t.Xml("OBJECTID", &TUserPermiss::OBJECTID, XmlForm::Int);
        t.Xml("OWNERID", &TUserPermiss::OWNERID, XmlForm::Int);
        t.Xml("OBJECTTYPE", &TUserPermiss::OBJECTTYPE, XmlForm::Int);
        t.Xml("OWNERTYPE", &TUserPermiss::OWNERTYPE, XmlForm::Int);
        // Read raw here; ReadXmlFields applies them through the setters once the type is known.
        t.Xml("SELECT", &TUserPermiss::SELECT, XmlForm::Bool);
        t.Xml("INSERT", &TUserPermiss::INSERT, XmlForm::Bool);
        t.Xml("UPDATE", &TUserPermiss::UPDATE, XmlForm::Bool);
        t.Xml("DELETE", &TUserPermiss::DELETE, XmlForm::Bool);
        t.Xml("EXECUTE", &TUserPermiss::EXECUTE, XmlForm::Bool);
        t.Xml("DRI", &TUserPermiss::DRI, XmlForm::Bool);
    });
    return table;
}

namespace {

using Setter = bool (TUserPermiss::*)(bool);
using Check = bool (TUserPermiss::*)() const;

// A right as a script property: the getter answers the stored right, the setter goes through
// the admission check.
void AddRight(MemberTableBuilder<TUserPermiss>& b, const char* name, bool TUserPermiss::*field, Setter setter) {
    b.AddProperty(
        name, ZNST_BOOL, [setter](TUserPermiss& o, CallContext& ctx) { (o.*setter)(ctx.ArgAsBool(1)); },
        [field](TUserPermiss& o, CallContext& ctx) { ctx.ReturnBool(o.*field); });
}

void AddCheck(MemberTableBuilder<TUserPermiss>& b, const char* name, Check check) {
    b.AddReadOnlyProperty(name, ZNST_BOOL,
                          [check](TUserPermiss& o, CallContext& ctx) { ctx.ReturnBool((o.*check)()); });
}

}  // namespace

const MemberTable& TUserPermiss::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TUserPermiss>(&TBase::ClassMembers(), [](MemberTableBuilder<TUserPermiss>& b) {
            b.AddReadOnlyProperty("ObjectId", ZNST_INT,
                                  [](TUserPermiss& o, CallContext& ctx) { ctx.ReturnInt(o.OBJECTID); });
            b.AddReadOnlyProperty("OwnerId", ZNST_INT,
                                  [](TUserPermiss& o, CallContext& ctx) { ctx.ReturnInt(o.OWNERID); });
            b.AddReadOnlyProperty("ObjectType", ZNST_INT,
                                  [](TUserPermiss& o, CallContext& ctx) { ctx.ReturnInt(o.OBJECTTYPE); });
            b.AddReadOnlyProperty("OwnerType", ZNST_INT,
                                  [](TUserPermiss& o, CallContext& ctx) { ctx.ReturnInt(o.OWNERTYPE); });
            AddRight(b, "Select", &TUserPermiss::SELECT, &TUserPermiss::SetSelect);
            AddRight(b, "Insert", &TUserPermiss::INSERT, &TUserPermiss::SetInsert);
            AddRight(b, "Update", &TUserPermiss::UPDATE, &TUserPermiss::SetUpdate);
            AddRight(b, "Delete", &TUserPermiss::DELETE, &TUserPermiss::SetDelete);
            AddRight(b, "Execute", &TUserPermiss::EXECUTE, &TUserPermiss::SetExecute);
            AddRight(b, "DRI", &TUserPermiss::DRI, &TUserPermiss::SetDRI);
            AddCheck(b, "CanSelect", &TUserPermiss::CanSelect);
            AddCheck(b, "CanInsert", &TUserPermiss::CanInsert);
            AddCheck(b, "CanUpdate", &TUserPermiss::CanUpdate);
            AddCheck(b, "CanDelete", &TUserPermiss::CanDelete);
            AddCheck(b, "CanExecute", &TUserPermiss::CanExecute);
            AddCheck(b, "CanDRI", &TUserPermiss::CanDRI);
        });
    return table;
}

void TUserPermiss::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TUserPermiss&>(source);
    OBJECTID = s.OBJECTID;
    OWNERID = s.OWNERID;
    OBJECTTYPE = s.OBJECTTYPE;
    OWNERTYPE = s.OWNERTYPE;
    SetSelect(s.SELECT);
    SetInsert(s.INSERT);
    SetUpdate(s.UPDATE);
    SetDelete(s.DELETE);
    SetExecute(s.EXECUTE);
    SetDRI(s.DRI);
}

void TUserPermiss::ReadXmlFields(const TXmlElement& element) {
    TBase::ReadXmlFields(element);
    SetSelect(SELECT);
    SetInsert(INSERT);
    SetUpdate(UPDATE);
    SetDelete(DELETE);
    SetExecute(EXECUTE);
    SetDRI(DRI);
}

bool TUserPermiss::HasAnyPermission() const {
    return SELECT || INSERT || UPDATE || DELETE || EXECUTE || DRI;
}

bool TUserPermiss::HasAllPermissions() const {
    return (!CanSelect() || SELECT) && (!CanInsert() || INSERT) && (!CanUpdate() || UPDATE) &&
           (!CanDelete() || DELETE) && (!CanExecute() || EXECUTE) && (!CanDRI() || DRI);
}

void TUserPermiss::SetAll(bool value) {
    SetSelect(value);
    SetInsert(value);
    SetUpdate(value);
    SetDelete(value);
    SetExecute(value);
    SetDRI(value);
}

void TUserPermiss::GetObjectTypeName(std::string& text) const {
    switch (OBJECTTYPE) {
        case kObjectEntity:
            text = "Entity";
            break;
        case kObjectProcedure:
            text = "Procedure";
            break;
        case kObjectTrigger:
            text = "Trigger";
            break;
        case kObjectView:
            text = "View";
            break;
        default:
            break;
    }
}

}  // namespace zentaro
