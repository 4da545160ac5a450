#include "model/objects/TTyp.h"

#include <algorithm>

#include "model/base/AbstractError.h"
#include "model/base/FieldTable.h"

namespace zentaro {

namespace {

// -1 when the text is not a decimal integer.
int32_t SizeOrNone(std::string_view text) {
    int32_t value = 0;
    return TryStrToInt(text, value) ? value : -1;
}

}  // namespace

const FieldTable& TTyp::Fields() {
    static const FieldTable table = FieldTable::Build<TTyp>(nullptr, [](FieldTableBuilder<TTyp>& t) {
        t.XmlElement("TYPE");
        t.Xml("PHNAME", &TTyp::PHNAME, XmlForm::Text);
        t.Xml("LLENGTH", &TTyp::LLENGTH, XmlForm::Bool);
        t.Xml("LDECIMAL", &TTyp::LDECIMAL, XmlForm::Bool);
        t.Xml("MAXLENGTH", &TTyp::MAXLENGTH, XmlForm::Int);
        t.Xml("MINLENGTH", &TTyp::MINLENGTH, XmlForm::Int);
        t.Xml("MAXDECIMAL", &TTyp::MAXDECIMAL, XmlForm::Int);
        t.Xml("MINDECIMAL", &TTyp::MINDECIMAL, XmlForm::Int);
        t.Xml("DEFAULTLENGTH", &TTyp::DEFAULTLENGTH, XmlForm::Int);
        t.Xml("DEFAULTDECIMAL", &TTyp::DEFAULTDECIMAL, XmlForm::Int);
        t.Xml("TRANSFORMCODE", &TTyp::TRANSFORMCODE, XmlForm::Text);
        t.Xml("TRANSFORMTO", &TTyp::TRANSFORMTO, XmlForm::Text);
        t.Xml("EXPORTTO", &TTyp::EXPORTTO, XmlForm::Int);
        t.Xml("EXPORTTOLENGTH", &TTyp::EXPORTTOLENGTH, XmlForm::Int);
        t.Xml("EXPORTTODECIMAL", &TTyp::EXPORTTODECIMAL, XmlForm::Int);
    });
    return table;
}

void TTyp::Assign(const TBase& source) {
    TBase::Assign(source);
    const auto& s = dynamic_cast<const TTyp&>(source);
    PHNAME = s.PHNAME;
    LLENGTH = s.LLENGTH;
    LDECIMAL = s.LDECIMAL;
    MAXLENGTH = s.MAXLENGTH;
    MINLENGTH = s.MINLENGTH;
    DEFAULTLENGTH = s.DEFAULTLENGTH;
    MAXDECIMAL = s.MAXDECIMAL;
    MINDECIMAL = s.MINDECIMAL;
    DEFAULTDECIMAL = s.DEFAULTDECIMAL;
    TRANSFORMCODE = s.TRANSFORMCODE;
    TRANSFORMTO = s.TRANSFORMTO;
    EXPORTTO = s.EXPORTTO;
    EXPORTTOLENGTH = s.EXPORTTOLENGTH;
    EXPORTTODECIMAL = s.EXPORTTODECIMAL;
}

void TTyp::ReadTag(ByteReader& reader, uint16_t tag) {
    RaiseAbstractError();
}

void TTyp::ClampLengthScale(int32_t& length, int32_t& scale) const {
    length = std::max(std::min(length, MAXLENGTH), MINLENGTH);
    scale = std::max(std::min(scale, MAXDECIMAL), MINDECIMAL);
}

bool TTyp::ValidateLengthScale(int32_t length, int32_t scale, std::string& message) const {
    StringList lines;
    if (LLENGTH && length < MINLENGTH) {
        lines.push_back(Format("Minimum length %d", MINLENGTH));
    }
    if (LLENGTH && length > MAXLENGTH) {
        lines.push_back(Format("Maximum length %d", MAXLENGTH));
    }
    if (LDECIMAL && scale < MINDECIMAL) {
        lines.push_back(Format("Minimum scale %d", MINDECIMAL));
    }
    if (LDECIMAL && scale > MAXDECIMAL) {
        lines.push_back(Format("Maximum scale %d", MAXDECIMAL));
    }
    message = TrimBlanks(JoinLines(lines));
    return lines.empty();
}

namespace {

// A scale without a length stands in parentheses too: "TIME(3)", never the invalid "TIME,3".
std::string FormatSized(const std::string& name, bool hasLength, bool hasScale, int32_t length, int32_t scale) {
    if (!hasLength && !hasScale) {
        return name;
    }
    std::string text = name;
    text += '(';
    text += std::to_string(hasLength ? length : scale);
    if (hasLength && hasScale) {
        text += ',';
        text += std::to_string(scale);
    }
    text += ')';
    return text;
}

}  // namespace

std::string TTyp::FormatName(int32_t length, int32_t scale) const {
    return FormatSized(NAME, LLENGTH, LDECIMAL, length, scale);
}

std::string TTyp::FormatType(int32_t length, int32_t scale) const {
    return FormatSized(PHNAME, LLENGTH, LDECIMAL, length, scale);
}

void ConvertTypeSize(const TTyp& oldType, const TTyp& newType, int32_t& length, int32_t& scale) {
    length = oldType.LLENGTH ? std::max(newType.MINLENGTH, std::min(length, newType.MAXLENGTH)) : newType.DEFAULTLENGTH;
    scale =
        oldType.LDECIMAL ? std::max(newType.MINDECIMAL, std::min(scale, newType.MAXDECIMAL)) : newType.DEFAULTDECIMAL;
}

void TTyp::ApplyTransformSize(const TTyp& target, int32_t& length, int32_t& scale) const {
    int32_t transformLength = -1;
    int32_t transformScale = -1;
    GetTransformSize(target.TRANSFORMCODE, transformLength, transformScale);
    int32_t clampedLength = transformLength;
    int32_t clampedScale = transformScale;
    target.ClampLengthScale(clampedLength, clampedScale);
    if (transformLength != -1) {
        length = clampedLength;
    }
    if (transformScale != -1) {
        scale = clampedScale;
    }
}

void TTyp::GetTransformSize(std::string_view code, int32_t& length, int32_t& scale) const {
    length = -1;
    scale = -1;
    StringList entries;
    SplitSemicolonList(TRANSFORMTO, entries);
    const std::string wanted = TrimBlanks(code);
    for (const std::string& entry : entries) {
        const size_t firstComma = entry.find(',');
        if (TrimBlanks(entry.substr(0, firstComma)) != wanted) {
            continue;
        }
        if (firstComma == std::string::npos) {
            length = -1;
            scale = -1;
            return;
        }
        const std::string sizes = entry.substr(firstComma + 1);
        const size_t secondComma = sizes.find(',');
        length = SizeOrNone(sizes.substr(0, secondComma));
        scale = secondComma == std::string::npos ? -1 : SizeOrNone(sizes.substr(secondComma + 1));
    }
}

}  // namespace zentaro
