/*
 * Describes how a model's properties are stored in the project section of the binary file, with
 * one entry serving both writing and reading. Most entries come from Field, where the member's
 * type decides the encoding; the others spell out both directions because their value needs a step
 * of its own. ProjectTags hands out the list a writer walks, and FindProjectTag resolves a tag
 * number for a reader, older tags included. An entry's functions handle only the value belonging
 * to the tag; the tag number itself is left to the caller.
 */
#include "project/modelfile/ProjectTags.h"

#include <vector>

#include "model/base/FieldIo.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// A property stored in the encoding of its member's type (FieldIo's rules: bool, byte, int32,
// colour, text, text list, font, GUID). access is a generic lambda giving the member of a model,
// const or not; captureless, so it can be made again inside the function pointers.
template <class Access>
ProjectTag Field(uint16_t tag, const char* name, Access) {
    // The lambdas use only the type Access and make a fresh object of it with Access{}, so they
    // capture nothing and convert to the plain function pointers ProjectTag holds. One accessor
    // serves both directions: the const model yields a const reference to write from, the mutable
    // one a reference that ReadValue fills in place. Changing a member's type can therefore change
    // the stored bytes of its tag.
    return {tag, name, [](const TProjekt& p, ByteWriter& w) { fieldio::WriteValue(w, Access{}(p)); },
            [](TProjekt& p, ByteReader& r) { fieldio::ReadValue(r, Access{}(p)); }};
}

// True when the model's RTF file name matches the global option under SameTextTrim, which leaves
// tag 1076 out of the file. When such a file is read, the entry's read does not run and
// RtfFileName keeps what the model had before.
bool SameAsGlobalRtf(const TProjekt& p) {
    return SameTextTrim(p.RtfFileName, p.Global().Rtf());
}

// The same rule for tag 1077 and the HTML file name.
bool SameAsGlobalHtml(const TProjekt& p) {
    return SameTextTrim(p.HtmlFileName, p.Global().FileHtml());
}

