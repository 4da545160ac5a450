/*
 * Splits an expression into tokens, one per call of Next(), which picks a reader by the first
 * character. The readers share the position in the text and the token being filled; the kind of
 * the token before decides whether a plus or minus is a sign. An ordinary function call comes out
 * piecewise as name, brackets and arguments, but a macro call becomes one token holding its whole
 * text. Faults are thrown as ECalcError.
 */
#include "generator/calc/CalcScanner.h"

#include <charconv>

#include "generator/calc/CalcArith.h"
#include "generator/calc/CalcFunctionTable.h"
#include "model/common/Ascii.h"
#include "model/common/CalcError.h"
#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

bool IsNameChar(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '.';
}

}  // namespace

// The token returned is overwritten by the next call. Its number and operator are not reset, so
// they mean something only under their own kind.
const CalcToken& CalcScanner::Next() {
    previous_ = token_.kind;
    token_.text.clear();
    token_.code = 0;
    while (Peek() == ' ' || Peek() == '\r' || Peek() == '\n') {
        ++pos_;
    }
    const char c = Peek();
    // Tested by position and not by character, so a NUL byte in the text is not taken for its end.
    if (pos_ >= text_.size()) {
        token_.kind = CalcTokenKind::End;
    } else if (IsAsciiDigit(c)) {
        ReadNumber();
    } else if (c == stringTerm_) {
        ReadString();
    } else if (IsAsciiLetter(c)) {
        ReadName();
    } else {
        ReadOperator();
    }
    return token_;
}

// Knows no sign or exponent: -5 arrives as two tokens, and 1E5 reads as the number 1 followed by
// the name E5. A point may end a number, as in 2., but not begin one, since Next() comes here only
// for a digit.
void CalcScanner::ReadNumber() {
    const size_t start = pos_;
    bool point = false;
    for (; IsAsciiDigit(Peek()) || Peek() == '.'; ++pos_) {
        if (Peek() == '.') {
            if (point) {
                throw ECalcError("Mis-spelled number.");
            }
            point = true;
        }
    }
    // Digits and one point: always a number, read with "." whatever the locale.
    const std::string_view digits = text_.substr(start, pos_ - start);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw ECalcError(calc::kOverflow);
    }
    token_.kind = CalcTokenKind::Number;
    token_.number = value;
}

// The delimiter cannot be escaped: with ' as delimiter, 'it''s' gives two string tokens, it and s.
void CalcScanner::ReadString() {
    const size_t start = ++pos_;
    const size_t close = text_.find(stringTerm_, start);
    if (close == std::string_view::npos) {
        pos_ = text_.size();
        throw ECalcError("Unclosed string");
    }
    token_.kind = CalcTokenKind::String;
    token_.text.assign(text_.substr(start, close - start));
    pos_ = close + 1;
}

void CalcScanner::ReadName() {
    const size_t start = pos_;
    while (IsNameChar(Peek())) {
        ++pos_;
    }
    const std::string_view name = text_.substr(start, pos_ - start);
    // The word operators are matched before the bracket test, so NOT(x) is an operator and not a
    // call. Whole names are compared, which leaves ANDY a variable.
    if (cp1250::SameTextAscii(name, "AND")) {
        return SetOperator(CalcOperator::And, 0);
    }
    if (cp1250::SameTextAscii(name, "OR")) {
        return SetOperator(CalcOperator::Or, 0);
    }
    if (cp1250::SameTextAscii(name, "NOT")) {
        return SetOperator(CalcOperator::Not, 0);
    }
    token_.text.assign(name);
    // The bracket has to touch the name: MAX (1,2) with a space yields a variable. After a
    // function name the bracket stays unread and comes out as the next token.
    if (Peek() != '(') {
        token_.kind = CalcTokenKind::Variable;
        return;
    }
    // Functions are asked first, so a name registered as both is a function.
    if (const CalcFunction* function = functions_.FindFunction(name)) {
        token_.kind = CalcTokenKind::Function;
        token_.code = function->code;
        return;
    }
    if (functions_.FindMacro(name) == nullptr) {
        throw ECalcError("Macro " + std::string(name) + " is unknown");
    }
    ReadMacroCall(start);
}

// The whole call up to its closing bracket; brackets inside string literals do not count.
void CalcScanner::ReadMacroCall(size_t nameStart) {
    // The loop starts at the open bracket that ReadName saw, so depth is 1 after the first
    // character and returns to 0 only at its partner: FORCOL(a,(b)) ends at the second closing
    // bracket.
    int depth = 0;
    bool literal = false;
    for (; pos_ < text_.size(); ++pos_) {
        const char c = text_[pos_];
        if (c == stringTerm_) {
            literal = !literal;
        } else if (!literal && c == '(') {
            ++depth;
        } else if (!literal && c == ')' && --depth == 0) {
            ++pos_;
            token_.kind = CalcTokenKind::Macro;
            token_.text.assign(text_.substr(nameStart, pos_ - nameStart));
            return;
        }
    }
    throw ECalcError("Right bracket is missing.");
}

// The length is 0 for word operators, whose characters ReadName has already passed.
void CalcScanner::SetOperator(CalcOperator op, size_t length) {
    pos_ += length;
    token_.kind = CalcTokenKind::Operator;
    token_.op = op;
}

// Tells a joining plus or minus from a sign. In 3-(-2) the first minus follows a number and joins
// two operands, the second follows an open bracket and is a sign. After a macro call the caller's
// flag decides.
bool CalcScanner::FollowsValue(bool macroCounts) const {
    switch (previous_) {
        case CalcTokenKind::Number:
        case CalcTokenKind::String:
        case CalcTokenKind::Variable:
        case CalcTokenKind::Function:
        case CalcTokenKind::CloseBracket:
            return true;
        case CalcTokenKind::Macro:
            return macroCounts;
        default:
            return false;
    }
}

void CalcScanner::ReadOperator() {
    const char c = Peek();
    // Zero at the end of the text, so a final > or < reads as the one-character operator.
    const char next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
    switch (c) {
        case '*':
            return SetOperator(CalcOperator::Multiply, 1);
        case '/':
            return SetOperator(CalcOperator::Divide, 1);
        case '^':
            return SetOperator(CalcOperator::Power, 1);
        case '=':
            return SetOperator(CalcOperator::Equal, 1);
        case '>':
            return next == '=' ? SetOperator(CalcOperator::GreaterEqual, 2) : SetOperator(CalcOperator::Greater, 1);
        case '<':
            if (next == '=') {
                return SetOperator(CalcOperator::LessEqual, 2);
            }
            return next == '>' ? SetOperator(CalcOperator::NotEqual, 2) : SetOperator(CalcOperator::Less, 1);
        case '!':
            return next == '=' ? SetOperator(CalcOperator::NotEqual, 2) : SetOperator(CalcOperator::Not, 1);
        case '+':
            return SetOperator(FollowsValue(true) ? CalcOperator::Plus : CalcOperator::UnaryPlus, 1);
        case '-':
            return SetOperator(FollowsValue(false) ? CalcOperator::Minus : CalcOperator::UnaryMinus, 1);
        default:
            break;
    }
    ++pos_;
    switch (c) {
        case '(':
            token_.kind = CalcTokenKind::OpenBracket;
            return;
        case ')':
            token_.kind = CalcTokenKind::CloseBracket;
            return;
        case ',':
            token_.kind = CalcTokenKind::Comma;
            return;
        default:
            // Whatever no branch above knows ends here, such as a leading point or a tab, which
            // Next() does not skip as a blank.
            throw ECalcError("Error ");
    }
}

}  // namespace zentaro
