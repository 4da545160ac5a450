/*
 * Reads the local time as an OLE date and keeps one process-wide, replaceable default clock behind
 * an atomic pointer.
 */
#include "model/common/SystemClock.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "model/common/OleDate.h"

namespace zentaro {

namespace {

std::atomic<Clock*> installedClock{nullptr};

}  // namespace

double SystemClock::Now() const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    DateTimeParts parts;
    // tm counts years from 1900 and months from 0.
    parts.year = local.tm_year + 1900;
    parts.month = local.tm_mon + 1;
    parts.day = local.tm_mday;
    parts.hour = local.tm_hour;
    parts.minute = local.tm_min;
    parts.second = local.tm_sec == 60 ? 59 : local.tm_sec;  // a leap second has no OLE form
    parts.millisecond = static_cast<int>(millis < 0 ? millis + 1000 : millis);
    return EncodeOleDate(parts);
}

Clock& DefaultClock() {
    static SystemClock systemClock;
    // Loaded once, so the null test and the dereference see the same pointer.
    Clock* installed = installedClock.load();
    return installed != nullptr ? *installed : systemClock;
}

void SetDefaultClock(Clock* clock) {
    // Stores the bare pointer without taking ownership, so the clock must outlive its use as the
    // default.
    installedClock.store(clock);
}

}  // namespace zentaro
