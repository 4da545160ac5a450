#pragma once

#include "model/common/Services.h"

namespace zentaro {

// The local wall clock, to the millisecond.
class SystemClock : public Clock {
public:
    double Now() const override;
};

// The clock of objects made outside a model (templates of a database definition, free-standing
// copies); the system clock until a caller installs another.
Clock& DefaultClock();
void SetDefaultClock(Clock* clock);  // nullptr restores the system clock

}  // namespace zentaro
