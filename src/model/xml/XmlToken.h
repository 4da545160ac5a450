#pragma once

#include <cstddef>
#include <string_view>

namespace zentaro {

enum class XmlTokenKind { Open, Close, EmptyElement, Text, CData, ProcessingInstruction };

// Views into the scanner's text: scanning allocates nothing. They stay valid until the next token
// is read.
struct XmlToken {
    XmlTokenKind kind;
    std::string_view name;  // tags
    std::string_view text;  // text (still escaped) and CDATA
    size_t zeroBytes = 0;   // in text: what a reader leaves out
};

}  // namespace zentaro
