/*
 * Describes how a flow is stored, read by scripts and copied, and makes its ends loose. The field
 * table pairs each stored field with a binary tag and an XML name; the script members only read. A
 * flow with a PARENTID is an image of another: its name and type are looked up in that original on
 * each read, with its own values as the fallback. Loosened ends get a random position from the
 * owner's generator, or from one shared here when there is no owner.
 */
#include "model/objects/TDataFlow.h"

#include <random>

#include "model/automation/CallContext.h"
#include "model/objects/ByteAsInt32.h"
#include "model/objects/DfdLevels.h"

namespace zentaro {

namespace {

class OwnRng : public Rng {
public:
    // Gives 0 to range - 1, so Next(200) yields 0 to 199. Zero or a negative range gives 0,
    // because the distribution requires its lower bound not to exceed the upper.
    int32_t Next(int32_t range) override {
        return range > 0 ? std::uniform_int_distribution<int32_t>(0, range - 1)(engine_) : 0;
    }

private:
    std::minstd_rand engine_{std::random_device{}()};
};

}  // namespace

// A stored field needs a binary entry, an XML entry and a line in Assign; without one of them its
// value is lost on that path.
const FieldTable& TDataFlow::Fields() {
    static const FieldTable table = FieldTable::Build<TDataFlow>(nullptr, [](FieldTableBuilder<TDataFlow>& t) {
        t.ClassToken(131);
        t.XmlElement("DATAFLOW");
        t.Binary(1000, &TDataFlow::FROMID);
        t.Binary(1001, &TDataFlow::TOID);
        // The end kinds and TYPE are single bytes in memory, hence this helper in place of Binary.
        BinaryByteAsInt32(t, 1002, &TDataFlow::FROMOBJTYPE);
        BinaryByteAsInt32(t, 1003, &TDataFlow::TOOBJTYPE);
        t.Binary(1004, &TDataFlow::PROCESSID);
        t.Binary(1005, &TDataFlow::FROMPOSITION);
        t.Binary(1006, &TDataFlow::TOPOSITION);
        t.Binary(1007, &TDataFlow::PARENTID);
        t.Binary(1008, &TDataFlow::CORRECTION);
        BinaryByteAsInt32(t, 1009, &TDataFlow::TYPE);
        t.Binary(1010, &TDataFlow::DESCRIPTION);
        // The entries are not in tag order here: 1012 stands before 1011.
        t.Binary(1012, &TDataFlow::COLOR);
        t.Binary(1011, &TDataFlow::NOTES);
        t.Binary(1013, &TDataFlow::POINTS);

        t.Xml("PROCESSID", &TDataFlow::PROCESSID, XmlForm::Int);
        t.Xml("PARENTID", &TDataFlow::PARENTID, XmlForm::Int);
        t.Xml("FROMID", &TDataFlow::FROMID, XmlForm::Int);
        t.Xml("FROMOBJTYPE", &TDataFlow::FROMOBJTYPE, XmlForm::Int);
        t.Xml("TOID", &TDataFlow::TOID, XmlForm::Int);
        t.Xml("TOOBJTYPE", &TDataFlow::TOOBJTYPE, XmlForm::Int);
        t.Xml("TYPE", &TDataFlow::TYPE, XmlForm::Int);
        t.Xml("DESCRIPTION", &TDataFlow::DESCRIPTION, XmlForm::CData);
        t.Xml("NOTES", &TDataFlow::NOTES, XmlForm::CData);
        t.Xml("FROMPOSITION", &TDataFlow::FROMPOSITION, XmlForm::Point);
        t.Xml("TOPOSITION", &TDataFlow::TOPOSITION, XmlForm::Point);
        t.Xml("CORRECTION", &TDataFlow::CORRECTION, XmlForm::Point);
        t.Xml("COLOR", &TDataFlow::COLOR, XmlForm::Int);
        t.Xml("POINTS", &TDataFlow::POINTS, XmlForm::PointList);
    });
    return table;
}

const MemberTable& TDataFlow::ClassMembers() {
    static const MemberTable table = dfd::OwnMembersFirst<TDataFlow>([](MemberTableBuilder<TDataFlow>& b) {
        b.AddReadOnlyProperty("ID", ZNST_INT, [](TDataFlow& o, CallContext& ctx) { ctx.ReturnInt(o.ID); });
        // An image answers with its original's name, as Type does below: with PARENTID 12 it is
        // the name of flow 12, or its own if that flow is gone.
        b.AddReadOnlyProperty("Name", ZNST_STRING,
                              [](TDataFlow& o, CallContext& ctx) { ctx.ReturnString(o.MasterOrSelf().NAME); });
        b.AddReadOnlyProperty("ProcessId", ZNST_INT,
                              [](TDataFlow& o, CallContext& ctx) { ctx.ReturnInt(o.PROCESSID); });
        b.AddReadOnlyProperty("ParentId", ZNST_INT, [](TDataFlow& o, CallContext& ctx) { ctx.ReturnInt(o.PARENTID); });
        b.AddReadOnlyProperty("Type", ZNST_INT,
                              [](TDataFlow& o, CallContext& ctx) { ctx.ReturnInt(o.MasterOrSelf().TYPE); });
        b.AddReadOnlyProperty("FromId", ZNST_INT, [](TDataFlow& o, CallContext& ctx) { ctx.ReturnInt(o.FROMID); });
        b.AddReadOnlyProperty("ToId", ZNST_INT, [](TDataFlow& o, CallContext& ctx) { ctx.ReturnInt(o.TOID); });
        b.AddReadOnlyProperty("FromObjType", ZNST_INT,
                              [](TDataFlow& o, CallContext& ctx) { ctx.ReturnInt(o.FROMOBJTYPE); });
        b.AddReadOnlyProperty("ToObjType", ZNST_INT,
                              [](TDataFlow& o, CallContext& ctx) { ctx.ReturnInt(o.TOOBJTYPE); });
        // Description and Notes come from the flow itself, also for an image.
        b.AddReadOnlyProperty("Description", ZNST_STRING,
                              [](TDataFlow& o, CallContext& ctx) { ctx.ReturnString(o.DESCRIPTION); });
        b.AddReadOnlyProperty("Notes", ZNST_STRING, [](TDataFlow& o, CallContext& ctx) { ctx.ReturnString(o.NOTES); });
    });
    return table;
}

void TDataFlow::Assign(const TBase& source) {
    TBase::Assign(source);
    // A source of another class throws std::bad_cast here, when the base part has already been
    // copied.
    const auto& s = dynamic_cast<const TDataFlow&>(source);
    FROMID = s.FROMID;
    TOID = s.TOID;
    FROMOBJTYPE = s.FROMOBJTYPE;
    TOOBJTYPE = s.TOOBJTYPE;
    PROCESSID = s.PROCESSID;
    FROMPOSITION = s.FROMPOSITION;
    TOPOSITION = s.TOPOSITION;
    // Copied like the rest, so a copy of an image is an image of the same original.
    PARENTID = s.PARENTID;
    CORRECTION = s.CORRECTION;
    TYPE = s.TYPE;
    DESCRIPTION = s.DESCRIPTION;
    NOTES = s.NOTES;
    COLOR = s.COLOR;
    SetPoints(s.POINTS);
}

const TDataFlow* TDataFlow::GetMaster() const {
    return dfd::FindMaster(*this, ListKind::DataFlows);
}

// Spares the getters a null check. The reference may be to another flow in the model, so use it at
// once and do not keep it.
const TDataFlow& TDataFlow::MasterOrSelf() const {
    const TDataFlow* master = GetMaster();
    return master != nullptr ? *master : *this;
}

Rng& TDataFlow::GetRng() const {
    // One generator for all flows without an owner, so each draw moves the sequence on for the
    // others.
    static OwnRng ownRng;
    return Owner() != nullptr ? Owner()->GetRng() : ownRng;
}

// Kind and ID are reset together, as the kind tells which list the ID belongs to. The position is
// needed because a loose end has no object to take one from; calling this again draws a new one.
void TDataFlow::DisconnectFrom() {
    FROMOBJTYPE = kEndLoose;
    FROMID = 0;
    FROMPOSITION = RandomPosition(GetRng());
}

// Leaves the start alone. Each call draws from the generator, so when both ends are loosened the
// order of the calls decides which gets which numbers.
void TDataFlow::DisconnectTo() {
    TOOBJTYPE = kEndLoose;
    TOID = 0;
    TOPOSITION = RandomPosition(GetRng());
}

}  // namespace zentaro
