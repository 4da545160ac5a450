/*
 * Tests doubles before they are converted or returned, so a result that is NaN, infinite or too
 * large raises ECalcError; ClampInt32 alone pulls large finite values to the nearest limit.
 */
#include "generator/calc/CalcArith.h"

#include <algorithm>
#include <cmath>

#include "model/common/CalcError.h"

namespace zentaro::calc {

double Checked(double x) {
    if (std::isnan(x)) {
        throw ECalcError(kInvalidOperation);
    }
    if (std::isinf(x)) {
        throw ECalcError(kOverflow);
    }
    return x;
}

int32_t TruncInt32(double x) {
    const double t = std::trunc(x);
    // A negated range test, because comparisons with NaN are false and NaN has to land in the
    // throw too.
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) {
        throw ECalcError(kIntegerOverflow);
    }
    return static_cast<int32_t>(t);
}

int64_t TruncInt64(double x) {
    const double t = std::trunc(x);
    // The upper bound is exclusive: 2^63 is a valid double but one more than int64_t holds.
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) {
        throw ECalcError(kIntegerOverflow);
    }
    return static_cast<int64_t>(t);
}

int32_t ClampInt32(double x) {
    const double t = std::trunc(Checked(x));
    return static_cast<int32_t>(std::clamp(t, -2147483648.0, 2147483647.0));
}

double IntPower(double base, double exponent) {
    const double t = std::trunc(Checked(exponent));
    // IntPower(2, 3.9) is 8; 0 to the power -1 gives infinity and so an overflow.
    return Checked(std::pow(Checked(base), t));
}

}  // namespace zentaro::calc
