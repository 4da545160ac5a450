#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zentaro {

// Codes of the calculator's built-in functions. Codes from 400 are the generator's macros; a
// function (not a macro) from 500 on is applied by the host.
enum class CalcCode : uint16_t {
    Round = 1,
    Trunc,
    RoundUp,
    Rnd,
    Rand,
    Min,
    Max,
    Sqr,
    Sqrt,
    Exp,
    Dph,
    Rdph,
    Div,
    Mod,
    Sin,
    Cos,
    Tan,
    Cotan,
    ArcSin,
    ArcCos,
    ArcTan,
    ArcCotan,
    Abs,
    Int,
    Fakt,
    Pi,
    Ln,
    Upper = 100,
    Lower,
    Copy,
    Delete,
    Insert,
    Length,
    Pos,
    IntToStr,
    StrToInt,
    ShowMessage,
    Sp,
    Empty,
    YesNo,
    Trim,
    If = 301,
    True,
    False,
};

inline constexpr uint16_t kFirstHostFunctionCode = 500;

struct CalcFunction {
    std::string name;  // at most kCalcNameLength characters, as registered
    uint16_t code = 0;
    uint8_t argCount = 0;  // as registered; calls are not checked against it
    bool isMacro = false;
};

// The names a calculator knows: its built-in functions and the generator's macro names. Names
// count by their first kCalcNameLength characters; the first registration of a name wins. Built
// once and shared read-only; a host with functions of its own builds its own table from
// WithBuiltins().
class CalcFunctionTable {
public:
    static constexpr size_t kCalcNameLength = 15;

    // The built-in functions and the generator macros.
    static const CalcFunctionTable& Builtin();
    static CalcFunctionTable WithBuiltins();

    void Register(std::string_view name, uint16_t code, bool isMacro, uint8_t argCount);

    // ASCII case does not count; nullptr when there is no function (macro) of that name.
    const CalcFunction* FindFunction(std::string_view name) const;
    const CalcFunction* FindMacro(std::string_view name) const;

    const std::vector<CalcFunction>& Entries() const { return entries_; }

private:
    static std::string Key(std::string_view name);

    std::vector<CalcFunction> entries_;  // registration order
    std::unordered_map<std::string, size_t> functions_;
    std::unordered_map<std::string, size_t> macros_;
};

}  // namespace zentaro
