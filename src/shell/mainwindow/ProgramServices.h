#pragma once

#include <memory>

#include "model/common/Guid.h"
#include "model/common/Services.h"
#include "model/common/SystemClock.h"
#include "shell/common/MessageBoxPrompt.h"

namespace zentaro {

// The services the running program gives its models: message boxes, the clock, random numbers
// seeded from it, random GUIDs and dates in the desktop's format.
class QtDateFormatter : public DateFormatter {
public:
    std::string ShortDate(double oleDate) const override;
    std::string LongTime(double oleDate) const override;
};

class SeededRng : public Rng {
public:
    SeededRng();
    ~SeededRng() override;
    int32_t Next(int32_t range) override;

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

struct ProgramServices {
    MessageBoxPrompt prompt;
    SystemClock clock;
    QtDateFormatter dates;
    SeededRng rng;
};

}  // namespace zentaro
