#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/common/Font.h"
#include "model/common/Point.h"
#include "model/common/Text.h"
#include "model/xml/XmlEscape.h"

// Writers of one field as an element of the program's tag text. None adds line breaks; the text
// writers keep a text's leading blanks and lone CR and LF as character references. The text and
// CDATA writers leave out zero bytes, as the readers do.
namespace zentaro {

// "<name>value</name>" with value inserted unchanged.
std::string XmlTag(std::string_view name, std::string_view value);
std::string XmlText(std::string_view name, std::string_view text);  // escaped text
std::string XmlInt(std::string_view name, int64_t value);
std::string XmlBool(std::string_view name, bool value);  // "1" / "0"
// "<![CDATA[text]]>" with no element around it. A "]]>" inside the text splits it into
// consecutive sections, which the reader joins again.
std::string XmlCData(std::string_view text);
// FONT holding NAME (escaped), SIZE, CHARSET, BOLD, ITALIC, UNDERLINE, STRIKEOUT.
std::string XmlFont(const Font& font);
std::string XmlPoint(std::string_view name, Point p);  // X then Y
// DATE "M/d/yyyy" then TIME "h:nn:ss"; milliseconds are not kept.
std::string XmlDateTime(std::string_view name, double dateTime);

// Where the writers put whole lines, in the forms above: appended to one text, each line ended by
// "\r\n", or added to a list, one string per line. Writing into the text makes no string per line.
class XmlLines {
public:
    using Drain = std::function<void(std::string_view part)>;

    // With drain, the text is a buffer: it is handed to drain and emptied whenever it has grown
    // past a part's size at the end of a line, and by Flush.
    explicit XmlLines(std::string& text, Drain drain = {});
    explicit XmlLines(StringList& lines) : lines_(&lines) {}

    void Line(std::string_view line);
    void Lines(const StringList& lines);
    void Open(std::string_view name);   // "<name>"
    void Close(std::string_view name);  // "</name>"
    void Tag(std::string_view name, std::string_view value);
    void Text(std::string_view name, std::string_view text);
    void Int(std::string_view name, int64_t value);
    void Bool(std::string_view name, bool value);
    void CData(std::string_view name, std::string_view text);  // the section inside the element
    // A field's text: in one CDATA section when cdata is set and the text holds no lone CR, which
    // the section cannot escape; else as text.
    void FieldText(std::string_view name, std::string_view text, bool cdata);
    // A text list's text (JoinLines): the same, and as text too when a line holds a lone LF, which
    // the reader would take for a line end.
    void FieldLines(std::string_view name, std::string_view joined, bool cdata);
    void Font(const zentaro::Font& font);
    void Point(std::string_view name, zentaro::Point p);
    void DateTime(std::string_view name, double dateTime);
    // Hands what the buffer holds to drain.
    void Flush();

private:
    // The string to append the new line to; End finishes the line.
    std::string& Begin();
    void End();

    std::string* text_ = nullptr;
    StringList* lines_ = nullptr;
    Drain drain_;
};

}  // namespace zentaro
