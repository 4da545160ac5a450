#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace zentaro {

class CalcFunctionTable;
class CalcPrepared;

enum class CalcOperator : uint8_t {
    Multiply,
    Divide,
    Power,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Plus,
    Minus,
    UnaryPlus,
    UnaryMinus,
    And,
    Or,
    Not,
};

enum class CalcTokenKind : uint8_t {
    None,  // before the first token
    End,
    Number,
    String,
    Variable,
    Operator,
    Function,
    Macro,
    Comma,
    OpenBracket,
    CloseBracket,
};

struct CalcToken {
    CalcTokenKind kind = CalcTokenKind::None;
    CalcOperator op = CalcOperator::Plus;
    uint16_t code = 0;  // of a function
    double number = 0;
    std::string text;  // literal text, variable or function name, whole macro call
    // Of a literal: false when the host said, as the program was scanned, that it leaves it as it is.
    bool rewritten = true;
    // What the host made of a macro call when the program was scanned (see CalcHost::PrepareMacro).
    std::shared_ptr<const CalcPrepared> prepared;
};

// Reads the tokens of an expression one at a time. Expects brackets that close after they open
// (TCalc checks that first); lexical faults are ECalcError.
class CalcScanner {
public:
    CalcScanner(std::string_view text, char stringTerm, const CalcFunctionTable& functions)
        : text_(text), stringTerm_(stringTerm), functions_(functions) {}

    const CalcToken& Next();

private:
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void ReadNumber();
    void ReadString();
    void ReadName();
    void ReadMacroCall(size_t nameStart);
    void ReadOperator();
    void SetOperator(CalcOperator op, size_t length);
    // "+" and "-" are infix after a value; "-" after a macro call is unary.
    bool FollowsValue(bool macroCounts) const;

    std::string_view text_;
    char stringTerm_;
    const CalcFunctionTable& functions_;
    size_t pos_ = 0;
    CalcTokenKind previous_ = CalcTokenKind::None;
    CalcToken token_;
};

}  // namespace zentaro
