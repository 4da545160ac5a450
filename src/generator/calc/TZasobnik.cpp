/*
 * Keeps the calculator's values in a vector whose last element is the top of the stack. A push
 * sets the fields its type needs and leaves the rest at their defaults; for a variable it also
 * stores the other readings at once, so a pop only picks a field and converts nothing. Pops go
 * through Top, which refuses an empty stack, then check the type, and only then remove the entry.
 * The operations that work in place must reset the fields they no longer need, because a stale
 * literal or flag would change what a later pop reads.
 */
#include "generator/calc/TZasobnik.h"

#include <utility>

#include "model/common/CalcError.h"
#include "model/common/Text.h"

namespace zentaro {

namespace {

// A convertible text is false when it is blank or "0".
bool TextTruth(const std::string& s) {
    // Only the exact text "0" counts after trimming: "00", "0.0" and "FALSE" are all true.
    const std::string_view trimmed = TrimBlanksView(s);
    return !trimmed.empty() && trimmed != "0";
}

}  // namespace

// Entries are built in place: a value moved through a temporary costs its string and handle twice.
void TZasobnik::PushReal(double x) {
    // A new entry is a plain real by default, so the number is all there is to set.
    entries_.emplace_back().real = x;
}

void TZasobnik::PushString(std::string&& s) {
    CalcValue& e = entries_.emplace_back();
    e.type = CalcType::String;
    e.text = std::move(s);
}

void TZasobnik::PushString(const std::string& s) {
    CalcValue& e = entries_.emplace_back();
    e.type = CalcType::String;
    e.text = s;
}

void TZasobnik::PushLiteral(const std::string& s) {
    CalcValue& e = entries_.emplace_back();
    e.type = CalcType::String;
    e.literal = &s;
}

void TZasobnik::PushStringVar(std::string s) {
    CalcValue& e = entries_.emplace_back();
    e.type = CalcType::String;
    e.convertible = true;
    // Must come before the move below, which takes the text out of s.
    e.boolean = TextTruth(s);
    e.text = std::move(s);
}

void TZasobnik::PushBool(bool b) {
    CalcValue& e = entries_.emplace_back();
    e.type = CalcType::Boolean;
    e.boolean = b;
}

void TZasobnik::PushBoolVar(bool b) {
    CalcValue& e = entries_.emplace_back();
    e.type = CalcType::Boolean;
    e.convertible = true;
    e.boolean = b;
    e.text = b ? "1" : "0";
}

void TZasobnik::PushObject(DispatchHandle o) {
    CalcValue& e = entries_.emplace_back();
    e.type = CalcType::Object;
    e.object = std::move(o);
}

const CalcValue& TZasobnik::Top() const {
    if (entries_.empty()) {
        throw ECalcError("Empty stack");
    }
    return entries_.back();
}

// Has no check of its own: the caller must have called Top first, as back() on an empty vector is
// undefined.
CalcValue TZasobnik::TakeTop() {
    CalcValue e = std::move(entries_.back());
    entries_.pop_back();
    return e;
}

// The convertible flag does not help here: a variable holding "12" is a string and cannot be
// popped as a real.
double TZasobnik::PopReal() {
    if (Top().type != CalcType::Real) {
        throw ECalcError("Invalid datatype, should be real.");
    }
    const double real = entries_.back().real;
    entries_.pop_back();
    return real;
}

std::string TZasobnik::PopString() {
    const CalcValue& top = Top();
    if (top.type != CalcType::String && !top.convertible) {
        throw ECalcError("Invalid datatype, should be string.");
    }
    // A literal belongs to the program and has to be copied; the entry's own text can be moved out
    // because the entry is removed next.
    std::string text = top.literal != nullptr ? *top.literal : std::move(entries_.back().text);
    entries_.pop_back();
    return text;
}

void TZasobnik::PopStringInto(std::string& out) {
    const CalcValue& top = Top();
    if (top.type != CalcType::String && !top.convertible) {
        throw ECalcError("Invalid datatype, should be string.");
    }
    if (top.literal != nullptr) {
        out = *top.literal;
    } else {
        // The former contents of out go into the entry and vanish with it.
        out.swap(entries_.back().text);
    }
    entries_.pop_back();
}

bool TZasobnik::PopBool() {
    const CalcValue& top = Top();
    if (top.type != CalcType::Boolean && !top.convertible) {
        throw ECalcError("Invalid datatype, should be boolean.");
    }
    // Copied out first, since top refers to the entry that the next line destroys.
    const bool boolean = top.boolean;
    entries_.pop_back();
    return boolean;
}

DispatchHandle TZasobnik::PopObject() {
    const CalcValue& top = Top();
    if (top.type != CalcType::Object && !top.convertible) {
        throw ECalcError("Invalid datatype, should be object.");
    }
    // A null handle passes as "no object". Convertible strings and booleans hold one, so popping
    // them as an object gives null.
    if (!top.object.IsNull() && !top.object.IsAlive()) {
        throw ECalcError(kObjectGoneMessage);
    }
    return std::move(TakeTop().object);
}

CalcType TZasobnik::TopKind() const {
    return Top().type;
}

// All checks come before the first change, so a failure leaves the three entries as they were. The
// condition's slot then becomes the result and the two entries above it are dropped.
void TZasobnik::ChooseBranch() {
    const size_t count = entries_.size();
    // The checks PopValue and PopBool make, in their order.
    for (size_t i = 1; i <= 3; ++i) {
        if (count < i) {
            throw ECalcError("Empty stack");
        }
        // Counted from the top: 1 is the otherwise branch, 2 the then branch and 3 the condition.
        const CalcValue& e = entries_[count - i];
        if (i == 3) {
            if (e.type != CalcType::Boolean && !e.convertible) {
                throw ECalcError("Invalid datatype, should be boolean.");
            }
        } else if (e.type == CalcType::Object && !e.object.IsNull() && !e.object.IsAlive()) {
            throw ECalcError(kObjectGoneMessage);
        }
    }
    CalcValue& chosen = entries_[count - 3];
    // The condition is read here, before its slot is overwritten. With TRUE, 'a', 'b' as the whole
    // stack, count is 3, slot 0 is the condition and slot 1, 'a', is chosen; slot 0 then holds 'a'
    // and the size drops to 1.
    CalcValue& branch = entries_[chosen.boolean ? count - 2 : count - 1];
    // Only the branch's own field is kept.
    chosen.type = branch.type;
    chosen.convertible = false;
    chosen.boolean = branch.type == CalcType::Boolean && branch.boolean;
    chosen.real = branch.type == CalcType::Real ? branch.real : 0;
    if (branch.type == CalcType::String) {
        // Text and literal go together: for a literal branch the text is empty and the pointer
        // carries the value.
        chosen.text.swap(branch.text);
        chosen.literal = branch.literal;
    } else {
        chosen.text.clear();
        chosen.literal = nullptr;
    }
    if (branch.type == CalcType::Object) {
        chosen.object = std::move(branch.object);
    } else {
        chosen.object = DispatchHandle();
    }
    entries_.resize(count - 2);
}

void TZasobnik::AppendTopToNext() {
    const CalcValue& top = Top();
    if (top.type != CalcType::String && !top.convertible) {
        throw ECalcError("Invalid datatype, should be string.");
    }
    if (entries_.size() < 2) {
        throw ECalcError("Empty stack");
    }
    // The entry below grows in place, so 'a' + 'b' + 'c' keeps extending one string. A convertible
    // true on the left is read by its text: appending 'x' gives "1x".
    CalcValue& e = entries_[entries_.size() - 2];
    if (e.type != CalcType::String && !e.convertible) {
        throw ECalcError("Invalid datatype, should be string.");
    }
    e.type = CalcType::String;
    e.convertible = false;
    e.boolean = false;
    e.real = 0;
    e.object = DispatchHandle();
    // The literal must become the entry's own text before the append, as the program's string may
    // not change. The pointer is cleared because Text prefers it over text.
    if (e.literal != nullptr) {
        e.text = *e.literal;
        e.literal = nullptr;
    }
    e.text += entries_.back().Text();
    entries_.pop_back();
}

void TZasobnik::MakeTopPlain() {
    if (entries_.empty()) {
        return;
    }
    CalcValue& e = entries_.back();
    // Plain entries need no work and objects stay as they are. A literal needs no reset below,
    // since PushLiteral never marks its entry convertible.
    if (e.type == CalcType::Object || !e.convertible) {
        return;
    }
    e.convertible = false;
    e.object = DispatchHandle();
    // Only the reading of the entry's own type survives: a variable holding "0" keeps its text but
    // can no longer be popped as a boolean.
    if (e.type != CalcType::String) {
        e.text.clear();
    }
    if (e.type != CalcType::Boolean) {
        e.boolean = false;
    }
}

// The type is taken once, from the first value. A later value that cannot be read as that type
// raises an error after the earlier ones have moved. Between two stacks the order turns round: 1,
// 2 with 2 on top arrives as 2, 1 with 1 on top.
void TZasobnik::MoveTop(TZasobnik& source, int count) {
    const CalcType type = source.TopKind();
    for (int i = 0; i < count; ++i) {
        switch (type) {
            case CalcType::Real:
                PushReal(source.PopReal());
                break;
            case CalcType::String:
                PushString(source.PopString());
                break;
            case CalcType::Boolean:
                PushBool(source.PopBool());
                break;
            case CalcType::Object:
                return;
        }
    }
}

}  // namespace zentaro
