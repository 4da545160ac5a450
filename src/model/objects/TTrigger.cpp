#include "model/objects/TTrigger.h"

#include "model/automation/CallContext.h"
#include "model/base/ModelContext.h"
#include "model/common/SqlLineBreaks.h"
#include "model/objects/ByteAsInt32.h"
#include "model/objects/FieldMembers.h"
#include "model/objects/ScriptMembers.h"

namespace zentaro {

namespace {

// "Source" as stored, no placeholder expanded; setting replaces the lines.
void SetSource(TTrigger& o, CallContext& ctx) {
    o.SOURCE = SplitSqlCodeLines(ctx.ArgAsModelText(1), {});
}
void GetSource(TTrigger& o, CallContext& ctx) {
    ctx.ReturnString(JoinLines(o.SOURCE));
}
void AddSourceProperty(MemberTableBuilder<TTrigger>& b) {
    b.AddProperty("Source", ZNST_STRING, SetSource, GetSource);
}
void AddSourceProperty(TypeLibBuilder<TTrigger>& b, DispId id) {
    b.AddProperty(id, "Source", ZNST_STRING, SetSource, GetSource);
}

}  // namespace

const FieldTable& TTrigger::Fields() {
    static const FieldTable table = FieldTable::Build<TTrigger>(nullptr, [](FieldTableBuilder<TTrigger>& t) {
        t.ClassToken(121);
        t.XmlElement("TRIGGER");
        t.Binary(1000, &TTrigger::ENTITYID);
        t.Binary(1001, &TTrigger::SOURCE);
        t.Binary(1002, &TTrigger::ENABLED);
        BinaryByteAsInt32(t, 1003, &TTrigger::TYPE);

        t.Xml("ENTITYID", &TTrigger::ENTITYID, XmlForm::Int);
        t.Xml("SOURCE", &TTrigger::SOURCE, XmlForm::CData);
        t.Xml("TYPE", &TTrigger::TYPE, XmlForm::Int);
        t.Xml("ENABLED", &TTrigger::ENABLED, XmlForm::Bool);
    });
    return table;
}

void TTrigger::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TTrigger&>(source);
    ENTITYID = s.ENTITYID;
    SOURCE = s.SOURCE;
    ENABLED = s.ENABLED;
    TYPE = s.TYPE;
}

std::string TTrigger::SourceNamed(const char* placeholder, std::string_view name) const {
    const std::string named = ReplaceTextPairs(JoinLines(SOURCE), {placeholder, std::string(name)});
    return ExpandDateTimeMacros(named);
}

std::string TTrigger::GetTriggerSource() const {
    return SourceNamed("%TRIGGERNAME%", NAME);
}

std::string TTrigger::GetProcedureSource() const {
    return SourceNamed("%PROCEDURENAME%", NAME);
}

std::string TTrigger::GetViewSource() const {
    return SourceNamed("%VIEWNAME%", NAME);
}

std::string TTrigger::ExpandDateTimeMacros(std::string_view text) const {
    if (Owner() == nullptr) {
        return std::string(text);
    }
    const double now = Owner()->GetClock().Now();
    const DateFormatter& formatter = Owner()->GetDateFormatter();
    const std::string date = formatter.ShortDate(now);
    const std::string time = formatter.LongTime(now);
    return ReplaceTextPairs(text, {"%Date%", date, "%Time%", time, "%Now%", date + " " + time});
}

const MemberTable& TTrigger::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TTrigger>(&TBase::ClassMembers(), [](MemberTableBuilder<TTrigger>& b) {
            AddField(b, "EntityId", &TTrigger::ENTITYID, FieldAccess::Checked);
            AddSourceProperty(b);
            AddField(b, "Enabled", &TTrigger::ENABLED);
            b.AddProperty(
                "Type", ZNST_INT,
                [](TTrigger& o, CallContext& ctx) {
                    o.CheckWritable();
                    o.TYPE = ByteFromScript(ctx.ArgAsInt(1));
                },
                [](TTrigger& o, CallContext& ctx) { ctx.ReturnInt(o.TYPE); });
        });
    return table;
}

const MemberTable& TTrigger::TypeLibMembers() {
    static const MemberTable table =
        MemberTable::BuildTypeLib<TTrigger>(&TBase::TypeLibMembers(), [](TypeLibBuilder<TTrigger>& b) {
            AddSourceProperty(b, 4);
            b.AddProperty(
                5, "TypeTrigger", ZNST_INT,
                [](TTrigger& o, CallContext& ctx) { o.TYPE = ByteFromScript(ctx.ArgAsInt(1)); },
                [](TTrigger& o, CallContext& ctx) { ctx.ReturnInt(o.TYPE); });
            AddField(b, 6, "Enabled", &TTrigger::ENABLED);
        });
    return table;
}

}  // namespace zentaro
