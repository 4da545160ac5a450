/*
 * Scans an expression into tokens and postfix steps once and keeps the result for reuse. The
 * brackets of the whole text are checked before the first token is read, then a given host may
 * prepare variables, macros and literals as they come. A calculation error on the way is stored in
 * the program instead of thrown, and the steps are built from whatever tokens were read. The cache
 * hands out shared programs, faulty ones included.
 */
#include "generator/calc/CalcProgram.h"

#include "generator/calc/CalcHost.h"
#include "model/common/CalcError.h"
#include "model/common/Cp1250.h"

namespace zentaro {

namespace {

// Counted outside string literals: a ")" before its "(" is as unpaired as a ")" too many.
void CheckBrackets(std::string_view text, char stringTerm) {
    int depth = 0;
    bool literal = false;
    for (const char c : text) {
        if (c == stringTerm) {
            literal = !literal;
        } else if (!literal && c == '(') {
            // The 255th nested bracket passes and the 256th is refused.
            if (++depth > kMaxCalcBracketDepth) {
                throw ECalcError("Brackets are nested too deeply.");
            }
        } else if (!literal && c == ')' && --depth < 0) {
            throw ECalcError("Unpaired Brackets.");
        }
    }
    if (depth > 0) {
        throw ECalcError("Right bracket is missing.");
    }
}

}  // namespace

bool IsCalculatorName(std::string_view upperName) {
    return upperName == "TRUE" || upperName == "FALSE" || upperName == "CR" || upperName == "TB";
}

CalcProgram ScanCalcProgram(std::string_view text, char stringTerm, const CalcFunctionTable& functions,
                            CalcHost* host) {
    CalcProgram program;
    try {
        // A fault here leaves the program with no tokens and no steps, even when the text starts
        // with valid ones.
        CheckBrackets(text, stringTerm);
        CalcScanner scanner(text, stringTerm, functions);
        for (;;) {
            // Next() refills one token of its own, so a copy is stored; the reference taken below
            // holds only until the next push_back.
            program.tokens.push_back(scanner.Next());
            CalcToken& token = program.tokens.back();
            if (token.kind == CalcTokenKind::Variable) {
                token.text = cp1250::UpperCase(token.text);
                if (host != nullptr && !IsCalculatorName(token.text)) {
                    token.prepared = host->PrepareVariable(token.text);
                }
            } else if (token.kind == CalcTokenKind::Macro && host != nullptr) {
                token.prepared = host->PrepareMacro(token.text);
            } else if (token.kind == CalcTokenKind::String && host != nullptr) {
                token.rewritten = host->RewritesString(token.text);
            } else if (token.kind == CalcTokenKind::End) {
                break;
            }
        }
    } catch (const ECalcError& e) {
        // Only calculation errors become part of the program; an ECalcAbort thrown by the host
        // passes through to the caller.
        program.fault = e.Message();
    }
    program.steps = PostfixSteps(program.tokens);
    return program;
}

std::shared_ptr<const CalcProgram> CalcProgramCache::Get(std::string_view text, char stringTerm,
                                                         const CalcFunctionTable& functions, CalcHost* host) {
    // Table and host are compared by address, so functions registered later in the same table do
    // not refresh programs already held.
    if (stringTerm != stringTerm_ || &functions != functions_ || host != host_) {
        programs_.clear();
        stringTerm_ = stringTerm;
        functions_ = &functions;
        host_ = host;
    }
    if (const auto found = programs_.find(text); found != programs_.end()) {
        return found->second;
    }
    if (programs_.size() >= kMaxEntries) {
        programs_.clear();
    }
    // Scanned before it is stored, so an exception that leaves the scan adds no entry.
    auto program = std::make_shared<const CalcProgram>(ScanCalcProgram(text, stringTerm, functions, host));
    programs_.emplace(std::string(text), program);
    return program;
}

}  // namespace zentaro
