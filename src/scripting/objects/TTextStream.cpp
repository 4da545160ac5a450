/*
 * Implements a script's text stream: Write and Writeln change Lines, and the load and save members
 * move them from and to files. Names given by a script are resolved through PathOf. Load and Save
 * take the file from FileOrChosen, which uses FileName or asks the user, while LoadFromFile and
 * SaveToFile take an explicit path and leave FileName alone. Save and SaveText share SaveLines,
 * which also remembers a chosen file.
 */
#include "scripting/objects/TTextStream.h"

#include <algorithm>

#include "model/automation/CallContext.h"
#include "model/common/Cp1250.h"
#include "scripting/host/FileChooserFilter.h"
#include "scripting/host/ScriptPaths.h"
#include "scripting/host/ScriptUi.h"
#include "scripting/objects/ScriptTextFile.h"

namespace zentaro {

namespace fs = std::filesystem;

namespace {

// A text property of the stream: the member reads and writes the field.
template <std::string TTextStream::*Field>
void AddTextProperty(MemberTableBuilder<TTextStream>& b, std::string_view name) {
    // The setter comes first, then the getter. The field is a template argument, so neither lambda
    // needs a capture and a property is added with one line in the table.
    b.AddProperty(
        name, ZNST_STRING, [](TTextStream& s, CallContext& ctx) { s.*Field = ctx.ArgAsString(1); },
        [](TTextStream& s, CallContext& ctx) { ctx.ReturnString(s.*Field); });
}

}  // namespace

const MemberTable& TTextStream::ClassMembers() {
    static const MemberTable table =
        MemberTable::Build<TTextStream>(&TZNAO::ClassMembers(), [](MemberTableBuilder<TTextStream>& b) {
            b.AddProcedure("Write", {ZNST_STRING},
                           [](TTextStream& s, CallContext& ctx) { s.Write(ctx.ArgAsString(1)); });
            // The number form turns the value into decimal text and then follows the same path as
            // the string form, so Write(5) and Write("5") have the same effect.
            b.AddProcedure("Write", {ZNST_INT},
                           [](TTextStream& s, CallContext& ctx) { s.Write(std::to_string(ctx.ArgAsInt(1))); });
            b.AddProcedure("Writeln", {ZNST_STRING},
                           [](TTextStream& s, CallContext& ctx) { s.Writeln(ctx.ArgAsString(1)); });
            b.AddProcedure("Writeln", {ZNST_INT},
                           [](TTextStream& s, CallContext& ctx) { s.Writeln(std::to_string(ctx.ArgAsInt(1))); });
            b.AddProcedure("LoadFromFile", {ZNST_STRING}, [](TTextStream& s, CallContext& ctx) {
                // The flag for lost characters is known only for a call's argument. The name held
                // in FileName is resolved later with the default, false.
                s.LoadFromFile(s.PathOf(ctx.ArgAsString(1), ctx.ArgLostCharacters(1)));
            });
            b.AddProcedure("SaveToFile", {ZNST_STRING}, [](TTextStream& s, CallContext& ctx) {
                s.SaveToFile(s.PathOf(ctx.ArgAsString(1), ctx.ArgLostCharacters(1)));
            });
            b.AddProcedureAnyArgs("Load", [](TTextStream& s, CallContext&) { s.Load(); });
            b.AddProcedureAnyArgs("Save", [](TTextStream& s, CallContext&) { s.Save(); });
            // Drops only the lines; FileName and the dialog settings stay, so a later Save still
            // goes to the same file.
            b.AddProcedureAnyArgs("Clear", [](TTextStream& s, CallContext&) { s.Lines.clear(); });
            b.AddProperty(
                "Text", ZNST_STRING, [](TTextStream& s, CallContext& ctx) { s.SetText(ctx.ArgText(1)); },
                [](TTextStream& s, CallContext& ctx) { ctx.ReturnString(s.GetText()); });
            AddTextProperty<&TTextStream::FileName>(b, "FileName");
            AddTextProperty<&TTextStream::OpenDialogFilter>(b, "OpenDialogFilter");
            AddTextProperty<&TTextStream::SaveDialogFilter>(b, "SaveDialogFilter");
            AddTextProperty<&TTextStream::OpenDialogDefaultExt>(b, "OpenDialogDefaultExt");
            AddTextProperty<&TTextStream::SaveDialogDefaultExt>(b, "SaveDialogDefaultExt");
            AddTextProperty<&TTextStream::OpenDialogInitialDir>(b, "OpenDialogInitialDir");
            AddTextProperty<&TTextStream::SaveDialogInitialDir>(b, "SaveDialogInitialDir");
            b.AddReadOnlyProperty("Directory", ZNST_STRING,
                                  [](TTextStream& s, CallContext& ctx) { ctx.ReturnString(s.Directory()); });
            b.AddProperty(
                "ForceDirectories", ZNST_BOOL,
                [](TTextStream& s, CallContext& ctx) { s.ForceDirectories = ctx.ArgAsBool(1); },
                [](TTextStream& s, CallContext& ctx) { ctx.ReturnBool(s.ForceDirectories); });
        });
    return table;
}

void TTextStream::Write(const std::string& text) {
    AppendToLastLine(Lines, text);
}

void TTextStream::Writeln(const std::string& text) {
    AppendAsLines(Lines, text);
}

fs::path TTextStream::PathOf(const std::string& name, bool lostCharacters) const {
    return ScriptFilePath(name, lostCharacters, settings_);
}

void TTextStream::LoadFromFile(const fs::path& file) {
    // The assignment happens only after loading has succeeded, so an exception leaves the old
    // lines in place.
    Lines = LoadScriptTextFile(file);
}

void TTextStream::SaveToFile(const fs::path& file) const {
    SaveScriptTextFile(file, Lines, ForceDirectories);
}

fs::path TTextStream::FileOrChosen(bool save) const {
    // Trimming serves only as the test for blank: a name made of spaces leads to the chooser, and
    // any other name is resolved exactly as it stands.
    if (!TrimBlanks(FileName).empty()) {
        return PathOf(FileName);
    }
    FileChooserRequest request;
    // The save flag picks one of two separate sets of dialog settings, so open and save dialogs
    // can differ in filter, extension and folder. Texts for the chooser are converted to UTF-8.
    request.filter = ToQtFileFilter(cp1250::ToUtf8(save ? SaveDialogFilter : OpenDialogFilter));
    request.defaultExt = cp1250::ToUtf8(save ? SaveDialogDefaultExt : OpenDialogDefaultExt);
    const std::string& initialDir = save ? SaveDialogInitialDir : OpenDialogInitialDir;
    // An empty setting leaves the request's folder at its default and is not resolved as a path.
    if (!initialDir.empty()) {
        request.initialDir = PathOf(initialDir);
    }
    return save ? ui_.ChooseSaveFile(request) : ui_.ChooseOpenFile(request);
}

void TTextStream::Load() {
    const fs::path file = FileOrChosen(false);
    // An empty path means that FileName was blank and the chooser gave no file. Raising here keeps
    // Lines from being touched.
    if (file.empty()) {
        throw ZNAO_Exception(kLoadFileNameMissing);
    }
    LoadFromFile(file);
}

void TTextStream::Save() {
    SaveLines(Lines, false);
}

// Goes through SaveLines like Save, so a file chosen in the dialog becomes FileName here too,
// although Lines are not involved.
void TTextStream::SaveText(const StringList& lines) {
    SaveLines(lines, true);
}

void TTextStream::SaveLines(const StringList& lines, bool breaksAsCrLf) {
    // The same blank test as in FileOrChosen, so it is true exactly when the file comes from the
    // chooser.
    const bool chosen = TrimBlanks(FileName).empty();
    const fs::path file = FileOrChosen(true);
    if (file.empty()) {
        throw ZNAO_Exception(kSaveFileNameMissing);
    }
    // Must come before FileName is set: a failed save raises here, FileName stays blank and the
    // next Save asks again.
    SaveScriptTextFile(file, lines, ForceDirectories, breaksAsCrLf);
    // The script can name the file the user chose; a name the model's text cannot hold stays out.
    bool lossy = false;
    const std::string name = cp1250::FromUtf8(file.string(), &lossy);
    // After a chosen file is stored, later calls of Load and Save use it without asking. If the
    // name cannot be converted without loss, FileName stays blank, because the altered text would
    // name another file.
    if (chosen && !lossy) {
        FileName = name;
    }
}

std::string TTextStream::Directory() const {
    std::string name = FileName;
    // Works on a copy, so FileName keeps its backslashes. "C:\docs\a.txt" gives "C:/docs/" and
    // "a.txt" gives an empty text; the name is not resolved against the scripts' folder.
    std::replace(name.begin(), name.end(), '\\', '/');
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

}  // namespace zentaro
