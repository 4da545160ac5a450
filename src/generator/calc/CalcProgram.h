#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generator/calc/CalcPostfix.h"
#include "generator/calc/CalcScanner.h"

namespace zentaro {

// An expression scanned once: its tokens in order, ending with End, and the names of variables
// upper-cased, and the steps of a run in postfix order. A text with a lexical fault keeps the
// tokens read before it and the fault's message, raised when a run reaches that point, so a run
// does what scanning as it goes did.
struct CalcProgram {
    std::vector<CalcToken> tokens;
    std::vector<CalcStep> steps;
    std::optional<std::string> fault;
};

// Brackets nested deeper than this are refused.
inline constexpr int kMaxCalcBracketDepth = 255;

class CalcHost;

// TRUE, FALSE, CR and TB: names the calculator resolves before its host.
bool IsCalculatorName(std::string_view upperName);

// host, when given, prepares the program's macro calls.
CalcProgram ScanCalcProgram(std::string_view text, char stringTerm, const CalcFunctionTable& functions,
                            CalcHost* host = nullptr);

// Scanned expressions by text, for a host that evaluates the same texts again and again (the
// generator: the same template lines for every table and column). A program stays valid while a
// run holds it, even when the cache forgets it; the cache forgets everything once it holds
// kMaxEntries texts, so computed texts cannot make it grow without end.
class CalcProgramCache {
public:
    static constexpr size_t kMaxEntries = 20000;

    std::shared_ptr<const CalcProgram> Get(std::string_view text, char stringTerm, const CalcFunctionTable& functions,
                                           CalcHost* host = nullptr);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, std::shared_ptr<const CalcProgram>, Hash, std::equal_to<>>;

    // Programs depend on the string delimiter, the function table and the host as well as on the text.
    char stringTerm_ = '\0';
    const CalcFunctionTable* functions_ = nullptr;
    CalcHost* host_ = nullptr;
    Map programs_;
};

}  // namespace zentaro
