#include "model/common/Point.h"

#include "model/common/Services.h"

namespace zentaro {

Point MidPoint(Point a, Point b) {
    // The sum of two 32-bit coordinates may not fit in 32 bits.
    return {static_cast<int32_t>((int64_t{a.x} + b.x) / 2), static_cast<int32_t>((int64_t{a.y} + b.y) / 2)};
}

Point RandomPosition(Rng& rng) {
    Point p;
    p.x = 20 + rng.Next(200);
    p.y = 20 + rng.Next(200);
    return p;
}

double CmToInch(double x) {
    return static_cast<double>(static_cast<long double>(x) / 2.53974359L);
}

}  // namespace zentaro
