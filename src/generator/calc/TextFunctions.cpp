#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "generator/calc/CalcArith.h"
#include "generator/calc/CalcBuiltins.h"
#include "generator/calc/CalcFunctionTable.h"
#include "generator/calc/CalcHost.h"
#include "generator/calc/TZasobnik.h"
#include "model/common/CalcError.h"
#include "model/common/Cp1250.h"
#include "model/common/Text.h"

namespace zentaro {

using namespace calc;

namespace {

// A 32-bit integer: optional blanks and sign, then decimal digits or "$" and hexadecimal digits
// (which give the 32-bit pattern, $FFFFFFFF being -1).
int32_t ParseInteger(const std::string& text) {
    int32_t value = 0;
    if (TryStrToInt(text, value)) {
        return value;
    }
    const std::string trimmed = TrimBlanks(text);
    size_t pos = 0;
    const bool negative = !trimmed.empty() && trimmed[0] == '-';
    if (!trimmed.empty() && (trimmed[0] == '-' || trimmed[0] == '+')) {
        ++pos;
    }
    bool valid = pos + 1 < trimmed.size() && trimmed[pos] == '$';
    uint64_t pattern = 0;
    for (++pos; valid && pos < trimmed.size(); ++pos) {
        const int digit = HexDigitValue(trimmed[pos]);
        pattern = pattern * 16 + static_cast<uint64_t>(digit);
        valid = digit >= 0 && pattern <= 0xFFFFFFFFu;
    }
    if (valid) {
        const auto bits = static_cast<uint32_t>(pattern);
        return static_cast<int32_t>(negative ? 0u - bits : bits);
    }
    throw ECalcError("'" + text + "' is not a valid integer value");
}

// 1-based positions and counts clamped to the text, as the string functions take them.
size_t Position(double x) {
    return static_cast<size_t>(std::max(ClampInt32(x), 1));
}

std::string Copy(const std::string& s, double index, double count) {
    const size_t i = Position(index);
    const int32_t n = ClampInt32(count);
    if (i > s.size() || n < 0) {
        return {};
    }
    return s.substr(i - 1, static_cast<size_t>(n));
}

std::string Delete(std::string s, double index, double count) {
    const int32_t i = ClampInt32(index);
    const int32_t n = ClampInt32(count);
    if (i < 1 || static_cast<size_t>(i) > s.size() || n < 1) {
        return s;
    }
    return s.erase(static_cast<size_t>(i) - 1, static_cast<size_t>(n));
}

std::string Insert(std::string s, const std::string& part, double index) {
    const size_t at = std::min(Position(index), s.size() + 1);
    return s.insert(at - 1, part);
}

}  // namespace

void ApplyTextFunction(uint16_t code, TZasobnik& stack, CalcHost& host) {
    switch (static_cast<CalcCode>(code)) {
        case CalcCode::Upper:
            stack.PushString(cp1250::UpperCase(stack.PopString()));
            break;
        case CalcCode::Lower:
            stack.PushString(cp1250::LowerCase(stack.PopString()));
            break;
        case CalcCode::Copy: {
            const double count = stack.PopReal();
            const double index = stack.PopReal();
            stack.PushString(Copy(stack.PopString(), index, count));
            break;
        }
        case CalcCode::Delete: {
            const double count = stack.PopReal();
            const double index = stack.PopReal();
            stack.PushString(Delete(stack.PopString(), index, count));
            break;
        }
        case CalcCode::Insert: {
            const double index = stack.PopReal();
            const std::string part = stack.PopString();
            stack.PushString(Insert(stack.PopString(), part, index));
            break;
        }
        case CalcCode::Length:
            stack.PushReal(static_cast<double>(stack.PopString().size()));
            break;
        case CalcCode::Pos: {
            const std::string text = stack.PopString();
            const std::string part = stack.PopString();
            const size_t at = part.empty() ? std::string::npos : text.find(part);
            stack.PushReal(at == std::string::npos ? 0 : static_cast<double>(at + 1));
            break;
        }
        case CalcCode::IntToStr:
            stack.PushString(std::to_string(TruncInt64(stack.PopReal())));
            break;
        case CalcCode::StrToInt:
            stack.PushReal(ParseInteger(stack.PopString()));
            break;
        case CalcCode::ShowMessage:
            host.ShowMessage(stack.PopString());
            stack.PushString({});
            break;
        case CalcCode::Sp:
            stack.PushString(Spaces(static_cast<int>(TruncInt64(stack.PopReal()) & 0xFF)));
            break;
        case CalcCode::Empty:
            stack.PushBool(TrimBlanks(stack.PopString()).empty());
            break;
        case CalcCode::YesNo:
            stack.PushString(stack.PopBool() ? "YES" : "NO");
            break;
        case CalcCode::Trim:
            stack.PushString(TrimBlanks(stack.PopString()));
            break;
        case CalcCode::If:
            stack.ChooseBranch();
            break;
        case CalcCode::True:
            stack.PushBool(true);
            break;
        case CalcCode::False:
            stack.PushBool(false);
            break;
        default:
            break;
    }
}

}  // namespace zentaro
