/*
 * Fills fonts, points and date values from a field's child elements. The font reader walks the
 * children in document order, so a later NAME or SIZE replaces an earlier one, while the point and
 * date readers look their children up by name.
 */
#include "model/xml/XmlReaders.h"

#include "model/common/OleDate.h"

namespace zentaro {

void ReadXmlFont(const TXmlElement& element, Font& font) {
    // The flags below are only ever set, so a false BOLD after a true one leaves the font bold.
    font.style = 0;
    for (int i = 0; i < element.ChildCount(); ++i) {
        const TXmlElement& child = *element.Child(i);
        if (child.GetKind() != TXmlElement::kElement) {
            continue;
        }
        const std::string& name = child.Name();
        if (name == "NAME") {
            font.name = child.AsText();
        } else if (name == "SIZE") {
            font.size = child.AsInteger();
        } else if (name == "CHARSET") {
            // The cast keeps the low eight bits: 238 stays 238, 256 becomes 0.
            font.charset = static_cast<uint8_t>(child.AsInteger());
        } else if (name == "BOLD") {
            if (child.AsBoolean()) {
                font.Set(Font::kBold, true);
            }
        } else if (name == "ITALIC") {
            if (child.AsBoolean()) {
                font.Set(Font::kItalic, true);
            }
        } else if (name == "UNDERLINE") {
            if (child.AsBoolean()) {
                font.Set(Font::kUnderline, true);
            }
        } else if (name == "STRIKEOUT") {
            if (child.AsBoolean()) {
                font.Set(Font::kStrikeOut, true);
            }
        }
    }
}

void ReadXmlPoint(const TXmlElement& element, Point& p) {
    if (const TXmlElement* x = element.ChildByName("X")) {
        p.x = x->AsInteger();
    }
    if (const TXmlElement* y = element.ChildByName("Y")) {
        p.y = y->AsInteger();
    }
}

double ReadXmlDateTime(const TXmlElement& element) {
    const TXmlElement* dateElement = element.ChildByName("DATE");
    const TXmlElement* timeElement = element.ChildByName("TIME");
    if (!dateElement || !timeElement || !dateElement->FirstText() || !timeElement->FirstText()) {
        return 0;
    }
    // Day 2 with time 0.25 gives 2.25, day -2 gives -2.25.
    const auto date = ParseXmlDate(dateElement->AsText());
    const auto time = ParseXmlTime(timeElement->AsText());
    // Day 0 at time 0 also gives 0, so callers cannot tell it from a failure.
    if (!date || !time) {
        return 0;
    }
    // Before the epoch the day counts backwards while the time still adds.
    return *date < 0 ? *date - *time : *date + *time;
}

}  // namespace zentaro
