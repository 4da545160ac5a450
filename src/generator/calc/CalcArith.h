#pragma once

#include <cstdint>

// Checked arithmetic of the calculator: what the machine would turn into NaN, infinity, a trap
// or undefined behaviour is an ECalcError instead.
namespace zentaro::calc {

inline constexpr const char* kInvalidOperation = "Invalid floating point operation";
inline constexpr const char* kOverflow = "Floating point overflow";
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kIntegerOverflow = "Integer overflow";

// x itself when finite; NaN is an invalid operation, infinity an overflow.
double Checked(double x);
// trunc(x) when it fits the type, else "Integer overflow" (NaN included).
int32_t TruncInt32(double x);
int64_t TruncInt64(double x);
// Clamped into the 32-bit range (NaN is an invalid operation): for positions and counts, where
// every value beyond the range acts like its end.
int32_t ClampInt32(double x);
// base to the power of trunc(exponent), without a loop over the exponent.
double IntPower(double base, double exponent);

}  // namespace zentaro::calc
