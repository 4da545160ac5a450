#include "model/objects/TTemplate.h"

#include "model/automation/CallContext.h"
#include "model/base/ModelContext.h"
#include "model/common/SystemClock.h"
#include "model/objects/ByteAsInt32.h"

namespace zentaro {

namespace {

std::string UiLanguageOrAny(std::string text) {
    return IsBlank(text) ? TTemplate::kAnyUiLanguage : text;
}

}  // namespace

TTemplate::TTemplate(ModelContext* owner) : TBase2(owner) {
    const double now = owner != nullptr ? owner->GetClock().Now() : DefaultClock().Now();
    CREATED = now;
    MODIFIED = now;
}

const FieldTable& TTemplate::Fields() {
    static const FieldTable table = FieldTable::Build<TTemplate>(nullptr, [](FieldTableBuilder<TTemplate>& t) {
        t.ClassToken(120);
        t.XmlElement("TEMPLATE");
        t.Binary(1003, &TTemplate::IDPARENT);
        t.Binary(1015, &TTemplate::CAPTION);
        t.Binary(1000, &TTemplate::VALUE);
        t.Binary(1001, &TTemplate::ENABLED);
        t.Binary(1002, &TTemplate::LEVEL);
        t.Binary(1006, &TTemplate::LANGUAGE);
        BinaryByteAsInt32(t, 1005, &TTemplate::CATEGORY);
        t.Binary(1007, &TTemplate::MAINSCRIPT);
        BinaryByteAsInt32(t, 1016, &TTemplate::EVENTSCRIPTTYPE);
        t.Binary(1008, &TTemplate::DESCRIPTION);
        t.Binary(1009, &TTemplate::AUTHOR);
        t.Binary(1010, &TTemplate::COMPANY);
        t.Binary(1011, &TTemplate::VERSION);
        t.Binary(1012, &TTemplate::CREATED);
        t.Binary(1013, &TTemplate::MODIFIED);
        t.BinaryCustom(
            1014, [](const TTemplate& o, ByteWriter& w) { w.WriteStr(o.LANGUAGEWIN); },
            [](TTemplate& o, ByteReader& r) { o.LANGUAGEWIN = UiLanguageOrAny(r.ReadStr()); });
        // The older one-byte form of LANGUAGE: read only.
        t.BinaryCustom(1004, nullptr, [](TTemplate& o, ByteReader& r) { o.LANGUAGE = r.ReadByte(); });

        t.Xml("CAPTION", &TTemplate::CAPTION, XmlForm::Text);
        t.Xml("PACKAGEGUID", &TTemplate::PACKAGEGUID, XmlForm::Guid);
        t.Xml("ENABLED", &TTemplate::ENABLED, XmlForm::Bool);
        t.Xml("LEVEL", &TTemplate::LEVEL, XmlForm::Int);
        t.Xml("IDPARENT", &TTemplate::IDPARENT, XmlForm::Int);
        t.Xml("VALUE", &TTemplate::VALUE, XmlForm::CData);
        t.Xml("LANGUAGE", &TTemplate::LANGUAGE, XmlForm::Int);
        t.XmlCustom(
            "LANGUAGEWIN",
            [](const TTemplate& o, StringList& lines) { lines.push_back(XmlText("LANGUAGEWIN", o.LANGUAGEWIN)); },
            [](TTemplate& o, const TXmlElement& e) { o.LANGUAGEWIN = UiLanguageOrAny(e.AsText()); });
        t.Xml("CATEGORY", &TTemplate::CATEGORY, XmlForm::Int);
        t.Xml("MAINSCRIPT", &TTemplate::MAINSCRIPT, XmlForm::Bool);
        t.Xml("EVENTSCRIPTTYPE", &TTemplate::EVENTSCRIPTTYPE, XmlForm::Int);
        t.Xml("DESCRIPTION", &TTemplate::DESCRIPTION, XmlForm::CData);
        t.Xml("AUTHOR", &TTemplate::AUTHOR, XmlForm::Text);
        t.Xml("COMPANY", &TTemplate::COMPANY, XmlForm::Text);
        t.Xml("VERSION", &TTemplate::VERSION, XmlForm::Text);
        t.Xml("CREATED", &TTemplate::CREATED, XmlForm::DateTime);
        t.Xml("MODIFIED", &TTemplate::MODIFIED, XmlForm::DateTime);
    });
    return table;
}

const MemberTable& TTemplate::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TTemplate>(&TBase::ClassMembers(), [](MemberTableBuilder<TTemplate>& b) {
            b.AddProperty(
                "Source", ZNST_STRING,
                [](TTemplate& o, CallContext& ctx) { o.VALUE = SplitLines(ctx.ArgAsModelText(1)); },
                [](TTemplate& o, CallContext& ctx) { ctx.ReturnString(JoinLines(o.VALUE)); });
            b.AddProperty(
                "Enabled", ZNST_BOOL, [](TTemplate& o, CallContext& ctx) { o.ENABLED = ctx.ArgAsBool(1); },
                [](TTemplate& o, CallContext& ctx) { ctx.ReturnBool(o.ENABLED); });
            b.AddReadOnlyProperty("Level", ZNST_INT, [](TTemplate& o, CallContext& ctx) { ctx.ReturnInt(o.LEVEL); });
            b.AddReadOnlyProperty("ScriptLanguage", ZNST_INT,
                                  [](TTemplate& o, CallContext& ctx) { ctx.ReturnInt(o.LANGUAGE); });
            b.AddReadOnlyProperty("Category", ZNST_INT,
                                  [](TTemplate& o, CallContext& ctx) { ctx.ReturnInt(o.CATEGORY); });
            b.AddReadOnlyProperty("EntityId", ZNST_INT,
                                  [](TTemplate& o, CallContext& ctx) { ctx.ReturnInt(o.IDPARENT); });
            b.AddReadOnlyProperty("MainScript", ZNST_BOOL,
                                  [](TTemplate& o, CallContext& ctx) { ctx.ReturnBool(o.MAINSCRIPT); });
            b.AddReadOnlyProperty("Description", ZNST_STRING,
                                  [](TTemplate& o, CallContext& ctx) { ctx.ReturnString(o.DESCRIPTION); });
            b.AddReadOnlyProperty("Author", ZNST_STRING,
                                  [](TTemplate& o, CallContext& ctx) { ctx.ReturnString(o.AUTHOR); });
            b.AddReadOnlyProperty("Company", ZNST_STRING,
                                  [](TTemplate& o, CallContext& ctx) { ctx.ReturnString(o.COMPANY); });
            b.AddReadOnlyProperty("Version", ZNST_STRING,
                                  [](TTemplate& o, CallContext& ctx) { ctx.ReturnString(o.VERSION); });
            b.AddReadOnlyProperty("Created", ZNST_DATE,
                                  [](TTemplate& o, CallContext& ctx) { ctx.ReturnDate(o.CREATED); });
            b.AddReadOnlyProperty("Modified", ZNST_DATE,
                                  [](TTemplate& o, CallContext& ctx) { ctx.ReturnDate(o.MODIFIED); });
        });
    return table;
}

void TTemplate::Assign(const TBase& source) {
    TBase2::Assign(source);
    const auto& s = dynamic_cast<const TTemplate&>(source);
    PACKAGEGUID = s.PACKAGEGUID;
    CAPTION = s.CAPTION;
    VALUE = s.VALUE;
    ENABLED = s.ENABLED;
    LEVEL = s.LEVEL;
    LANGUAGE = s.LANGUAGE;
    LANGUAGEWIN = s.LANGUAGEWIN;
    CATEGORY = s.CATEGORY;
    IDPARENT = s.IDPARENT;
    MAINSCRIPT = s.MAINSCRIPT;
    EVENTSCRIPTTYPE = s.EVENTSCRIPTTYPE;
    DESCRIPTION = s.DESCRIPTION;
    AUTHOR = s.AUTHOR;
    COMPANY = s.COMPANY;
    VERSION = s.VERSION;
    CREATED = s.CREATED;
    MODIFIED = s.MODIFIED;
    EditorPosition = s.EditorPosition;
}

}  // namespace zentaro
