/*
 * Formats fields as tag text by appending to a string the caller supplies. The free functions
 * reserve a string of about the right size, run one append helper on it and return it. XmlLines
 * runs the same helpers between Begin, which picks the shared text or a new list entry, and End,
 * which ends the line and may hand a full buffer to the drain. Names and the values given to the
 * plain tag writers go out unescaped.
 */
#include "model/xml/XmlWriter.h"

#include <charconv>
#include <cstring>

#include "model/common/OleDate.h"

namespace zentaro {

namespace {

// Each writer sizes its line once and appends the parts straight into it.

// "<name>" or "</name>" in one append: names are short, lines are many.
void AppendMarkup(std::string& out, std::string_view lead, std::string_view name) {
    char tag[64];
    // The 1 is for ">". After "</" a name of up to 61 bytes fits the buffer (2 + 61 + 1 = 64);
    // longer ones are appended piece by piece.
    if (lead.size() + name.size() + 1 > sizeof tag) {
        out.append(lead).append(name) += '>';
        return;
    }
    std::memcpy(tag, lead.data(), lead.size());
    std::memcpy(tag + lead.size(), name.data(), name.size());
    tag[lead.size() + name.size()] = '>';
    out.append(tag, lead.size() + name.size() + 1);
}

void AppendOpen(std::string& out, std::string_view name) {
    AppendMarkup(out, "<", name);
}

void AppendClose(std::string& out, std::string_view name) {
    AppendMarkup(out, "</", name);
}

void AppendInt(std::string& out, int64_t value) {
    // The longest int64_t, with its sign, takes 20 characters, so to_chars cannot run out of room.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendText(std::string& out, std::string_view name, std::string_view text) {
    // Declared outside the call because the returned view may point into it and is used until the
    // text is appended.
    std::string kept;
    text = WithoutZeroBytes(text, kept);
    AppendOpen(out, name);
    AppendXmlTextEscaped(out, text);
    AppendClose(out, name);
}

// A CR, or with lineFeeds an LF, that is not part of a CR LF.
bool HasLoneLineBreak(std::string_view text, bool lineFeeds) {
    for (size_t i = text.find_first_of("\r\n"); i != std::string_view::npos; i = text.find_first_of("\r\n", i + 1)) {
        if (text[i] == '\n') {
            if (lineFeeds) {
                return true;
            }
        } else if (i + 1 == text.size() || text[i + 1] != '\n') {
            // A CR as the last character counts as lone.
            return true;
        } else {
            // Steps onto the LF of the pair so that the next search starts after it. In "a\r\nb\n"
            // the pair is passed over and only the last LF is judged, which counts with lineFeeds
            // alone.
            ++i;
        }
    }
    return false;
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

void AppendCData(std::string& out, std::string_view text) {
    std::string kept;
    text = WithoutZeroBytes(text, kept);
    out += "<![CDATA[";
    for (size_t pos = 0;;) {
        // For "a]]>b" the match is at 1: "a]]" is written, the section is closed and reopened, and
        // the search goes on from ">" at 3, giving "<![CDATA[a]]]]><![CDATA[>b]]>".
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
}

void AppendFont(std::string& out, const Font& font) {
    AppendOpen(out, "FONT");
    AppendText(out, "NAME", font.name);
    AppendIntTag(out, "SIZE", font.size);
    AppendIntTag(out, "CHARSET", font.charset);
    AppendBoolTag(out, "BOLD", font.Has(Font::kBold));
    AppendBoolTag(out, "ITALIC", font.Has(Font::kItalic));
    AppendBoolTag(out, "UNDERLINE", font.Has(Font::kUnderline));
    AppendBoolTag(out, "STRIKEOUT", font.Has(Font::kStrikeOut));
    AppendClose(out, "FONT");
}

void AppendPoint(std::string& out, std::string_view name, Point p) {
    AppendOpen(out, name);
    AppendIntTag(out, "X", p.x);
    AppendIntTag(out, "Y", p.y);
    AppendClose(out, name);
}

void AppendDateTime(std::string& out, std::string_view name, double dateTime) {
    AppendOpen(out, name);
    AppendOpen(out, "DATE");
    out += FormatXmlDate(dateTime);
    AppendClose(out, "DATE");
    AppendOpen(out, "TIME");
    out += FormatXmlTime(dateTime);
    AppendClose(out, "TIME");
    AppendClose(out, name);
}

std::string Sized(size_t size) {
    std::string out;
    // Only a reservation: a size set too low costs a reallocation and cuts nothing off.
    out.reserve(size);
    return out;
}

}  // namespace

std::string XmlTag(std::string_view name, std::string_view value) {
    // The 5 counts the brackets and slash of both tags: "<X>12</X>" is 2 + 2 * 1 + 5 = 9 bytes.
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
    // The opening takes 9 bytes and the closing 3; each split inside the text adds 12 more.
    std::string out = Sized(text.size() + 12);
    AppendCData(out, text);
    return out;
}

std::string XmlFont(const Font& font) {
    // The eight tag pairs take 134 bytes and the four flags 4, which leaves 62 for the two numbers
    // and for escapes in the name.
    std::string out = Sized(font.name.size() + 200);
    AppendFont(out, font);
    return out;
}

std::string XmlPoint(std::string_view name, Point p) {
    // Enough even for two numbers of 20 characters: 5 for the outer tags, 14 for X and Y, and 40
    // digits make 59.
    std::string out = Sized(2 * name.size() + 64);
    AppendPoint(out, name, p);
    return out;
}

std::string XmlDateTime(std::string_view name, double dateTime) {
    std::string out = Sized(2 * name.size() + 64);
    AppendDateTime(out, name, dateTime);
    return out;
}

namespace {

// 1048576 bytes. The size is tested only after a whole line, so a part handed over by End finishes
// with a line break and may be somewhat longer than this.
constexpr size_t kDrainedPart = size_t{1} << 20;

}  // namespace

XmlLines::XmlLines(std::string& text, Drain drain) : text_(&text), drain_(std::move(drain)) {
    // Tests the member, since the parameter has been moved from. The extra 4096 bytes let the line
    // that crosses the limit fit without a reallocation, unless it is longer than that.
    if (drain_) {
        text.reserve(kDrainedPart + 4096);
    }
}

std::string& XmlLines::Begin() {
    // A reference into the list holds only until the next line is added, so it must not be kept
    // past End.
    return text_ != nullptr ? *text_ : lines_->emplace_back();
}

void XmlLines::End() {
    // List entries get no line break; each string is a line by itself.
    if (text_ != nullptr) {
        text_->append("\r\n");
        if (drain_ && text_->size() >= kDrainedPart) {
            Flush();
        }
    }
}

void XmlLines::Flush() {
    // The remainder below the part size reaches the drain only through this call, so a caller with
    // a drain must flush after its last line. An empty buffer makes no call.
    if (drain_ && text_ != nullptr && !text_->empty()) {
        // The drain sees a view of the buffer that is cleared right after, so it must use or copy
        // the part before it returns.
        drain_(*text_);
        text_->clear();
    }
}

void XmlLines::Line(std::string_view line) {
    Begin().append(line);
    End();
}

void XmlLines::Lines(const StringList& lines) {
    for (const std::string& line : lines) {
        Line(line);
    }
}

void XmlLines::Open(std::string_view name) {
    AppendOpen(Begin(), name);
    End();
}

void XmlLines::Close(std::string_view name) {
    AppendClose(Begin(), name);
    End();
}

void XmlLines::Tag(std::string_view name, std::string_view value) {
    std::string& out = Begin();
    AppendOpen(out, name);
    out += value;
    AppendClose(out, name);
    End();
}

void XmlLines::Text(std::string_view name, std::string_view text) {
    AppendText(Begin(), name, text);
    End();
}

void XmlLines::FieldText(std::string_view name, std::string_view text, bool cdata) {
    // A lone LF stays what it is in a CDATA section, a lone CR would not for other readers.
    if (cdata && !HasLoneLineBreak(text, false)) {
        CData(name, text);
    } else {
        Text(name, text);
    }
}

void XmlLines::FieldLines(std::string_view name, std::string_view joined, bool cdata) {
    // Stricter than FieldText: "a\nb" is written as text here, because the bare LF would read back
    // as two lines. Lines joined by CR LF still go into a section.
    if (cdata && !HasLoneLineBreak(joined, true)) {
        CData(name, joined);
    } else {
        Text(name, joined);
    }
}

void XmlLines::Int(std::string_view name, int64_t value) {
    AppendIntTag(Begin(), name, value);
    End();
}

void XmlLines::Bool(std::string_view name, bool value) {
    AppendBoolTag(Begin(), name, value);
    End();
}

void XmlLines::CData(std::string_view name, std::string_view text) {
    std::string& out = Begin();
    AppendOpen(out, name);
    AppendCData(out, text);
    AppendClose(out, name);
    End();
}

void XmlLines::Font(const zentaro::Font& font) {
    // The whole nested element is one line, and in list mode one entry, because Begin and End
    // enclose all of it.
    AppendFont(Begin(), font);
    End();
}

void XmlLines::Point(std::string_view name, zentaro::Point p) {
    AppendPoint(Begin(), name, p);
    End();
}

void XmlLines::DateTime(std::string_view name, double dateTime) {
    AppendDateTime(Begin(), name, dateTime);
    End();
}

}  // namespace zentaro
