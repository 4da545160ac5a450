#include "model/xml/XmlWriter.h"

#include "model/common/OleDate.h"

namespace zentaro {

std::string XmlTag(std::string_view name, std::string_view value) {
    std::string out;
    out.reserve(value.size() + 2 * name.size() + 5);
    out.append("<").append(name).append(">").append(value).append("</").append(name).append(">");
    return out;
}

std::string XmlText(std::string_view name, std::string_view text) {
    return XmlTag(name, XmlEscape(text));
}

std::string XmlInt(std::string_view name, int64_t value) {
    return XmlTag(name, std::to_string(value));
}

std::string XmlBool(std::string_view name, bool value) {
    return XmlTag(name, value ? "1" : "0");
}

std::string XmlCData(std::string_view text) {
    std::string out = "<![CDATA[";
    out.reserve(text.size() + 12);
    for (size_t pos = 0;;) {
        const size_t end = text.find("]]>", pos);
        if (end == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        // "]]" closes this section; ">" opens the next.
        out.append(text.substr(pos, end + 2 - pos)).append("]]><![CDATA[");
        pos = end + 2;
    }
    out += "]]>";
    return out;
}

std::string XmlFont(const Font& font) {
    return XmlTag("FONT", XmlText("NAME", font.name) + XmlInt("SIZE", font.size) + XmlInt("CHARSET", font.charset) +
                              XmlBool("BOLD", font.Has(Font::kBold)) + XmlBool("ITALIC", font.Has(Font::kItalic)) +
                              XmlBool("UNDERLINE", font.Has(Font::kUnderline)) +
                              XmlBool("STRIKEOUT", font.Has(Font::kStrikeOut)));
}

std::string XmlPoint(std::string_view name, Point p) {
    return XmlTag(name, XmlInt("X", p.x) + XmlInt("Y", p.y));
}

std::string XmlDateTime(std::string_view name, double dateTime) {
    return XmlTag(name, XmlTag("DATE", FormatXmlDate(dateTime)) + XmlTag("TIME", FormatXmlTime(dateTime)));
}

}  // namespace zentaro
