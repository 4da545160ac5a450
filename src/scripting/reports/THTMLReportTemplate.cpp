/*
 * Gives scripts access to a report type: CSS and Caption can be read and set, Name only read,
 * since it is fixed at construction. The table is built once, on first use, and its handlers
 * receive the object they work on.
 */
#include "scripting/reports/THTMLReportTemplate.h"

namespace zentaro {

const MemberTable& THTMLReportTemplate::ClassMembers() {
    using Self = THTMLReportTemplate;
    static const MemberTable table = MemberTable::Build<Self>(&TZNAO::ClassMembers(), [](MemberTableBuilder<Self>& b) {
        b.AddProperty(
            "CSS", ZNST_BOOL, [](Self& t, CallContext& ctx) { t.SetCss(ctx.ArgAsBool(1)); },
            [](Self& t, CallContext& ctx) { ctx.ReturnBool(t.Css()); });
        b.AddProperty(
            "Caption", ZNST_STRING, [](Self& t, CallContext& ctx) { t.SetCaption(ctx.ArgAsString(1)); },
            [](Self& t, CallContext& ctx) { ctx.ReturnString(t.Caption()); });
        b.AddReadOnlyProperty("Name", ZNST_STRING, [](Self& t, CallContext& ctx) { ctx.ReturnString(t.Name()); });
    });
    return table;
}

}  // namespace zentaro
