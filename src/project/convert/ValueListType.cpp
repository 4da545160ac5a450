/*
 * Handles types whose values are listed in the user type text, and turns such a list into a length
 * and a check when the new type does not take it. ResolveList drives the rest: it compares the
 * kinds of the old and new type, parses the text, measures the values and writes the check. Both
 * public overloads of ResolveValueList end in that one template.
 */
#include "project/convert/ValueListType.h"

#include <algorithm>
#include <limits>

#include "model/common/Cp1250.h"
#include "model/objects/TAtribut.h"
#include "model/objects/TDict_item.h"
#include "model/objects/TTyp.h"

namespace zentaro {

namespace {

void SkipBlanks(std::string_view text, size_t& i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) {
        ++i;
    }
}

template <class TObject>
void ResolveList(TObject& object, const TTyp& oldType, const TTyp& newType) {
    const ValueListKind kind = ValueListKindOf(oldType);
    // With the same kind on both sides the list is still valid for the new type, so text, length
    // and check stay untouched.
    if (kind == ValueListKind::kNone || ValueListKindOf(newType) == kind) {
        return;
    }
    const std::optional<StringList> values = ParseValueList(object.USERDATATYPE);
    if (!values) {
        return;
    }
    if (newType.LLENGTH) {
        int32_t length = ValueListLength(kind, *values);
        // The clamp takes both numbers, so the scale is a scratch copy; only the length is written
        // back.
        int32_t scale = object.DECIMAL;
        newType.ClampLengthScale(length, scale);
        object.LENGTH = length;
    }
    if (kind == ValueListKind::kOneOf) {
        const std::string check = "%colname% IN (" + FormatValueList(*values) + ")";
        // The old check is bracketed so that an OR inside it stays together: a OR b becomes (a OR
        // b) AND %colname% IN ('small','large').
        object.CHECK = IsBlank(object.CHECK) ? check : "(" + TrimBlanks(object.CHECK) + ") AND " + check;
    }
    object.USERDATATYPE.clear();
}

// One literal starting at text[i] == '\''; i ends after its closing quote.
std::optional<std::string> ReadLiteral(std::string_view text, size_t& i) {
    std::string value;
    // Starts after the opening quote. A doubled quote adds one quote and skips both, so 'it''s'
    // yields it's; text that ends before a closing quote yields nullopt.
    for (++i; i < text.size(); ++i) {
        if (text[i] != '\'') {
            value += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\'') {
            value += '\'';
            ++i;
        } else {
            ++i;
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

ValueListKind ValueListKindOf(const TTyp& type) {
    const std::string code = cp1250::UpperCase(TrimBlanks(type.TRANSFORMCODE));
    if (code == "ENUM") {
        return ValueListKind::kOneOf;
    }
    if (code == "SET") {
        return ValueListKind::kSetOf;
    }
    return ValueListKind::kNone;
}

std::optional<StringList> ParseValueList(std::string_view text) {
    StringList values;
    size_t i = 0;
    // Each pass needs one literal, followed by the end of the text or a comma. A comma calls for
    // another literal, so both an empty text and a trailing comma give nullopt.
    while (true) {
        SkipBlanks(text, i);
        if (i >= text.size() || text[i] != '\'') {
            return std::nullopt;
        }
        std::optional<std::string> value = ReadLiteral(text, i);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(std::move(*value));
        SkipBlanks(text, i);
        if (i == text.size()) {
            return values;
        }
        if (text[i] != ',') {
            return std::nullopt;
        }
        ++i;
    }
}

std::string FormatValueList(const StringList& values) {
    std::string text;
    for (const std::string& value : values) {
        // Every value adds at least its two quotes, so text is empty only before the first one; an
        // empty value still gets its comma, as in '','a'.
        if (!text.empty()) {
            text += ',';
        }
        text += '\'';
        for (const char c : value) {
            text += c;
            if (c == '\'') {
                text += '\'';
            }
        }
        text += '\'';
    }
    return text;
}

int32_t ValueListLength(ValueListKind kind, const StringList& values) {
    size_t length = 0;
    for (const std::string& value : values) {
        // For small, medium and large a one-of list needs 6, the longest; a set adds up 5 + 6 + 5
        // and, below, 2 commas, which makes 18.
        length = kind == ValueListKind::kSetOf ? length + value.size() : std::max(length, value.size());
    }
    if (kind == ValueListKind::kSetOf && !values.empty()) {
        length += values.size() - 1;
    }
    // Limited before the cast, so that a huge total cannot turn into a negative length.
    return static_cast<int32_t>(std::min<size_t>(length, std::numeric_limits<int32_t>::max()));
}

void ResolveValueList(TAtribut& column, const TTyp& oldType, const TTyp& newType) {
    ResolveList(column, oldType, newType);
}

void ResolveValueList(TDict_item& dictType, const TTyp& oldType, const TTyp& newType) {
    ResolveList(dictType, oldType, newType);
}

}  // namespace zentaro
