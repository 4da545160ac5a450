/*
 * Turns OLE date numbers into text in the default locale's short date and long time formats, and
 * draws random integers from a Mersenne Twister seeded once, at construction, from the steady
 * clock.
 */
#include "shell/mainwindow/ProgramServices.h"

#include <QDateTime>
#include <QLocale>
#include <chrono>
#include <cmath>
#include <random>

namespace zentaro {

namespace {

// OLE dates count days from 30 December 1899, the fraction being the time of day.
QDateTime FromOleDate(double oleDate) {
    const QDate base(1899, 12, 30);
    const double days = std::floor(oleDate);
    // The fraction becomes milliseconds: 2.25 gives 1 January 1900, and 0.25 * 86400000 = 21600000
    // ms makes it 06:00.
    const qint64 ms = std::llround((oleDate - days) * 86400000.0);
    return QDateTime(base.addDays(static_cast<qint64>(days)), QTime(0, 0)).addMSecs(ms);
}

}  // namespace

std::string QtDateFormatter::ShortDate(double oleDate) const {
    return QLocale().toString(FromOleDate(oleDate).date(), QLocale::ShortFormat).toStdString();
}

std::string QtDateFormatter::LongTime(double oleDate) const {
    return QLocale().toString(FromOleDate(oleDate).time(), QLocale::LongFormat).toStdString();
}

struct SeededRng::Engine {
    std::mt19937 generator;
};

SeededRng::SeededRng()
    : engine_(std::make_unique<Engine>(
          Engine{std::mt19937(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()))})) {}

SeededRng::~SeededRng() = default;

int32_t SeededRng::Next(int32_t range) {
    if (range <= 0) {
        // The distribution needs 0 <= range - 1; a range of 6 yields 0 to 5.
        return 0;
    }
    return std::uniform_int_distribution<int32_t>(0, range - 1)(engine_->generator);
}

}  // namespace zentaro
