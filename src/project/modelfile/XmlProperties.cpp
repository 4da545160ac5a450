/*
 * Maps the XML names of model properties to functions that write a model's value as lines of XML
 * and read it back from an element. Small helpers build the entries for the usual cases, and
 * BuildProperties lists them in the order in which they are written, with a few entries spelled
 * out by hand. The table is built once, on first use, and is then shared unchanged by both
 * lookups: a writer walks XmlProperties from front to back, while a reader can ask FindXmlProperty
 * for the entry of the element at hand. An entry without a write function takes part in reading
 * only.
 */
#include "project/modelfile/XmlProperties.h"

#include <vector>

#include "model/base/FieldIo.h"
#include "model/common/ConvertError.h"
#include "project/modelfile/ProjectTags.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// A property in the XML form of its member's type (FieldIo's rules). access gives the member of
// a model, const or not.
template <class Access>
XmlProperty Field(const std::string& name, XmlForm form, Access access) {
    // One accessor serves both directions. The generic lambdas passed in return auto&, so a const
    // model yields a const reference for writing and a mutable model yields the member itself for
    // reading. An accessor that returned by value would leave the reader with a temporary instead
    // of the member. Name, form and accessor are captured by copy because the entry lives on in
    // the static table long after this call.
    return {name,
            [name, form, access](const TProjekt& p, StringList& lines) {
                // The form matters only here: the reader is given the element and the member, not
                // the form. It has to be named for each entry because the member's type alone does
                // not settle it; AUTHOR goes out as Text, for example, and DESCRIPTION as CData.
                fieldio::WriteXmlValue(lines, name, form, access(p));
            },
            [access](TProjekt& p, const TXmlElement& e) { fieldio::ReadXmlValue(p.TitleBlock, e, access(p)); }};
}

// Takes a complete property, keeps its reader under another element name and leaves write empty.
// DEFAUTPHRELNAME, for instance, fills DEFAULTPHRELNAME on reading, while a save produces only the
// element DEFAULTPHRELNAME. Code that writes the table must test write first, since calling an
// empty std::function throws std::bad_function_call.
XmlProperty ReadOnly(const std::string& name, XmlProperty property) {
    return {name, {}, std::move(property.read)};
}

// A GUID goes through its text form in both directions. Unlike Field, the reader captures the name
// too, so that its error message can tell which element held the bad text.
template <class Access>
XmlProperty GuidField(const std::string& name, Access access) {
    return {name,
            [name, access](const TProjekt& p, StringList& lines) {
                lines.push_back(XmlText(name, GuidToString(access(p))));
            },
            [name, access](TProjekt& p, const TXmlElement& e) {
                const std::string text = e.AsText();
                // The text is parsed into a separate value first. If it is not a GUID, the
                // exception leaves before the assignment below, and the model's member keeps what
                // it had.
                const std::optional<Guid> guid = GuidFromString(text);
                if (!guid) {
                    throw EConvertError(
                        Format("'%s' is not a valid GUID in element %s of the model", text.c_str(), name.c_str()));
                }
                access(p) = *guid;
            }};
}

// Written only when the model's value differs from the global default, as the binary file does.
template <class Access, class Default>
XmlProperty ReportFile(const std::string& name, Access access, Default globalDefault) {
    // Starts from an ordinary text property for the sake of its reader, then replaces only the
    // writer. A value that is present in the file is therefore read like that of any other text
    // field.
    XmlProperty property = Field(name, XmlForm::Text, access);
    property.write = [name, access, globalDefault](const TProjekt& p, StringList& lines) {
        // globalDefault is a function, not a stored value, so the comparison uses the default in
        // force at the moment of saving. With a default of a.rtf, a model that also holds a.rtf
        // gets no element, while one that holds b.rtf gets an element with b.rtf.
        if (!SameTextTrim(access(p), globalDefault(p))) {
            lines.push_back(XmlText(name, access(p)));
        }
    };
    return property;
}

