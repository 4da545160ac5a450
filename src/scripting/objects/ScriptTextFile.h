#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "model/common/Text.h"

namespace zentaro {

// The line lists of the script objects (Windows-1250 lines) and their files.

// Appends the text to the last line; the first line of an empty list.
void AppendToLastLine(StringList& lines, std::string_view text);
// The list's text form (each line followed by CR LF) followed by the text, split again, without
// rebuilding the text: the text starts a new line (more when it holds line breaks), an empty text
// adds nothing.
void AppendAsLines(StringList& lines, std::string_view text);

// Lines of a text file in UTF-8 (with or without a byte-order mark) or else Windows-1250.
// ZNAO_Exception naming the file and the reason when it cannot be read.
StringList LoadScriptTextFile(const std::filesystem::path& file);
// Written as UTF-8 with CR LF after each line, in one step: a failed save keeps the old file whole.
// Without forceDirectories a missing folder is an error naming it; with it, it is created. With
// breaksAsCrLf a line break inside a line is written as CR LF, as the joined text split into lines
// again is written; without, it is written as it stands.
void SaveScriptTextFile(const std::filesystem::path& file, const StringList& lines, bool forceDirectories,
                        bool breaksAsCrLf = false);

// Lines put into a stream as SaveScriptTextFile writes them, without the whole text in memory.
class ScriptTextWriter {
public:
    explicit ScriptTextWriter(std::ostream& out) : out_(out) {}

    // The line in UTF-8 and CR LF; with breaksAsCrLf a line break inside it is written as CR LF.
    void Line(std::string_view line, bool breaksAsCrLf);
    // The text split into lines as the text stream's Text splits it: every line break as CR LF,
    // and CR LF after a last line that has none; an empty text writes nothing.
    void Text(std::string_view text);
    // Puts what is still buffered into the stream.
    void Flush();

private:
    std::ostream& out_;
    std::string buffer_;
};

// SaveScriptTextFile with the lines that `write` puts into the file.
void SaveScriptTextFile(const std::filesystem::path& file, bool forceDirectories,
                        const std::function<void(ScriptTextWriter&)>& write);

}  // namespace zentaro
