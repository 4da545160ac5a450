#pragma once

#include <filesystem>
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

}  // namespace zentaro
