#include "model/objects/TDataStore.h"

#include "model/automation/CallContext.h"
#include "model/objects/DfdLevels.h"

namespace zentaro {

const FieldTable& TDataStore::Fields() {
    static const FieldTable table = FieldTable::Build<TDataStore>(nullptr, [](FieldTableBuilder<TDataStore>& t) {
        t.ClassToken(127);
        t.XmlElement("DATASTORE");
        t.Binary(1000, &TDataStore::PROCESSID);
        t.Binary(1001, &TDataStore::POSITION);
        t.Binary(1002, &TDataStore::PARENTID);
        t.Binary(1003, &TDataStore::ENTITYID);
        t.Binary(1004, &TDataStore::CORRECTION);
        t.Binary(1005, &TDataStore::DESCRIPTION);
        t.Binary(1007, &TDataStore::NOTES);
        t.Binary(1006, &TDataStore::SkipEntityCheck);
        t.Binary(1008, &TDataStore::COLOR);

        t.Xml("PROCESSID", &TDataStore::PROCESSID, XmlForm::Int);
        t.Xml("PARENTID", &TDataStore::PARENTID, XmlForm::Int);
        t.Xml("ENTITYID", &TDataStore::ENTITYID, XmlForm::Int);
        t.Xml("DESCRIPTION", &TDataStore::DESCRIPTION, XmlForm::CData);
        t.Xml("NOTES", &TDataStore::NOTES, XmlForm::CData);
        t.Xml("POSITION", &TDataStore::POSITION, XmlForm::Point);
        t.Xml("CORRECTION", &TDataStore::CORRECTION, XmlForm::Point);
        t.Xml("COLOR", &TDataStore::COLOR, XmlForm::Int);
        // Kept by the binary record too; a reload must not start reporting the store.
        t.Xml("SKIPENTITYCHECK", &TDataStore::SkipEntityCheck, XmlForm::Bool);
    });
    return table;
}

const MemberTable& TDataStore::ClassMembers() {
    static const MemberTable table = dfd::OwnMembersFirst<TDataStore>([](MemberTableBuilder<TDataStore>& b) {
        b.AddReadOnlyProperty("Name", ZNST_STRING,
                              [](TDataStore& o, CallContext& ctx) { ctx.ReturnString(o.MasterOrSelf().NAME); });
        b.AddReadOnlyProperty("ProcessId", ZNST_INT,
                              [](TDataStore& o, CallContext& ctx) { ctx.ReturnInt(o.PROCESSID); });
        b.AddReadOnlyProperty("ParentId", ZNST_INT, [](TDataStore& o, CallContext& ctx) { ctx.ReturnInt(o.PARENTID); });
        b.AddReadOnlyProperty("EntityId", ZNST_INT,
                              [](TDataStore& o, CallContext& ctx) { ctx.ReturnInt(o.MasterOrSelf().ENTITYID); });
        b.AddReadOnlyProperty("Description", ZNST_STRING,
                              [](TDataStore& o, CallContext& ctx) { ctx.ReturnString(o.DESCRIPTION); });
        // The one writable DFD member, without the read-only check.
        b.AddProperty(
            "Notes", ZNST_STRING, [](TDataStore& o, CallContext& ctx) { o.NOTES = ctx.ArgAsModelText(1); },
            [](TDataStore& o, CallContext& ctx) { ctx.ReturnString(o.NOTES); });
    });
    return table;
}

void TDataStore::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TDataStore&>(source);
    POSITION = s.POSITION;
    PROCESSID = s.PROCESSID;
    PARENTID = s.PARENTID;
    ENTITYID = s.ENTITYID;
    DESCRIPTION = s.DESCRIPTION;
    NOTES = s.NOTES;
    SkipEntityCheck = s.SkipEntityCheck;
    CORRECTION = s.CORRECTION;
    COLOR = s.COLOR;
}

const TDataStore* TDataStore::GetMaster() const {
    return dfd::FindMaster(*this, ListKind::DataStores);
}

const TDataStore& TDataStore::MasterOrSelf() const {
    const TDataStore* master = GetMaster();
    return master != nullptr ? *master : *this;
}

}  // namespace zentaro
