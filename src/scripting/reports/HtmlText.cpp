/*
 * Prepares text and file names for use in report pages: escaping for markup, encoding for links,
 * and checks that a name stays within the report's folder. The two checks return nothing and throw
 * on a bad name, so they belong before the name is used.
 */
#include "scripting/reports/HtmlText.h"

#include <cstdio>

#include "model/automation/ZNAO_Exception.h"
#include "model/xml/XmlEscape.h"

namespace zentaro {

std::string HtmlAttributeText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    AppendXmlEscaped(escaped, text, true);
    return escaped;
}

std::string HtmlFileLink(std::string_view fileName) {
    constexpr std::string_view kReserved = "#?%\"'&<>";
    std::string link;
    link.reserve(fileName.size());
    for (const char c : fileName) {
        // Taken as unsigned, since a letter beyond ASCII could otherwise be negative and pass for
        // a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || kReserved.find(c) != std::string_view::npos) {
            // Room for the percent sign, two hex digits and the closing NUL; "50%.htm" becomes
            // "50%25.htm".
            char encoded[4];
            std::snprintf(encoded, sizeof encoded, "%%%02X", byte);
            link += encoded;
        } else {
            link += c;
        }
    }
    return link;
}

void CheckFileNamePart(std::string_view part) {
    // The length 2 is given because the NUL would otherwise end the search set after the slash.
    if (part.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
        throw ZNAO_Exception(Format("The file name %s must not name a folder.", std::string(part).c_str()));
    }
}

void CheckFileNameInFolder(std::string_view name) {
    CheckFileNamePart(name);
    if (name.empty() || name == "." || name == "..") {
        throw ZNAO_Exception(
            Format("The file name \"%s\" names no file of the report's folder.", std::string(name).c_str()));
    }
}

}  // namespace zentaro
