#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace zentaro {

using TextWidthOf = std::function<int32_t(std::string_view)>;

// The lines of a text broken for a width, as a word-breaking text box shows them: at every
// carriage return or line feed (a CR LF pair is one break), and between words where the next word
// would pass the width. A word wider than the width stands alone on its line; the spaces at a break
// belong to no line. An empty text is one empty line. The lines point into the text.
std::vector<std::string_view> WrapText(std::string_view text, int32_t width, const TextWidthOf& widthOf);

}  // namespace zentaro