// The order here is the order in the file; a lookup goes by number and does not depend on it. A
// new entry needs a number that neither this list nor kOlderTags uses, since a lookup stops at the
// first match. Entries 1081 and 1089 are not symmetrical: they write the running program's version
// and kBinaryFormatVersion whatever the model holds, but read the file's own values into
// FILEVERSION and FormatVersion.
std::vector<ProjectTag> BuildTags() {
    // clang-format off
    return {
        // The definition ID in its low 16 bits; the writer refuses an ID that does not fit.
        {1001, "DATABASEID",
         [](const TProjekt& p, ByteWriter& w) { w.WriteInt16(static_cast<uint16_t>(p.DATABASEID)); },
         [](TProjekt& p, ByteReader& r) { p.DATABASEID = r.ReadInt16(); }},
        Field(1065, "ModelGuid", [](auto& p) -> auto& { return p.ModelGuid; }),
        Field(1053, "FONT", [](auto& p) -> auto& { return p.FONT; }),
        Field(1003, "COLOR", [](auto& p) -> auto& { return p.COLOR; }),
        // A stored 0 is the default zoom.
        {1004, "ZOOM", [](const TProjekt& p, ByteWriter& w) { w.WriteByte(p.ZOOM); },
         [](TProjekt& p, ByteReader& r) {
             // The byte is consumed whatever its value, so the next tag is found in its place. A
             // stored 75 gives ZOOM 75, a stored 0 gives 100; a model written with ZOOM 0 thus
             // comes back with 100.
             const uint8_t zoom = r.ReadByte();
             p.ZOOM = zoom != 0 ? zoom : 100;
         }},
        Field(1005, "LSHADOW", [](auto& p) -> auto& { return p.LSHADOW; }),
        Field(1006, "SCRIPTBEFORE", [](auto& p) -> auto& { return p.SCRIPTBEFORE; }),
        Field(1007, "SCRIPTAFTER", [](auto& p) -> auto& { return p.SCRIPTAFTER; }),
        Field(1008, "DISPLAYLEVEL", [](auto& p) -> auto& { return p.DISPLAYLEVEL; }),
        Field(1009, "DATATYPE", [](auto& p) -> auto& { return p.DATATYPE; }),
        Field(1010, "LFULLROLENAME", [](auto& p) -> auto& { return p.LFULLROLENAME; }),
        Field(1039, "SYNCHRONIZATION", [](auto& p) -> auto& { return p.SYNCHRONIZATION; }),
        Field(1040, "RULETABLENAME", [](auto& p) -> auto& { return p.RULETABLENAME; }),
        Field(1050, "RULECOLNAME", [](auto& p) -> auto& { return p.RULECOLNAME; }),
        Field(1051, "RULEDICTNAME", [](auto& p) -> auto& { return p.RULEDICTNAME; }),
        Field(1058, "RULEPKCONSTRAINTNAME", [](auto& p) -> auto& { return p.RULEPKCONSTRAINTNAME; }),
        Field(1012, "DEFAULTPHRELNAME", [](auto& p) -> auto& { return p.DEFAULTPHRELNAME; }),
        Field(1011, "IDSUBMOD", [](auto& p) -> auto& { return p.IDSUBMOD; }),
        Field(1013, "LDRIPARUPDRESTRICT", [](auto& p) -> auto& { return p.Integrity.LDRIPARUPDRESTRICT; }),
        Field(1014, "LDRIPARUPDCASCADE", [](auto& p) -> auto& { return p.Integrity.LDRIPARUPDCASCADE; }),
        Field(1015, "LDRIPARUPDSETNULL", [](auto& p) -> auto& { return p.Integrity.LDRIPARUPDSETNULL; }),
        Field(1016, "LDRIPARUPDSETDEFAULT", [](auto& p) -> auto& { return p.Integrity.LDRIPARUPDSETDEFAULT; }),
        Field(1017, "LDRIPARDELRESTRICT", [](auto& p) -> auto& { return p.Integrity.LDRIPARDELRESTRICT; }),
        Field(1018, "LDRIPARDELCASCADE", [](auto& p) -> auto& { return p.Integrity.LDRIPARDELCASCADE; }),
        Field(1019, "LDRIPARDELSETNULL", [](auto& p) -> auto& { return p.Integrity.LDRIPARDELSETNULL; }),
        Field(1020, "LDRIPARDELSETDEFAULT", [](auto& p) -> auto& { return p.Integrity.LDRIPARDELSETDEFAULT; }),
        Field(1021, "LDRICHILDINSRESTRICT", [](auto& p) -> auto& { return p.Integrity.LDRICHILDINSRESTRICT; }),
        Field(1022, "LDRICHILDUPDRESTRICT", [](auto& p) -> auto& { return p.Integrity.LDRICHILDUPDRESTRICT; }),
        Field(1023, "LDROPTABLESGENER", [](auto& p) -> auto& { return p.Generation.LDROPTABLESGENER; }),
        Field(1024, "LTRIGGERSGENER", [](auto& p) -> auto& { return p.Generation.LTRIGGERSGENER; }),
        Field(1025, "LINDEXESGENER", [](auto& p) -> auto& { return p.Generation.LINDEXESGENER; }),
        Field(1026, "LTABLESGENER", [](auto& p) -> auto& { return p.Generation.LTABLESGENER; }),
        Field(1027, "LDRIGENER", [](auto& p) -> auto& { return p.Generation.LDRIGENER; }),
        Field(1028, "LDROPINDEXESGENER", [](auto& p) -> auto& { return p.Generation.LDROPINDEXESGENER; }),
        Field(1029, "LDROPTRIGGERSGENER", [](auto& p) -> auto& { return p.Generation.LDROPTRIGGERSGENER; }),
        Field(1030, "LTRIGGERSUSERGENER", [](auto& p) -> auto& { return p.Generation.LTRIGGERSUSERGENER; }),
        Field(1031, "LSCRIPTBEFOREGENER", [](auto& p) -> auto& { return p.Generation.LSCRIPTBEFOREGENER; }),
        Field(1032, "LSCRIPTAFTERGENER", [](auto& p) -> auto& { return p.Generation.LSCRIPTAFTERGENER; }),
        Field(1033, "LPKASCONSTRAINTGENER", [](auto& p) -> auto& { return p.Generation.LPKASCONSTRAINTGENER; }),
        Field(1034, "LFKASCONSTRAINTGENER", [](auto& p) -> auto& { return p.Generation.LFKASCONSTRAINTGENER; }),
        Field(1036, "LDROPDOMAINSGENER", [](auto& p) -> auto& { return p.Generation.LDROPDOMAINSGENER; }),
        Field(1037, "LDOMAINSGENER", [](auto& p) -> auto& { return p.Generation.LDOMAINSGENER; }),
        Field(1038, "LDICTASDOMAINSGENER", [](auto& p) -> auto& { return p.Generation.LDICTASDOMAINSGENER; }),
        Field(1052, "LPKGENER", [](auto& p) -> auto& { return p.Generation.LPKGENER; }),
        Field(1055, "LALTERKEYGENER", [](auto& p) -> auto& { return p.Generation.LALTERKEYGENER; }),
        Field(1056, "LPROCEDURESGENER", [](auto& p) -> auto& { return p.Generation.LPROCEDURESGENER; }),
        Field(1057, "LVIEWSGENER", [](auto& p) -> auto& { return p.Generation.LVIEWSGENER; }),
        Field(1035, "SCRIPTFILENAME", [](auto& p) -> auto& { return p.SCRIPTFILENAME; }),
        Field(1066, "NameCase", [](auto& p) -> auto& { return p.NameCase; }),
        Field(1059, "DfdColor", [](auto& p) -> auto& { return p.DfdColor; }),
        Field(1060, "DfdFont", [](auto& p) -> auto& { return p.DfdFont; }),
        Field(1061, "DfdZoom", [](auto& p) -> auto& { return p.DfdZoom; }),
        Field(1062, "lValidDFD", [](auto& p) -> auto& { return p.Checks.lValidDFD; }),
        Field(1063, "lValidERD", [](auto& p) -> auto& { return p.Checks.lValidERD; }),
        Field(1064, "lValidErdDfd", [](auto& p) -> auto& { return p.Checks.lValidErdDfd; }),
        Field(1082, "lValidBasic", [](auto& p) -> auto& { return p.Checks.lValidBasic; }),
        Field(1067, "TreeVisible", [](auto& p) -> auto& { return p.TreeVisible; }),
        Field(1068, "TreeWidth", [](auto& p) -> auto& { return p.TreeWidth; }),
        Field(1069, "DropProceduresGener", [](auto& p) -> auto& { return p.Generation.DropProceduresGener; }),
        Field(1070, "DropUserTriggersGener", [](auto& p) -> auto& { return p.Generation.DropUserTriggersGener; }),
        Field(1071, "DropViewsGener", [](auto& p) -> auto& { return p.Generation.DropViewsGener; }),
        Field(1072, "RolesGener", [](auto& p) -> auto& { return p.Generation.RolesGener; }),
        Field(1073, "RolePermissGener", [](auto& p) -> auto& { return p.Generation.RolePermissGener; }),
        Field(1074, "UserPermissGener", [](auto& p) -> auto& { return p.Generation.UserPermissGener; }),
        Field(1075, "UsersInRolesGener", [](auto& p) -> auto& { return p.Generation.UsersInRolesGener; }),
        Field(1084, "LENTITYOTHERSGENER", [](auto& p) -> auto& { return p.Generation.LENTITYOTHERSGENER; }),
        Field(1086, "RULERELNAME", [](auto& p) -> auto& { return p.RULERELNAME; }),
        [] {
            // Field leaves skip null, so the condition is added to the finished entry. The
            // surrounding lambda is called on the spot, which puts a ProjectTag into the list, not
            // a function.
            ProjectTag t = Field(1076, "RtfFileName", [](auto& p) -> auto& { return p.RtfFileName; });
            t.skip = SameAsGlobalRtf;
            return t;
        }(),
        [] {
            ProjectTag t = Field(1077, "HtmlFileName", [](auto& p) -> auto& { return p.HtmlFileName; });
            t.skip = SameAsGlobalHtml;
            return t;
        }(),
        Field(1078, "ValidWarning", [](auto& p) -> auto& { return p.Checks.ValidWarning; }),
        Field(1083, "ValidHint", [](auto& p) -> auto& { return p.Checks.ValidHint; }),
        Field(1079, "ValidDuplRel", [](auto& p) -> auto& { return p.Checks.ValidDuplRel; }),
        Field(1080, "ValidDuplEnt", [](auto& p) -> auto& { return p.Checks.ValidDuplEnt; }),
        // The running program's version, not the one read: the file is now this program's.
        {1081, "FILEVERSION", [](const TProjekt& p, ByteWriter& w) { w.WriteStr(p.Global().GetProgramVersion()); },
         [](TProjekt& p, ByteReader& r) { p.FILEVERSION = r.ReadStr(); }},
        Field(1085, "SYNCHPARCIALITY", [](auto& p) -> auto& { return p.SYNCHPARCIALITY; }),
        Field(1087, "SelectedOnly", [](auto& p) -> auto& { return p.SelectedOnly; }),
        Field(1088, "GenerSubmodelId", [](auto& p) -> auto& { return p.GenerSubmodelId; }),
        {1089, "FormatVersion", [](const TProjekt&, ByteWriter& w) { w.WriteStr(kBinaryFormatVersion); },
         [](TProjekt& p, ByteReader& r) { p.FormatVersion = r.ReadStr(); }},
        {1054, "VARIABLES",
         [](const TProjekt& p, ByteWriter& w) {
             // StoreToLines has to run before Lines() is read, because the file receives the lines
             // and not the variables themselves.
             p.VARIABLES.StoreToLines();
             w.WriteStrings(p.VARIABLES.Lines());
         },
         [](TProjekt& p, ByteReader& r) {
             // The lines are read into a local list and handed over in one call, so a read that
             // throws leaves VARIABLES as it was.
             StringList lines;
             r.ReadStrings(lines);
             p.VARIABLES.SetLines(std::move(lines));
         }},
    };
    // clang-format on
}