// The DFD font: the FONT element's children under another name.
XmlProperty DfdFont() {
    // Only the writer has to deal with the different element name; the reader hands the DFDFONT
    // element as it is to ReadXmlFont.
    return {"DFDFONT",
            [](const TProjekt& p, StringList& lines) {
                const std::string font = XmlFont(p.DfdFont);
                // The opening tag has 6 characters and the closing tag 7, so
                // "<FONT><A>1</A></FONT>", 21 characters long, gives substr(6, 8), which is
                // "<A>1</A>". This relies on XmlFont returning exactly these tags, with no
                // attributes and nothing before or after them. If that wrapper changes, both
                // numbers must change with it.
                const std::string children = font.substr(6, font.size() - 6 - 7);  // "<FONT>" ... "</FONT>"
                // The children are finished markup by now, so they are wrapped with XmlTag, as
                // VARIABLES does with its CDATA section, and not passed as a plain value to
                // XmlText.
                lines.push_back(XmlTag("DFDFONT", children));
            },
            [](TProjekt& p, const TXmlElement& e) { ReadXmlFont(e, p.DfdFont); }};
}

// The position of an entry is its position in the written file, and its name must be unique,
// because the lookup stops at the first match. FILEVERSION and FORMATVERSION are not symmetric:
// reading stores the file's text in the model, but writing ignores that member and puts out the
// running program's version or kBinaryFormatVersion. Loading and saving a model can therefore
// change both elements. Entries made with ReadOnly belong at the end.
std::vector<XmlProperty> BuildProperties() {
    using F = XmlForm;
    // clang-format off
    return {
        Field("PROJECTNAME", F::Text, [](auto& p) -> auto& { return p.TitleBlock.PROJECTNAME; }),
        Field("MODELNAME", F::Text, [](auto& p) -> auto& { return p.TitleBlock.MODELNAME; }),
        Field("AUTHOR", F::Text, [](auto& p) -> auto& { return p.TitleBlock.AUTHOR; }),
        Field("COMPANY", F::Text, [](auto& p) -> auto& { return p.TitleBlock.COMPANY; }),
        Field("VERSION", F::Text, [](auto& p) -> auto& { return p.TitleBlock.VERSION; }),
        // The running program's version: the file is now this program's.
        {"FILEVERSION",
         [](const TProjekt& p, StringList& lines) { lines.push_back(XmlText("FILEVERSION", p.Global().GetProgramVersion())); },
         [](TProjekt& p, const TXmlElement& e) { p.FILEVERSION = e.AsText(); }},
        Field("CREATED", F::DateTime, [](auto& p) -> auto& { return p.TitleBlock.CREATED; }),
        Field("MODIFIED", F::DateTime, [](auto& p) -> auto& { return p.TitleBlock.MODIFIED; }),
        Field("DESCRIPTION", F::CData, [](auto& p) -> auto& { return p.TitleBlock.DESCRIPTION; }),
        Field("STORAGE", F::CData, [](auto& p) -> auto& { return p.TitleBlock.STORAGE; }),
        Field("DATABASEID", F::Int, [](auto& p) -> auto& { return p.DATABASEID; }),
        Field("SCRIPTBEFORE", F::CData, [](auto& p) -> auto& { return p.SCRIPTBEFORE; }),
        Field("SCRIPTAFTER", F::CData, [](auto& p) -> auto& { return p.SCRIPTAFTER; }),
        Field("FONT", F::Font, [](auto& p) -> auto& { return p.FONT; }),
        Field("ZOOM", F::Int, [](auto& p) -> auto& { return p.ZOOM; }),
        Field("COLOR", F::Int, [](auto& p) -> auto& { return p.COLOR; }),
        Field("LSHADOW", F::Bool, [](auto& p) -> auto& { return p.LSHADOW; }),
        Field("LFULLROLENAME", F::Bool, [](auto& p) -> auto& { return p.LFULLROLENAME; }),
        Field("RULETABLENAME", F::Text, [](auto& p) -> auto& { return p.RULETABLENAME; }),
        Field("RULECOLNAME", F::Text, [](auto& p) -> auto& { return p.RULECOLNAME; }),
        Field("RULEDICTNAME", F::Text, [](auto& p) -> auto& { return p.RULEDICTNAME; }),
        Field("RULEPKCONSTRAINTNAME", F::Text, [](auto& p) -> auto& { return p.RULEPKCONSTRAINTNAME; }),
        Field("RULERELNAME", F::Text, [](auto& p) -> auto& { return p.RULERELNAME; }),
        Field("IDSUBMOD", F::Int, [](auto& p) -> auto& { return p.IDSUBMOD; }),
        Field("LDRIPARUPDRESTRICT", F::Bool, [](auto& p) -> auto& { return p.Integrity.LDRIPARUPDRESTRICT; }),
        Field("LDRIPARUPDCASCADE", F::Bool, [](auto& p) -> auto& { return p.Integrity.LDRIPARUPDCASCADE; }),
        Field("LDRIPARUPDSETNULL", F::Bool, [](auto& p) -> auto& { return p.Integrity.LDRIPARUPDSETNULL; }),
        Field("LDRIPARUPDSETDEFAULT", F::Bool, [](auto& p) -> auto& { return p.Integrity.LDRIPARUPDSETDEFAULT; }),
        Field("LDRIPARDELRESTRICT", F::Bool, [](auto& p) -> auto& { return p.Integrity.LDRIPARDELRESTRICT; }),
        Field("LDRIPARDELCASCADE", F::Bool, [](auto& p) -> auto& { return p.Integrity.LDRIPARDELCASCADE; }),
        Field("LDRIPARDELSETNULL", F::Bool, [](auto& p) -> auto& { return p.Integrity.LDRIPARDELSETNULL; }),
        Field("LDRIPARDELSETDEFAULT", F::Bool, [](auto& p) -> auto& { return p.Integrity.LDRIPARDELSETDEFAULT; }),
        Field("LDRICHILDINSRESTRICT", F::Bool, [](auto& p) -> auto& { return p.Integrity.LDRICHILDINSRESTRICT; }),
        Field("LDRICHILDUPDRESTRICT", F::Bool, [](auto& p) -> auto& { return p.Integrity.LDRICHILDUPDRESTRICT; }),
        Field("LDROPTABLESGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LDROPTABLESGENER; }),
        Field("LTRIGGERSGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LTRIGGERSGENER; }),
        Field("LINDEXESGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LINDEXESGENER; }),
        Field("LTABLESGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LTABLESGENER; }),
        Field("LDROPDOMAINSGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LDROPDOMAINSGENER; }),
        Field("LDOMAINSGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LDOMAINSGENER; }),
        Field("LDICTASDOMAINSGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LDICTASDOMAINSGENER; }),
        Field("LDRIGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LDRIGENER; }),
        Field("LDROPINDEXESGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LDROPINDEXESGENER; }),
        Field("LDROPTRIGGERSGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LDROPTRIGGERSGENER; }),
        Field("LTRIGGERSUSERGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LTRIGGERSUSERGENER; }),
        Field("LPKGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LPKGENER; }),
        Field("LSCRIPTBEFOREGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LSCRIPTBEFOREGENER; }),
        Field("LSCRIPTAFTERGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LSCRIPTAFTERGENER; }),
        Field("LPKASCONSTRAINTGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LPKASCONSTRAINTGENER; }),
        Field("LFKASCONSTRAINTGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LFKASCONSTRAINTGENER; }),
        Field("LALTERKEYGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LALTERKEYGENER; }),
        Field("LPROCEDURESGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LPROCEDURESGENER; }),
        Field("LVIEWSGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LVIEWSGENER; }),
        Field("LENTITYOTHERSGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.LENTITYOTHERSGENER; }),
        Field("SCRIPTFILENAME", F::Text, [](auto& p) -> auto& { return p.SCRIPTFILENAME; }),
        Field("DISPLAYLEVEL", F::Int, [](auto& p) -> auto& { return p.DISPLAYLEVEL; }),
        Field("DATATYPE", F::Bool, [](auto& p) -> auto& { return p.DATATYPE; }),
        Field("SYNCHRONIZATION", F::Int, [](auto& p) -> auto& { return p.SYNCHRONIZATION; }),
        Field("DEFAULTPHRELNAME", F::Text, [](auto& p) -> auto& { return p.DEFAULTPHRELNAME; }),
        Field("SYNCHPARCIALITY", F::Bool, [](auto& p) -> auto& { return p.SYNCHPARCIALITY; }),
        {"VARIABLES",
         [](const TProjekt& p, StringList& lines) {
             // This call has to come first, because the element's text is taken from Lines()
             // straight afterwards.
             p.VARIABLES.StoreToLines();
             // All the lines travel as one joined text in a single CDATA section; the reader
             // undoes this with SplitLines before handing them to SetLines.
             lines.push_back(XmlTag("VARIABLES", XmlCData(JoinLines(p.VARIABLES.Lines()))));
         },
         [](TProjekt& p, const TXmlElement& e) { p.VARIABLES.SetLines(SplitLines(e.AsText())); }},

        // Kept by the binary file, so kept here too: a save as XML must lose nothing.
        GuidField("MODELGUID", [](auto& p) -> auto& { return p.ModelGuid; }),
        Field("DFDCOLOR", F::Int, [](auto& p) -> auto& { return p.DfdColor; }),
        DfdFont(),
        Field("DFDZOOM", F::Int, [](auto& p) -> auto& { return p.DfdZoom; }),
        Field("TREEVISIBLE", F::Bool, [](auto& p) -> auto& { return p.TreeVisible; }),
        Field("TREEWIDTH", F::Int, [](auto& p) -> auto& { return p.TreeWidth; }),
        ReportFile("RTFFILENAME", [](auto& p) -> auto& { return p.RtfFileName; },
                   [](const TProjekt& p) { return p.Global().Rtf(); }),
        ReportFile("HTMLFILENAME", [](auto& p) -> auto& { return p.HtmlFileName; },
                   [](const TProjekt& p) { return p.Global().FileHtml(); }),
        Field("LVALIDBASIC", F::Bool, [](auto& p) -> auto& { return p.Checks.lValidBasic; }),
        Field("LVALIDDFD", F::Bool, [](auto& p) -> auto& { return p.Checks.lValidDFD; }),
        Field("LVALIDERD", F::Bool, [](auto& p) -> auto& { return p.Checks.lValidERD; }),
        Field("LVALIDERDDFD", F::Bool, [](auto& p) -> auto& { return p.Checks.lValidErdDfd; }),
        Field("VALIDWARNING", F::Bool, [](auto& p) -> auto& { return p.Checks.ValidWarning; }),
        Field("VALIDHINT", F::Bool, [](auto& p) -> auto& { return p.Checks.ValidHint; }),
        Field("VALIDDUPLREL", F::Bool, [](auto& p) -> auto& { return p.Checks.ValidDuplRel; }),
        Field("VALIDDUPLENT", F::Bool, [](auto& p) -> auto& { return p.Checks.ValidDuplEnt; }),
        Field("NAMECASE", F::Int, [](auto& p) -> auto& { return p.NameCase; }),
        Field("DROPPROCEDURESGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.DropProceduresGener; }),
        Field("DROPUSERTRIGGERSGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.DropUserTriggersGener; }),
        Field("DROPVIEWSGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.DropViewsGener; }),
        Field("ROLESGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.RolesGener; }),
        Field("ROLEPERMISSGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.RolePermissGener; }),
        Field("USERPERMISSGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.UserPermissGener; }),
        Field("USERSINROLESGENER", F::Bool, [](auto& p) -> auto& { return p.Generation.UsersInRolesGener; }),
        Field("SELECTEDONLY", F::Bool, [](auto& p) -> auto& { return p.SelectedOnly; }),
        Field("GENERSUBMODELID", F::Int, [](auto& p) -> auto& { return p.GenerSubmodelId; }),
        {"FORMATVERSION",
         [](const TProjekt&, StringList& lines) { lines.push_back(XmlText("FORMATVERSION", kBinaryFormatVersion)); },
         [](TProjekt& p, const TXmlElement& e) { p.FormatVersion = e.AsText(); }},
        Field("TITLEBLOCKID", F::Int, [](auto& p) -> auto& { return p.TitleBlock.ID; }),
        Field("TITLEBLOCKNAME", F::Text, [](auto& p) -> auto& { return p.TitleBlock.NAME; }),
        GuidField("TITLEBLOCKGUID", [](auto& p) -> auto& { return p.TitleBlock.GUID; }),

        ReadOnly("DEFAUTPHRELNAME", Field("DEFAULTPHRELNAME", F::Text, [](auto& p) -> auto& { return p.DEFAULTPHRELNAME; })),
    };
    // clang-format on
}

}  // namespace

// The span points into a static vector, so callers may keep it, as well as pointers to its
// entries, until the program's statics are destroyed.
std::span<const XmlProperty> XmlProperties() {
    // Initialised on the first call, which the language guarantees to happen once even when
    // several threads arrive together. Being const, the vector never reallocates afterwards.
    static const std::vector<XmlProperty> properties = BuildProperties();
    return properties;
}

// A linear search with an exact, case-sensitive comparison: DEFAUTPHRELNAME finds the read-only
// entry, whereas projectname finds nothing.
const XmlProperty* FindXmlProperty(const std::string& name) {
    // The loop variable must stay a reference, since its address is returned; the address of a
    // copy would dangle.
    for (const XmlProperty& property : XmlProperties()) {
        if (property.name == name) {
            return &property;
        }
    }
    // An unknown name is no error at this level. The caller has to check for nullptr before using
    // read or write.
    return nullptr;
}

}  // namespace zentaro
