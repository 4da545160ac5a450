/*
 * Collects the texts a ByteWriter reports as cut and turns them into lines naming their owner and
 * fields. The writer reports only the text, so an object's or model's fields are rendered as XML
 * and searched for it. A NameCuts call must follow each written object before the next one starts,
 * or its cuts would be put down to the next owner.
 */
#include "project/modelfile/TextCuts.h"

#include <algorithm>

#include "model/base/FieldTable.h"
#include "model/stream/ByteWriter.h"
#include "model/xml/XmlParser.h"
#include "project/modelfile/XmlProperties.h"
#include "project/projekt/TProjekt.h"

namespace zentaro {

namespace {

// A text of blanks alone becomes an empty view, so two such texts compare equal.
std::string_view WithoutLeadingBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The field's value as its element holds it: the whole text and its lines (the tag text drops
// leading blanks, so those are compared without them).
bool HoldsText(const StringList& fieldLines, std::string_view cut) {
    // Parsing turns the element back into plain text, so escaped characters compare equal to those
    // in the cut text.
    TXmlParser parser;
    parser.SetText(JoinLines(fieldLines));
    try {
        parser.Parse();
    } catch (const EXmlParserError&) {
        return false;
    }
    const TXmlElement* element = parser.Root().Child(0);
    if (element == nullptr) {
        return false;
    }
    const std::string text = element->AsText();
    const std::string_view wanted = WithoutLeadingBlanks(cut);
    if (WithoutLeadingBlanks(text) == wanted) {
        return true;
    }
    const StringList lines = SplitLines(text);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return WithoutLeadingBlanks(line) == wanted; });
}

}  // namespace

// The handler keeps a pointer to this recorder, so the destructor must remove it while the writer
// still exists.
TextCutRecorder::TextCutRecorder(ByteWriter& writer) : writer_(writer) {
    writer_.SetTextCutHandler([this](std::string_view text) { pending_.emplace_back(text); });
}

TextCutRecorder::~TextCutRecorder() {
    writer_.SetTextCutHandler({});
}

void TextCutRecorder::NameCuts(const std::string& owner, const std::string& field) {
    if (HasCuts()) {
        lines_.push_back(owner + ": " + field);
        pending_.clear();
    }
}

void TextCutRecorder::NameCuts(const std::string& owner, const TBase& object) {
    if (!HasCuts()) {
        return;
    }
    // NAME stands first and therefore wins when another field holds the same text.
    std::vector<std::pair<std::string, StringList>> fields{{"NAME", {XmlText("NAME", object.NAME)}}};
    if (const FieldTable* table = object.GetFieldTable()) {
        for (const XmlField& field : table->XmlFields()) {
            if (field.write) {
                StringList lines;
                XmlLines out(lines);
                field.write(object, out);
                fields.emplace_back(field.name, std::move(lines));
            }
        }
    }
    Match(owner, fields);
}

void TextCutRecorder::NameCuts(const std::string& owner, const TProjekt& model) {
    if (!HasCuts()) {
        return;
    }
    std::vector<std::pair<std::string, StringList>> fields;
    for (const XmlProperty& property : XmlProperties()) {
        if (property.write) {
            StringList lines;
            property.write(model, lines);
            fields.emplace_back(property.name, std::move(lines));
        }
    }
    Match(owner, fields);
}

// Each cut takes the first field that holds it, and a field is named once however many cuts it
// had: two cuts in NOTES and one in DESCRIPTION give "owner: NOTES, DESCRIPTION".
void TextCutRecorder::Match(const std::string& owner, const std::vector<std::pair<std::string, StringList>>& fields) {
    StringList names;
    for (const std::string& cut : pending_) {
        std::string name = "a text";  // a field without an XML form
        for (const auto& [fieldName, lines] : fields) {
            if (HoldsText(lines, cut)) {
                name = fieldName;
                break;
            }
        }
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ", ") + name;
    }
    lines_.push_back(owner + ": " + joined);
    pending_.clear();
}

}  // namespace zentaro
