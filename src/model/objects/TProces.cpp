/*
 * Stores a DFD process, copies it and offers its values through read-only members. Name,
 * description, specification, lowest-level flag and number are read through MasterOrSelf, so an
 * image reports the values of its original, while the IDs and the notes come from the object
 * itself. The contents of its decomposition are found by taking its own ID as a level.
 */
#include "model/objects/TProces.h"

#include "model/automation/CallContext.h"
#include "model/objects/DfdLevels.h"
#include "model/objects/TDataFlow.h"
#include "model/objects/TDataStore.h"
#include "model/objects/TTerminator.h"

namespace zentaro {

const FieldTable& TProces::Fields() {
    static const FieldTable table = FieldTable::Build<TProces>(nullptr, [](FieldTableBuilder<TProces>& t) {
        t.ClassToken(126);
        t.XmlElement("PROCESS");
        t.Binary(1000, &TProces::PROCESSID);
        t.Binary(1001, &TProces::POSITION);
        t.Binary(1002, &TProces::PARENTID);
        t.Binary(1003, &TProces::CORRECTION);
        // The binary record holds the flag as it is; the negation belongs to the XML element
        // alone.
        t.Binary(1004, &TProces::LOWESTLEVEL);
        t.Binary(1005, &TProces::SPECIFICATION);
        t.Binary(1006, &TProces::DESCRIPTION);
        t.Binary(1008, &TProces::NOTES);
        t.Binary(1007, &TProces::PROCESSNO);
        t.Binary(1009, &TProces::COLOR);

        t.Xml("PROCESSID", &TProces::PROCESSID, XmlForm::Int);
        t.Xml("PARENTID", &TProces::PARENTID, XmlForm::Int);
        t.Xml("POSITION", &TProces::POSITION, XmlForm::Point);
        t.Xml("CORRECTION", &TProces::CORRECTION, XmlForm::Point);
        // The element holds the negated flag: a lowest-level process is written "0".
        t.XmlCustom(
            "LOWESTLEVEL",
            [](const TProces& o, StringList& lines) { lines.push_back(XmlBool("LOWESTLEVEL", !o.LOWESTLEVEL)); },
            [](TProces& o, const TXmlElement& e) { o.LOWESTLEVEL = !e.AsBoolean(); });
        t.Xml("DESCRIPTION", &TProces::DESCRIPTION, XmlForm::CData);
        t.Xml("NOTES", &TProces::NOTES, XmlForm::CData);
        t.Xml("SPECIFICATION", &TProces::SPECIFICATION, XmlForm::CData);
        t.Xml("PROCESSNO", &TProces::PROCESSNO, XmlForm::Int);
        t.Xml("COLOR", &TProces::COLOR, XmlForm::Int);
    });
    return table;
}

namespace {

// Adds a count and an item function for one kind of object in the decomposition of the process.
// The level passed on is o.ID, not PROCESSID: a process with ID 5 that lies on level 2 gives the
// objects of level 5, and the main process with ID 0 gives those of the top level.
template <class TItem>
void AddLevelMembers(MemberTableBuilder<TProces>& b, const char* countName, const char* itemName, ListKind kind) {
    // The kind is captured by value because the lambda is kept in the table and runs after this
    // function has returned; a reference to the parameter would dangle.
    b.AddReadOnlyProperty(countName, ZNST_INT, [kind](TProces& o, CallContext& ctx) {
        ctx.ReturnInt(dfd::CountOnLevel(dfd::ModelList<TItem>(o, kind), o.ID));
    });
    b.AddFunction(itemName, {ZNST_INT}, [kind](TProces& o, CallContext& ctx) {
        ctx.ReturnObject(dfd::ItemOnLevel(dfd::ModelList<TItem>(o, kind), o.ID, ctx.ArgAsInt(1)));
    });
}

}  // namespace

const MemberTable& TProces::ClassMembers() {
    static const MemberTable table = dfd::OwnMembersFirst<TProces>([](MemberTableBuilder<TProces>& b) {
        b.AddReadOnlyProperty("Name", ZNST_STRING,
                              [](TProces& o, CallContext& ctx) { ctx.ReturnString(o.MasterOrSelf().NAME); });
        // The main process (ID 0) lies on no level.
        b.AddReadOnlyProperty("ProcessId", ZNST_INT,
                              [](TProces& o, CallContext& ctx) { ctx.ReturnInt(o.ID == 0 ? -1 : o.PROCESSID); });
        // Gives 0 for an original and the ID of the original for an image.
        b.AddReadOnlyProperty("ParentId", ZNST_INT, [](TProces& o, CallContext& ctx) { ctx.ReturnInt(o.PARENTID); });
        b.AddReadOnlyProperty("Description", ZNST_STRING, [](TProces& o, CallContext& ctx) {
            ctx.ReturnString(JoinLines(o.MasterOrSelf().DESCRIPTION));
        });
        b.AddReadOnlyProperty("Specification", ZNST_STRING, [](TProces& o, CallContext& ctx) {
            ctx.ReturnString(JoinLines(o.MasterOrSelf().SPECIFICATION));
        });
        b.AddReadOnlyProperty("LowestLevel", ZNST_BOOL,
                              [](TProces& o, CallContext& ctx) { ctx.ReturnBool(o.MasterOrSelf().LOWESTLEVEL); });
        // Returns the hierarchical text, such as "1.2.3", and not the PROCESSNO field, which is
        // the number within the level.
        b.AddReadOnlyProperty("ProcessNo", ZNST_STRING,
                              [](TProces& o, CallContext& ctx) { ctx.ReturnString(o.MasterOrSelf().NumberText); });
        AddLevelMembers<TProces>(b, "CountProcesses", "Processes", ListKind::Processes);
        AddLevelMembers<TDataStore>(b, "CountDataStores", "DataStores", ListKind::DataStores);
        AddLevelMembers<TTerminator>(b, "CountTerminators", "Terminators", ListKind::Terminators);
        AddLevelMembers<TDataFlow>(b, "CountDataFlows", "DataFlows", ListKind::DataFlows);
        // Read from the object itself, unlike Description and Specification, so an image shows its
        // own notes.
        b.AddReadOnlyProperty("Notes", ZNST_STRING,
                              [](TProces& o, CallContext& ctx) { ctx.ReturnString(JoinLines(o.NOTES)); });
    });
    return table;
}

void TProces::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TProces&>(source);
    POSITION = s.POSITION;
    PROCESSID = s.PROCESSID;
    PARENTID = s.PARENTID;
    CORRECTION = s.CORRECTION;
    LOWESTLEVEL = s.LOWESTLEVEL;
    SPECIFICATION = s.SPECIFICATION;
    DESCRIPTION = s.DESCRIPTION;
    NOTES = s.NOTES;
    PROCESSNO = s.PROCESSNO;
    // Copied although it is not stored, so the copy has a number before the project next rebuilds
    // the numbering.
    NumberText = s.NumberText;
    COLOR = s.COLOR;
}

const TProces* TProces::GetMaster() const {
    return dfd::FindMaster(*this, ListKind::Processes);
}

// Lets the property getters use the result without a null check. The reference is to an existing
// object, not a copy, so it must not be kept longer than that object lives.
const TProces& TProces::MasterOrSelf() const {
    const TProces* master = GetMaster();
    return master != nullptr ? *master : *this;
}

// Replaces whatever the text held before. NumberText "1.2" and NAME "Billing" give "1.2 -
// Billing"; both parts come from this object, without a step to the original.
void TProces::GetNumberedName(std::string& text) const {
    text = NumberText + " - " + NAME;
}

}  // namespace zentaro