// Tags older files hold that the writer no longer writes.
const ProjectTag kOlderTags[] = {
    {1000, "", nullptr,
     [](TProjekt&, ByteReader& r) {
         // The value of tag 1000 is six bytes that no member receives. They must still be read, or
         // the reader would take the first of them for the next tag.
         for (int i = 0; i < 6; ++i) {
             r.ReadByte();
         }
     }},
    {1002, "FONT", nullptr, [](TProjekt& p, ByteReader& r) { r.ReadFontNoCharset(p.FONT); }},
};

}  // namespace

// The list is built on the first call and never changed afterwards, so the span, and the entry
// pointers FindProjectTag returns, stay valid until the program ends.
std::span<const ProjectTag> ProjectTags() {
    static const std::vector<ProjectTag> tags = BuildTags();
    return tags;
}

// Searches the written tags first, then the older ones. Tag 1002, for example, is missing from the
// first list and found in the second, where its read fills the same FONT member as tag 1053.
const ProjectTag* FindProjectTag(uint16_t tag) {
    for (const ProjectTag& entry : ProjectTags()) {
        if (entry.tag == tag) {
            return &entry;
        }
    }
    // Entries found here have a null write pointer; only their read may be called.
    for (const ProjectTag& entry : kOlderTags) {
        if (entry.tag == tag) {
            return &entry;
        }
    }
    // A null result is how the caller learns of an unknown tag, whose length cannot be told from
    // here.
    return nullptr;
}

}  // namespace zentaro
