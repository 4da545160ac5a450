#pragma once

#include <string>
#include <string_view>

namespace zentaro {

// Every line break of the text -- CR LF, a lone LF or a lone CR -- replaced by lineBreak.
std::string ReplaceLineBreaks(std::string_view text, std::string_view lineBreak);

// The text as RTF shows it literally: a backslash and braces escaped, every line break "\\par ".
std::string RtfEscaped(std::string_view text);

// Appends the line and CR LF.
void AppendLine(std::string& text, std::string_view line);

}  // namespace zentaro
