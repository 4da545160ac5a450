/*
 * Reorders scanned tokens so that a run can work through them with a value stack alone. Operands
 * go straight to the output; operators and functions wait in PostfixWriter until a later token of
 * no higher priority, or the end, writes them. Brackets only shift the priority of what they hold.
 * With 2*(3+4) the star waits at 4 and the plus at 3+9=12, which gives 2 3 4 + *.
 */
#include "generator/calc/CalcPostfix.h"

#include <limits>

namespace zentaro {

namespace {

// Each bracket level adds this to the priorities of what it holds.
constexpr int kBracketStep = 9;
// Lowest at its own depth, yet above the function outside the bracket: in MAX(1+2,3) the comma
// reduces down to 10, which writes the plus at 12 and leaves MAX waiting at 8.
constexpr int kCommaPriority = 1;
// The highest base priority. kBracketStep has to stay above it, so that even a comma inside a
// bracket (1+9) outranks anything outside.
constexpr int kFunctionPriority = 8;

// Comparisons bind weakest, so a=1 AND b=2 groups as (a=(1 AND b))=2 unless the comparisons are
// bracketed. Signs bind tighter than the power, so -2^2 is (-2)^2.
int BasePriority(CalcOperator op) {
    switch (op) {
        case CalcOperator::Equal:
        case CalcOperator::NotEqual:
        case CalcOperator::Less:
        case CalcOperator::LessEqual:
        case CalcOperator::Greater:
        case CalcOperator::GreaterEqual:
            return 2;
        case CalcOperator::Plus:
        case CalcOperator::Minus:
        case CalcOperator::Or:
            return 3;
        case CalcOperator::Multiply:
        case CalcOperator::Divide:
        case CalcOperator::And:
            return 4;
        case CalcOperator::Not:
            return 5;
        case CalcOperator::Power:
            return 6;
        case CalcOperator::UnaryPlus:
        case CalcOperator::UnaryMinus:
            return 7;
    }
    return 0;
}

bool IsPrefix(CalcOperator op) {
    return op == CalcOperator::Not || op == CalcOperator::UnaryMinus || op == CalcOperator::UnaryPlus;
}

struct Pending {
    CalcStep step;
    int priority = 0;
};

class PostfixWriter {
public:
    // Writes every pending entry of at least that priority.
    void Reduce(int priority) {
        while (!pending_.empty() && pending_.back().priority >= priority) {
            steps.push_back(pending_.back().step);
            pending_.pop_back();
        }
    }
    void Defer(const CalcStep& step, int priority) { pending_.push_back({step, priority}); }

    std::vector<CalcStep> steps;

private:
    std::vector<Pending> pending_;
};

}  // namespace

std::vector<CalcStep> PostfixSteps(const std::vector<CalcToken>& tokens) {
    PostfixWriter writer;
    int depth = 0;
    // Where an operand must come, every pending operator still waits for it.
    bool operandDue = true;
    for (uint32_t i = 0; i < tokens.size(); ++i) {
        const CalcToken& token = tokens[i];
        const bool prefixDue = operandDue;
        operandDue = token.kind == CalcTokenKind::Operator || token.kind == CalcTokenKind::Function ||
                     token.kind == CalcTokenKind::Comma || token.kind == CalcTokenKind::OpenBracket;
        switch (token.kind) {
            case CalcTokenKind::Number:
            case CalcTokenKind::String:
            case CalcTokenKind::Variable:
            case CalcTokenKind::Macro:
                writer.steps.push_back({CalcStep::Kind::Operand, CalcOperator::Plus, 0, i});
                break;
            case CalcTokenKind::Operator: {
                const int priority = BasePriority(token.op) + kBracketStep * depth;
                // A prefix operator in an operand's place completes nothing: "2+--3", "NOT NOT x".
                if (!(prefixDue && IsPrefix(token.op))) {
                    // Equal priority is written as well, which groups operators from the left:
                    // 10-4-3 becomes 10 4 - 3 -, that is 3.
                    writer.Reduce(priority);
                }
                writer.Defer({CalcStep::Kind::Operator, token.op, 0, i}, priority);
                break;
            }
            case CalcTokenKind::Function: {
                const int priority = kFunctionPriority + kBracketStep * depth;
                writer.Reduce(priority);
                writer.Defer({CalcStep::Kind::Function, CalcOperator::Plus, token.code, i}, priority);
                break;
            }
            case CalcTokenKind::Comma:
                writer.Reduce(kCommaPriority + kBracketStep * depth);
                break;
            case CalcTokenKind::OpenBracket:
                ++depth;
                break;
            case CalcTokenKind::CloseBracket:
                --depth;
                break;
            case CalcTokenKind::None:
            case CalcTokenKind::End:
                // Lower than any real priority, so nothing stays pending before the End step.
                writer.Reduce(std::numeric_limits<int>::min());
                writer.steps.push_back({CalcStep::Kind::End, CalcOperator::Plus, 0, i});
                return std::move(writer.steps);
        }
    }
    // Reached when the tokens stop without an end token; operators still waiting are not written.
    return std::move(writer.steps);
}

}  // namespace zentaro
