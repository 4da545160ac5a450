#include "model/xml/XmlWriter.h"

#include <charconv>

#include "model/common/OleDate.h"

namespace zentaro {

namespace {

// Each writer sizes its line once and appends the parts straight into it.

void AppendOpen(std::string& out, std::string_view name) {
    out += '<';
    out += name;
    out += '>';
}

void AppendClose(std::string& out, std::string_view name) {
    out += "</";
    out += name;
    out += '>';
}

void AppendInt(std::string& out, int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// The escapes of XmlEscape, appended; runs without a special character go in whole.
void AppendEscaped(std::string& out, std::string_view text) {
    for (size_t pos = 0;;) {
        const size_t special = text.find_first_of("&<>", pos);
        if (special == std::string_view::npos) {
            out.append(text.substr(pos));
            return;
        }
        out.append(text.substr(pos, special - pos));
        out += text[special] == '&' ? "&amp;" : (text[special] == '<' ? "&lt;" : "&gt;");
        pos = special + 1;
    }
}

void AppendText(std::string& out, std::string_view name, std::string_view text) {
    AppendOpen(out, name);
    AppendEscaped(out, text);
    AppendClose(out, name);
}

void AppendIntTag(std::string& out, std::string_view name, int64_t value) {
    AppendOpen(out, name);
    AppendInt(out, value);
    AppendClose(out, name);
}

void AppendBoolTag(std::string& out, std::string_view name, bool value) {
    AppendOpen(out, name);
    out += value ? '1' : '0';
    AppendClose(out, name);
}

std::string Sized(size_t size) {
    std::string out;
    out.reserve(size);
    return out;
}

}  // namespace

std::string XmlTag(std::string_view name, std::string_view value) {
    std::string out = Sized(value.size() + 2 * name.size() + 5);
    AppendOpen(out, name);
    out += value;
    AppendClose(out, name);
    return out;
}

std::string XmlText(std::string_view name, std::string_view text) {
    // Room for a few escapes; more only grow the line.
    std::string out = Sized(text.size() + 2 * name.size() + 5 + 16);
    AppendText(out, name, text);
    return out;
}

std::string XmlInt(std::string_view name, int64_t value) {
    std::string out = Sized(2 * name.size() + 5 + 20);
    AppendIntTag(out, name, value);
    return out;
}

std::string XmlBool(std::string_view name, bool value) {
    std::string out = Sized(2 * name.size() + 6);
    AppendBoolTag(out, name, value);
    return out;
}

std::string XmlCData(std::string_view text) {
    std::string out = Sized(text.size() + 12);
    out += "<![CDATA[";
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
    std::string out = Sized(font.name.size() + 200);
    AppendOpen(out, "FONT");
    AppendText(out, "NAME", font.name);
    AppendIntTag(out, "SIZE", font.size);
    AppendIntTag(out, "CHARSET", font.charset);
    AppendBoolTag(out, "BOLD", font.Has(Font::kBold));
    AppendBoolTag(out, "ITALIC", font.Has(Font::kItalic));
    AppendBoolTag(out, "UNDERLINE", font.Has(Font::kUnderline));
    AppendBoolTag(out, "STRIKEOUT", font.Has(Font::kStrikeOut));
    AppendClose(out, "FONT");
    return out;
}

std::string XmlPoint(std::string_view name, Point p) {
    std::string out = Sized(2 * name.size() + 64);
    AppendOpen(out, name);
    AppendIntTag(out, "X", p.x);
    AppendIntTag(out, "Y", p.y);
    AppendClose(out, name);
    return out;
}

std::string XmlDateTime(std::string_view name, double dateTime) {
    std::string out = Sized(2 * name.size() + 64);
    AppendOpen(out, name);
    out += XmlTag("DATE", FormatXmlDate(dateTime));
    out += XmlTag("TIME", FormatXmlTime(dateTime));
    AppendClose(out, name);
    return out;
}

}  // namespace zentaro
