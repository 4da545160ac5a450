#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/base/TBase.h"
#include "model/base/XmlField.h"
#include "model/common/CompactText.h"
#include "model/common/Font.h"
#include "model/common/Guid.h"
#include "model/common/Point.h"
#include "model/common/Text.h"
#include "model/stream/ByteReader.h"
#include "model/stream/ByteWriter.h"
#include "model/xml/XmlElement.h"
#include "model/xml/XmlReaders.h"
#include "model/xml/XmlWriter.h"

// How one field value goes to and from the binary stream and the tag text, chosen by the
// member's type; the field tables (FieldTable.h) run on these.
namespace zentaro {

// The forms of a field's XML element.
enum class XmlForm : uint8_t {
    Text,       // escaped text; a StringList as its text form
    CData,      // one CDATA section; a StringList as its text form
    Int,        // decimal; integers kept in narrower fields keep their low bits on reading
    Bool,       // "1" / "0"
    Font,       // the FONT element (the field's name must be "FONT")
    Point,      // X and Y children
    PointList,  // only when not empty: the element holding one POINT per point; reading appends
    DateTime,   // DATE and TIME children
    Guid,       // the braced text; a text that does not parse ends the load naming element and object
};

namespace fieldio {

template <class M>
inline constexpr bool kAlwaysFalse = false;

// A single text field, kept whole or compact.
template <class M>
inline constexpr bool kIsText = std::is_same_v<M, std::string> || std::is_same_v<M, CompactText>;

template <class M>
void WriteValue(ByteWriter& w, const M& v) {
    if constexpr (std::is_enum_v<M>) {
        WriteValue(w, static_cast<std::underlying_type_t<M>>(v));
    } else if constexpr (std::is_same_v<M, bool>) {
        w.WriteBool(v);
    } else if constexpr (std::is_same_v<M, uint8_t>) {
        w.WriteByte(v);
    } else if constexpr (std::is_same_v<M, uint16_t> || std::is_same_v<M, int16_t>) {
        w.WriteInt16(static_cast<uint16_t>(v));
    } else if constexpr (std::is_same_v<M, int32_t> || std::is_same_v<M, uint32_t>) {
        w.WriteInt32(static_cast<int32_t>(v));
    } else if constexpr (std::is_same_v<M, double>) {
        w.WriteDouble(v);
    } else if constexpr (kIsText<M>) {
        w.WriteStr(static_cast<const std::string&>(v));
    } else if constexpr (std::is_same_v<M, StringList>) {
        w.WriteStrings(v);
    } else if constexpr (std::is_same_v<M, Point>) {
        w.WritePoint(v);
    } else if constexpr (std::is_same_v<M, std::vector<Point>>) {
        w.WritePointList(v);
    } else if constexpr (std::is_same_v<M, Font>) {
        w.WriteFont(v);
    } else if constexpr (std::is_same_v<M, Guid>) {
        w.WriteGuid(v);
    } else {
        static_assert(kAlwaysFalse<M>, "no binary kind for this member type");
    }
}

template <class M>
void ReadValue(ByteReader& r, M& v) {
    if constexpr (std::is_enum_v<M>) {
        std::underlying_type_t<M> raw{};
        ReadValue(r, raw);
        v = static_cast<M>(raw);
    } else if constexpr (std::is_same_v<M, bool>) {
        v = r.ReadBool();
    } else if constexpr (std::is_same_v<M, uint8_t>) {
        v = r.ReadByte();
    } else if constexpr (std::is_same_v<M, uint16_t> || std::is_same_v<M, int16_t>) {
        v = static_cast<M>(r.ReadInt16());
    } else if constexpr (std::is_same_v<M, int32_t> || std::is_same_v<M, uint32_t>) {
        v = static_cast<M>(r.ReadInt32());
    } else if constexpr (std::is_same_v<M, double>) {
        v = r.ReadDouble();
    } else if constexpr (kIsText<M>) {
        v = r.ReadStr();
    } else if constexpr (std::is_same_v<M, StringList>) {
        r.ReadStrings(v);
    } else if constexpr (std::is_same_v<M, Point>) {
        v = r.ReadPoint();
    } else if constexpr (std::is_same_v<M, std::vector<Point>>) {
        r.ReadPointList(v);
    } else if constexpr (std::is_same_v<M, Font>) {
        r.ReadFont(v);
    } else if constexpr (std::is_same_v<M, Guid>) {
        v = r.ReadGuid();
    } else {
        static_assert(kAlwaysFalse<M>, "no binary kind for this member type");
    }
}

template <class M>
constexpr bool IsXmlInteger() {
    return std::is_enum_v<M> || (std::is_integral_v<M> && !std::is_same_v<M, bool>);
}

template <class M>
constexpr bool FormSuits(XmlForm form) {
    switch (form) {
        case XmlForm::Text:
        case XmlForm::CData:
            return kIsText<M> || std::is_same_v<M, StringList>;
        case XmlForm::Int:
            return IsXmlInteger<M>();
        case XmlForm::Bool:
            return std::is_same_v<M, bool>;
        case XmlForm::Font:
            return std::is_same_v<M, Font>;
        case XmlForm::Point:
            return std::is_same_v<M, Point>;
        case XmlForm::PointList:
            return std::is_same_v<M, std::vector<Point>>;
        case XmlForm::DateTime:
            return std::is_same_v<M, double>;
        case XmlForm::Guid:
            return std::is_same_v<M, Guid>;
    }
    return false;
}

void WritePointList(XmlLines& out, std::string_view name, const std::vector<Point>& points);
void ReadPointList(const TXmlElement& element, std::vector<Point>& points);

// Only the forms FormSuits admits for M reach these.
template <class M>
void WriteXmlValue(XmlLines& out, std::string_view name, XmlForm form, const M& v) {
    if constexpr (kIsText<M> || std::is_same_v<M, StringList>) {
        std::string joined;
        std::string_view text;
        if constexpr (std::is_same_v<M, StringList>) {
            joined = JoinLines(v);
            text = joined;
        } else {
            text = v;
        }
        if constexpr (std::is_same_v<M, StringList>) {
            out.FieldLines(name, text, form == XmlForm::CData);
        } else {
            out.FieldText(name, text, form == XmlForm::CData);
        }
    } else if constexpr (IsXmlInteger<M>()) {
        if constexpr (std::is_enum_v<M>) {
            out.Int(name, static_cast<int64_t>(static_cast<std::underlying_type_t<M>>(v)));
        } else if constexpr (std::is_same_v<M, uint32_t>) {
            out.Int(name, static_cast<int32_t>(v));  // colours are signed decimal text
        } else {
            out.Int(name, v);
        }
    } else if constexpr (std::is_same_v<M, bool>) {
        out.Bool(name, v);
    } else if constexpr (std::is_same_v<M, Font>) {
        out.Font(v);
    } else if constexpr (std::is_same_v<M, Point>) {
        out.Point(name, v);
    } else if constexpr (std::is_same_v<M, std::vector<Point>>) {
        WritePointList(out, name, v);
    } else if constexpr (std::is_same_v<M, double>) {
        out.DateTime(name, v);
    } else if constexpr (std::is_same_v<M, Guid>) {
        out.Text(name, GuidToString(v));
    }
}

template <class M>
void WriteXmlValue(StringList& lines, std::string_view name, XmlForm form, const M& v) {
    XmlLines out(lines);
    WriteXmlValue(out, name, form, v);
}

// A text read into an object's field; equal ones share their room while the object's model loads.
void TakeReadText(const TBase& object, std::string_view text, CompactText& field);
// A text read into a string field, in the room it needs.
void AssignReadText(std::string& field, std::string_view text);

// A member's value read from the binary stream: a text into the member's own room, no temporary;
// a shared text taken as TakeReadText takes it.
template <class M>
void ReadMember(const TBase& object, ByteReader& r, M& v) {
    if constexpr (std::is_same_v<M, std::string>) {
        r.ReadStr(v);
    } else if constexpr (std::is_same_v<M, CompactText>) {
        TakeReadText(object, r.ReadStrView(), v);
    } else {
        ReadValue(r, v);
    }
}

// The member types whose value is read from the element's text alone.
template <class M>
inline constexpr bool kReadsXmlText = kIsText<M> || std::is_same_v<M, StringList> ||
                                      IsXmlInteger<M>() || std::is_same_v<M, bool> || std::is_same_v<M, Guid>;

template <class M>
void ReadXmlText(const TBase& object, std::string_view elementName, XmlFieldText content, M& v) {
    static_assert(kReadsXmlText<M>);
    if constexpr (std::is_same_v<M, CompactText>) {
        TakeReadText(object, content.text, v);
    } else if constexpr (kIsText<M>) {
        AssignReadText(v, content.text);
    } else if constexpr (std::is_same_v<M, StringList>) {
        v = content.escaped.empty() ? SplitLines(content.text) : XmlEscapedLines(content.escaped);
    } else if constexpr (IsXmlInteger<M>() || std::is_same_v<M, bool>) {
        // Most flags and many numbers are one digit.
        const std::string_view text = content.text;
        int32_t value = 0;
        if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
            value = text[0] - '0';
        } else if (content.present) {
            value = StrToInt(text);
        }
        if constexpr (std::is_same_v<M, bool>) {
            v = value != 0;
        } else {
            v = static_cast<M>(value);
        }
    } else if constexpr (std::is_same_v<M, Guid>) {
        const std::optional<Guid> guid = GuidFromString(content.text);
        if (!guid) {
            object.RaiseInvalidGuid(elementName, content.text);
        }
        v = *guid;
    }
}

template <class M>
void ReadXmlValue(const TBase& object, const TXmlElement& element, M& v) {
    if constexpr (std::is_same_v<M, StringList>) {
        v = element.AsLines();
    } else if constexpr (kReadsXmlText<M>) {
        const std::string text = element.AsText();
        ReadXmlText(object, element.Name(), {text, element.FirstText() != nullptr}, v);
    } else if constexpr (std::is_same_v<M, Font>) {
        ReadXmlFont(element, v);
    } else if constexpr (std::is_same_v<M, Point>) {
        ReadXmlPoint(element, v);
    } else if constexpr (std::is_same_v<M, std::vector<Point>>) {
        ReadPointList(element, v);
    } else if constexpr (std::is_same_v<M, double>) {
        v = ReadXmlDateTime(element);
    }
}

}  // namespace fieldio

}  // namespace zentaro
