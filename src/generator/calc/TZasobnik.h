#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/automation/DispatchHandle.h"

namespace zentaro {

// Type codes of calculator values.
enum class CalcType : uint8_t { Real = 0, String = 1, Boolean = 2, Object = 4 };

// One value of the calculator. convertible: it may also be read as a string, a boolean or an
// object (see TZasobnik).
struct CalcValue {
    CalcType type = CalcType::Real;
    bool convertible = false;
    bool boolean = false;
    double real = 0;
    std::string text;
    // A literal's text, read in place of text (then empty); see TZasobnik::PushLiteral.
    const std::string* literal = nullptr;
    DispatchHandle object;

    const std::string& Text() const { return literal != nullptr ? *literal : text; }
};

// The typed value stack of the expression calculator. A convertible entry (what the host pushes
// for a variable) may also be popped as a string, a boolean or an object: a convertible string
// is true unless it is blank or "0", a convertible boolean reads as "1" or "0". Every pop checks
// before it removes, so a failed pop (ECalcError) leaves the entry in place.
class TZasobnik {
public:
    void PushReal(double x);
    void PushString(std::string&& s);
    // A text that stays where it is (a literal of a scanned expression): copied once, into the entry.
    void PushString(const std::string& s);
    // A text that outlives the entry (a literal of the program being run): not copied until it is
    // popped or changed.
    void PushLiteral(const std::string& s);
    void PushStringVar(std::string s);
    void PushBool(bool b);
    void PushBoolVar(bool b);
    // A null handle stands for "no object".
    void PushObject(DispatchHandle o);

    double PopReal();
    std::string PopString();
    // PopString into out, which takes the entry's text by a swap (no new string).
    void PopStringInto(std::string& out);
    bool PopBool();
    // An object that was freed after it was pushed is an error, never a dangling read.
    DispatchHandle PopObject();

    CalcType TopKind() const;
    bool IsEmpty() const { return entries_.empty(); }
    size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    // Pops count values of the type of source's top and pushes them plain onto this stack; an
    // object on top stays where it is. With this stack as source and count 1 it makes the top
    // entry plain.
    void MoveTop(TZasobnik& source, int count);

    // Pops the top string and appends it to the entry below, read as PopString reads it, which
    // becomes a plain string: what b = PopString(), PushString(PopString() + b) gives, in place.
    void AppendTopToNext();
    // What MoveTop(*this, 1) does, in place; an empty stack stays as it is.
    void MakeTopPlain();

    // IF's arguments on top (condition, then, otherwise) become the branch the condition chooses,
    // made plain, in place. The checks are those of popping the two branches by their own types and
    // then the condition as a boolean, in that order.
    void ChooseBranch();

private:
    const CalcValue& Top() const;
    CalcValue TakeTop();

    std::vector<CalcValue> entries_;
};

}  // namespace zentaro
