/*
 * Carries out the built-in numeric functions on the calculator's value stack. TCalc::ApplyFunction
 * calls ApplyNumericFunction with a function code, which pops real arguments and pushes a real
 * result; one-argument functions go through Unary, and rounding to decimal places goes through
 * AtPlaces. A fault in the arguments is thrown as ECalcError after they were popped, so the stack
 * is not restored here: TCalc::Evaluate empties it. The stack gives back the last pushed argument
 * first, so the order of the pops in a case decides which argument is which.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "generator/calc/CalcArith.h"
#include "generator/calc/CalcBuiltins.h"
#include "generator/calc/CalcFunctionTable.h"
#include "generator/calc/TZasobnik.h"
#include "model/common/CalcError.h"
#include "model/common/Services.h"

namespace zentaro {

using namespace calc;

namespace {

// x at trunc(places) decimal places by the rule (round half to even, towards zero, upwards). A
// negative count of places works on tens, hundreds and so on.
double AtPlaces(double x, double places, double (*rule)(double)) {
    // Fractional places are cut, so 1.9 works as 1. The range test is written as a negation so
    // that a NaN would fail it too, and 308 is the largest power of ten that a double holds.
    const double t = std::trunc(Checked(places));
    if (!(t >= -308 && t <= 308)) {
        throw ECalcError(kInvalidOperation);
    }
    // The factor is a power of at least 1 in both directions; the sign of t only decides whether x
    // is multiplied or divided by it first. With half-even rounding, 0.25 at 1 place scales to
    // 2.5, rounds to 2 and gives 0.2; 1250 at -2 places scales to 12.5, rounds to 12 and gives
    // 1200.
    const double factor = std::pow(10.0, std::fabs(t));
    if (t >= 0) {
        const double scaled = x * factor;
        // Beyond the double range x has no digits at that scale: it is its own result.
        return std::isfinite(scaled) ? rule(scaled) / factor : x;
    }
    // Rounding upwards can leave the double range here: 1.7e308 at -308 places becomes 2 times
    // 1e308. That is why this product goes through Checked, while the quotient above does not.
    return Checked(rule(x / factor) * factor);
}

double RoundHalfEven(double x) {
    return std::nearbyint(x);
}
double TowardsZero(double x) {
    return std::trunc(x);
}
// Towards positive infinity, not away from zero: -1.5 gives -1.
double Upwards(double x) {
    return std::ceil(x);
}

double Factorial(double x) {
    const double n = std::trunc(Checked(x));
    if (n < 0) {
        throw ECalcError(kInvalidOperation);
    }
    // 170! is the last factorial that fits a double. The limit also keeps the cast to int in the
    // loop within range.
    if (n > 170) {
        throw ECalcError(kOverflow);
    }
    // For 0 and 1 the loop does not run and the result is 1. A fraction was cut before, so 5.9
    // gives 120.
    double product = 1;
    for (int i = 2; i <= static_cast<int>(n); ++i) {
        product *= i;
    }
    return product;
}

// The value is computed before the call, so for an argument outside the domain it may already be
// NaN; inside is tested first and the value is then dropped. A NaN argument fails the comparisons
// the callers pass and ends as an invalid operation.
double Domain(bool inside, double value) {
    if (!inside) {
        throw ECalcError(kInvalidOperation);
    }
    return Checked(value);
}

// DIV and MOD work on the truncated values as 32-bit integers.
void IntegerDivision(TZasobnik& stack, bool remainder) {
    // The divisor was pushed last and comes off first. Division truncates towards zero and the
    // remainder takes the sign of a: -7 and 2 give -3 and -1.
    const int32_t b = TruncInt32(stack.PopReal());
    const int32_t a = TruncInt32(stack.PopReal());
    if (b == 0) {
        throw ECalcError(kDivisionByZero);
    }
    if (b == -1) {  // INT32_MIN / -1 does not fit; its remainder is 0
        if (!remainder && a == std::numeric_limits<int32_t>::min()) {
            throw ECalcError(kIntegerOverflow);
        }
        // This divisor must not reach the line below, because C++ leaves both / and % undefined
        // for INT32_MIN and -1. Negating as a double needs no integer division.
        stack.PushReal(remainder ? 0 : -static_cast<double>(a));
        return;
    }
    stack.PushReal(remainder ? a % b : a / b);
}

// A function of one real argument.
void Unary(TZasobnik& stack, double (*f)(double)) {
    stack.PushReal(f(stack.PopReal()));
}

}  // namespace

void ApplyNumericFunction(uint16_t code, TZasobnik& stack, Rng& rng) {
    switch (static_cast<CalcCode>(code)) {
        case CalcCode::Round: {
            // Round expects the value on top and the places below it, the reverse of Trunc and
            // RoundUp, so the cases cannot share their pops.
            const double x = stack.PopReal();
            stack.PushReal(AtPlaces(x, stack.PopReal(), RoundHalfEven));
            break;
        }
        case CalcCode::Trunc:
        case CalcCode::RoundUp: {
            const double places = stack.PopReal();
            const double x = stack.PopReal();
            stack.PushReal(AtPlaces(x, places, static_cast<CalcCode>(code) == CalcCode::Trunc ? TowardsZero : Upwards));
            break;
        }
        case CalcCode::Rnd: {
            constexpr int32_t kRange = std::numeric_limits<int32_t>::max();
            // The cast makes this a real division; an integer one would lose the fraction.
            stack.PushReal(rng.Next(kRange) / static_cast<double>(kRange));
            break;
        }
        case CalcCode::Rand: {
            // The range is truncated before the test, so 0.9 counts as 0 and is refused.
            const int32_t range = TruncInt32(stack.PopReal());
            if (range < 1) {
                throw ECalcError(kDivisionByZero);
            }
            stack.PushReal(rng.Next(range));
            break;
        }
        case CalcCode::Min:
        case CalcCode::Max: {
            const double b = stack.PopReal();
            const double a = stack.PopReal();
            stack.PushReal(static_cast<CalcCode>(code) == CalcCode::Min ? std::fmin(a, b) : std::fmax(a, b));
            break;
        }
        case CalcCode::Sqr:
            Unary(stack, [](double x) { return Checked(x * x); });
            break;
        case CalcCode::Sqrt:
            Unary(stack, [](double x) { return Domain(x >= 0, std::sqrt(x)); });
            break;
        case CalcCode::Exp:
            Unary(stack, [](double x) { return Checked(std::exp(x)); });
            break;
        case CalcCode::Dph:
        case CalcCode::Rdph: {
            const double b = stack.PopReal();
            const double a = stack.PopReal();
            // b percent of a: 200 and 21 give 42. Rdph then rounds upwards to one decimal place,
            // so 33 and 21 give 6.93 and then 7.
            const double share = Checked(b / 100 * a);
            stack.PushReal(static_cast<CalcCode>(code) == CalcCode::Dph ? share : AtPlaces(share, 1, Upwards));
            break;
        }
        case CalcCode::Div:
            IntegerDivision(stack, false);
            break;
        case CalcCode::Mod:
            IntegerDivision(stack, true);
            break;
        case CalcCode::Sin:
            Unary(stack, [](double x) { return Checked(std::sin(x)); });
            break;
        case CalcCode::Cos:
            Unary(stack, [](double x) { return Checked(std::cos(x)); });
            break;
        case CalcCode::Tan:
            Unary(stack, [](double x) { return Checked(std::tan(x)); });
            break;
        case CalcCode::Cotan:
            Unary(stack, [](double x) {
                const double t = Checked(std::tan(x));
                // Tested before the reciprocal is taken, so that a zero tangent is an invalid
                // operation and not an infinity.
                if (t == 0) {
                    throw ECalcError(kInvalidOperation);
                }
                return Checked(1 / t);
            });
            break;
        case CalcCode::ArcSin:
            Unary(stack, [](double x) { return Domain(std::fabs(x) <= 1, std::asin(x)); });
            break;
        case CalcCode::ArcCos:
            Unary(stack, [](double x) { return Domain(std::fabs(x) <= 1, std::acos(x)); });
            break;
        case CalcCode::ArcTan:
            Unary(stack, [](double x) { return Checked(std::atan(x)); });
            break;
        case CalcCode::ArcCotan:
            // Zero is handled apart because 1 / x has no finite value there. A negative x gives a
            // negative angle: -1 gives -pi/4, not 3pi/4.
            Unary(stack, [](double x) { return x == 0 ? std::numbers::pi / 2 : Checked(std::atan(1 / x)); });
            break;
        case CalcCode::Abs:
            // Neither this nor Int can enlarge the magnitude of x, so no overflow can arise.
            Unary(stack, [](double x) { return std::fabs(x); });
            break;
        case CalcCode::Int:
            Unary(stack, [](double x) { return std::trunc(x); });
            break;
        case CalcCode::Fakt:
            Unary(stack, Factorial);
            break;
        case CalcCode::Pi:
            stack.PushReal(std::numbers::pi);
            break;
        case CalcCode::Ln:
            Unary(stack, [](double x) { return Domain(x > 0, std::log(x)); });
            break;
        // A code without a case leaves the stack as it was.
        default:
            break;
    }
}

}  // namespace zentaro
