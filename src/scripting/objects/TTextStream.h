#pragma once

#include <filesystem>
#include <string>

#include "model/automation/TZNAO.h"
#include "model/common/Text.h"

namespace zentaro {

class ScriptUi;
struct GlobalSettings;

inline constexpr const char* kLoadFileNameMissing = "TextStream.Load \n\rFilename missing";
inline constexpr const char* kSaveFileNameMissing = "TextStream.Save \n\rFilename missing";

// The script object "TextStream": lines of text (Windows-1250) that a script writes, loads and
// saves. Files are read as UTF-8 (with or without a byte-order mark) or else Windows-1250, and
// written as UTF-8 with CR LF line ends in one step: a failed save keeps the old file whole.
class TTextStream : public TZNAO2 {
public:
    TTextStream(ScriptUi& ui, const GlobalSettings& settings) : ui_(ui), settings_(settings) {}

    const char* ClassName() const override { return "TTextStream"; }
    std::string GetInterfaceName() const override { return "ITextStream"; }
    static const MemberTable& ClassMembers();
    const MemberTable& GetMemberTable() const override { return ClassMembers(); }

    // Appends to the last line; the first line of an empty stream.
    void Write(const std::string& text);
    // The text form of the lines followed by `text`, split again: `text` starts a new line (more
    // than one when it holds line breaks), an empty text adds nothing.
    void Writeln(const std::string& text);
    // Each line followed by CR LF.
    std::string GetText() const { return JoinLines(Lines); }
    void SetText(std::string_view text) { Lines = SplitLines(text); }

    // File errors raise ZNAO_Exception naming the file and the reason; Lines stay as they were.
    void LoadFromFile(const std::filesystem::path& file);
    void SaveToFile(const std::filesystem::path& file) const;
    // FileName, else the chooser's answer; "Filename missing" when neither gives one.
    void Load();
    // Save also keeps the chosen file as FileName.
    void Save();
    // Save with the text form of `lines` in place of Lines, as SetText(JoinLines(lines)) and Save
    // would write it (a line break inside a line becomes CR LF), without the copies; Lines stay.
    void SaveText(const StringList& lines);
    // The folder part of FileName with its trailing "/"; empty without a folder.
    std::string Directory() const;

    // A file name of a script, resolved.
    std::filesystem::path PathOf(const std::string& name, bool lostCharacters = false) const;

    StringList Lines;
    std::string FileName;
    std::string OpenDialogFilter;
    std::string SaveDialogFilter;
    std::string OpenDialogDefaultExt;
    std::string SaveDialogDefaultExt;
    std::string OpenDialogInitialDir;
    std::string SaveDialogInitialDir;
    bool ForceDirectories = false;

private:
    // The file of Load or Save: FileName, else the chooser's answer (empty when cancelled).
    std::filesystem::path FileOrChosen(bool save) const;
    void SaveLines(const StringList& lines, bool breaksAsCrLf);

    ScriptUi& ui_;
    const GlobalSettings& settings_;
};

}  // namespace zentaro
