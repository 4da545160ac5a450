/*
 * Produces a report as one RTF text. New creates the document and its default style, the script
 * sets page fields and fills tables through the members registered here, and GetHeader turns the
 * fields into the opening of the RTF group. Table members act on the document's current table, so
 * DefineTable has to come before them.
 */
#include "scripting/reports/TZNAO_Rtf.h"

#include "scripting/objects/TTextStream.h"
#include "scripting/reports/ReportText.h"
#include "scripting/reports/TRtfDocument.h"
#include "scripting/reports/TRtfTable.h"

namespace zentaro {

namespace {

// The field arrives as a template argument, so the two lambdas need no capture and one template
// serves every string property. The private members are named in ClassMembers, where access to
// them is allowed.
template <auto Field>
void AddTextProperty(MemberTableBuilder<TZNAO_Rtf>& b, const char* name) {
    b.AddProperty(
        name, ZNST_STRING, [](TZNAO_Rtf& r, CallContext& ctx) { r.*Field = ctx.ArgAsString(1); },
        [](TZNAO_Rtf& r, CallContext& ctx) { ctx.ReturnString(r.*Field); });
}

// The same for whole-number measures. A value is stored as the script gives it, with no range
// check, and GetHeader prints it unchanged.
template <auto Field>
void AddTwipsProperty(MemberTableBuilder<TZNAO_Rtf>& b, const char* name) {
    b.AddProperty(
        name, ZNST_INT, [](TZNAO_Rtf& r, CallContext& ctx) { r.*Field = ctx.ArgAsInt(1); },
        [](TZNAO_Rtf& r, CallContext& ctx) { ctx.ReturnInt(r.*Field); });
}

// The colour table's entries 1 to 16.
constexpr const char* kColors[] = {
    "\\red0\\green0\\blue0;",       "\\red0\\green0\\blue255;",     "\\red0\\green255\\blue255;",
    "\\red0\\green255\\blue0;",     "\\red255\\green0\\blue255;",   "\\red255\\green0\\blue0;",
    "\\red255\\green255\\blue0;",   "\\red255\\green255\\blue255;", "\\red0\\green0\\blue128;",
    "\\red0\\green128\\blue128;",   "\\red0\\green128\\blue0;",     "\\red128\\green0\\blue128;",
    "\\red128\\green0\\blue0;",     "\\red128\\green128\\blue0;",   "\\red128\\green128\\blue128;",
    "\\red192\\green192\\blue192;",
};

// Control words that do not depend on the report's fields. From \sectd on they set section
// properties, so words for the whole document belong before it. Distances are in twips:
// \headery709 puts the page header about 1.25 cm from the edge.
constexpr const char* kDocumentSettings =
    "\\deftab708\\widowctrl\\ftnbj\\aenddoc\\hyphhotz425\\formshade\\viewkind1\\viewscale117\\viewzk2"
    "\\pgbrdrhead\\pgbrdrfoot\\fet0\\sectd\\linex0\\headery709\\footery709\\colsx709\\endnhere\\sectdefaultcl";

}  // namespace

const MemberTable& TZNAO_Rtf::ClassMembers() {
    static const MemberTable table =
        MemberTable::BuildOwnFirst<TZNAO_Rtf>(TZNAO_SingleReport::ClassMembers(), [](MemberTableBuilder<TZNAO_Rtf>& b) {
            AddTextProperty<&TZNAO_Rtf::languageId_>(b, "LanguageId");
            AddTextProperty<&TZNAO_Rtf::codePage_>(b, "CodePage");
            AddTextProperty<&TZNAO_Rtf::characterSet_>(b, "CharacterSet");
            AddTwipsProperty<&TZNAO_Rtf::width_>(b, "Width");
            AddTwipsProperty<&TZNAO_Rtf::height_>(b, "Height");
            AddTwipsProperty<&TZNAO_Rtf::rightMargin_>(b, "RightMargin");
            AddTwipsProperty<&TZNAO_Rtf::leftMargin_>(b, "LeftMargin");
            AddTwipsProperty<&TZNAO_Rtf::topMargin_>(b, "TopMargin");
            AddTwipsProperty<&TZNAO_Rtf::bottomMargin_>(b, "BottomMargin");
            b.AddFunction("DefineTable", {ZNST_BOOL, ZNST_BOOL}, [](TZNAO_Rtf& r, CallContext& ctx) {
                ctx.ReturnObject(&r.RtfDocument().DefineTable(ctx.ArgAsBool(1), ctx.ArgAsBool(2)));
            });
            b.AddProcedure("DefineColumn", {ZNST_INT},
                           [](TZNAO_Rtf& r, CallContext& ctx) { r.CurrentTable().DefineColumn(ctx.ArgAsInt(1)); });
            // Each call looks the current table up again, so after another DefineTable the cells
            // go to the table the document then reports as current.
            b.AddProcedure("DefineCell", {ZNST_INT, ZNST_INT, ZNST_STRING}, [](TZNAO_Rtf& r, CallContext& ctx) {
                r.CurrentTable().DefineCell(ctx.ArgAsInt(1), ctx.ArgAsInt(2), ctx.ArgAsString(3));
            });
            b.AddProcedure("DrawTable", {}, [](TZNAO_Rtf& r, CallContext&) { r.CurrentTable().DrawTable(); });
            b.AddFunction("Escape", {ZNST_STRING},
                          [](TZNAO_Rtf&, CallContext& ctx) { ctx.ReturnString(RtfEscaped(ctx.ArgText(1))); });
            b.AddProcedure("SaveTo", {ZNST_DISP}, [](TZNAO_Rtf& r, CallContext& ctx) {
                // The cast yields null both for a missing object and for one of another class, so
                // the one check below covers both.
                auto* stream = dynamic_cast<TTextStream*>(ctx.ArgAsObject(1));
                if (stream == nullptr) {
                    throw ZNAO_Exception("SaveTo writes through the TextStream object.");
                }
                // Hands over the document's lines directly, without first building the whole text
                // as a script string.
                stream->SaveText(r.RtfDocument().Lines());
            });
            b.AddProperty(
                "CellKeepNext", ZNST_BOOL,
                [](TZNAO_Rtf& r, CallContext& ctx) { r.CurrentTable().SetCellKeepNext(ctx.ArgAsBool(1)); },
                [](TZNAO_Rtf& r, CallContext& ctx) { ctx.ReturnBool(r.CurrentTable().CellKeepNext()); });
        });
    return table;
}

// The base call must come first: it clears styles and documents and would remove what the next two
// steps add. The appended document gets index 0, where SingleDocument looks for it. \fs counts
// half points, so \fs24 is 12 pt, and the blank after it ends the control word so that following
// text is not read as part of it.
void TZNAO_Rtf::New(const std::string& caption) {
    TZNAO_SingleReport::New(caption);
    AppendDocument(CreateDocument());
    Styles().Define("Default", "\\pard\\fs24 ", "\\par");
}

std::unique_ptr<TDocument> TZNAO_Rtf::CreateDocument() {
    return std::make_unique<TRtfDocument>(*this);
}

TRtfDocument& TZNAO_Rtf::RtfDocument() const {
    // The unchecked cast relies on New appending only what CreateDocument makes. A class that
    // overrides CreateDocument must still return a TRtfDocument.
    return static_cast<TRtfDocument&>(SingleDocument());
}

TRtfTable& TZNAO_Rtf::CurrentTable() const {
    TRtfTable* table = RtfDocument().CurrentTable();
    if (table == nullptr) {
        throw ZNAO_Exception("No table defined.");
    }
    return *table;
}

// Opens the outer group with a brace that GetFooter closes; the groups within are balanced here.
// Fields are read at the time of the call, so settings changed after New still count. The text
// fields go in as they are: a code page of "1250" gives \ansicpg1250.
std::string TZNAO_Rtf::GetHeader() const {
    std::string header =
        "{\\rtf1\\ansi\\ansicpg" + codePage_ + "\\uc1\\deff0\\deflang" + languageId_ + "\\deflangfe1024";
    // \deff0 above makes font 0, Arial, the default. Styles that use \f1 or \f2 depend on this
    // order.
    header += "{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset" + characterSet_ + " Arial;}{\\f1\\froman\\fprq2\\fcharset" +
              characterSet_ + " Times New Roman;}{\\f2\\fmodern\\fprq2\\fcharset" + characterSet_ + " Courier New;}}";
    // The lone semicolon is entry 0, the automatic colour. It shifts the array by one: kColors[0],
    // black, is \cf1 and kColors[5], red, is \cf6.
    header += "{\\colortbl;";
    for (const char* color : kColors) {
        header += color;
    }
    header += "}";
    // With 1440 twips to the inch, the initial 12240 by 15840 is 8.5 by 11 inches, and a margin of
    // 1417 is about 2.5 cm.
    header += "\\paperw" + std::to_string(width_) + "\\paperh" + std::to_string(height_) + "\\margl" +
              std::to_string(leftMargin_) + "\\margr" + std::to_string(rightMargin_) + "\\margt" +
              std::to_string(topMargin_) + "\\margb" + std::to_string(bottomMargin_);
    header += kDocumentSettings;
    // Only adds the word; width and height have already been written as set and are not swapped.
    if (!portrait_) {
        header += "\\landscape";
    }
    return header;
}

}  // namespace zentaro
