#pragma once

#include <string>
#include <string_view>

namespace zentaro {

// Every line break of the text -- CR LF, a lone LF or a lone CR -- replaced by lineBreak.
std::string ReplaceLineBreaks(std::string_view text, std::string_view lineBreak);

}  // namespace zentaro
