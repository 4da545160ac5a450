#pragma once

#include <string>
#include <string_view>

namespace zentaro {

// Text as HTML shows it literally, also inside a quoted attribute value: "&", "<", ">" and '"' as
// entities, everything else as it is.
std::string HtmlAttributeText(std::string_view text);

// A file name of the report's folder as the relative address of a link: the characters that
// would end or change the address ('#', '?', '%', quotes, '&', '<', '>', controls) percent-encoded;
// everything else, letters beyond ASCII included, as it is.
std::string HtmlFileLink(std::string_view fileName);

// Raise ZNAO_Exception unless the text can be part of a file name of the report's folder (no
// '/', no NUL), or is a whole such name (also not empty, "." or "..").
void CheckFileNamePart(std::string_view part);
void CheckFileNameInFolder(std::string_view name);

}  // namespace zentaro
